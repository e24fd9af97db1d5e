// expect: No parameterless constructor defined for the type
#include "shell/save/GameData.h"
#include "serializer/Serialization.h"
auto result = serialization::Deserializer::Deserialize<game::BattleReward>(std::span<const uint8_t>{});
