#pragma once
// The save record: the whole persistent state of a run and the unlocks and progress
// that outlive runs, in one record that the models read and write directly. Its field order is
// the order of the save file's bytes, so each record is declared once, by an X-macro
// that gives both the struct and its description for the serializer: they cannot drift apart.
// Lists, maps and the string are plain values: never absent, and a save file that says otherwise
// is damaged.

#include "shell/core/Enums.h"
#include "serializer/Containers.h"
#include "serializer/Marks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace game {

/// GameConst values that are save defaults.
inline constexpr int32_t StoreDeleteCost = 75;
inline constexpr int32_t FreeSLCount = 5;

using IntList = std::vector<int32_t>;
using IntIntMap = serialization::OrderedMap<int32_t, int32_t>;
using IntListMap = serialization::OrderedMap<int32_t, IntList>;
using IntNestedMap = serialization::OrderedMap<int32_t, IntListMap>;

/// One saved map stair: its rooms and the room chosen.
#define RUNESTAIR_STAIRDATA_FIELDS(X)               \
    X(std::vector<EMapCellType>, cellTypeList, {}) \
    X(int32_t, selectIndex, 0)

/// The stored form of one card copy.
#define RUNESTAIR_CARDDATA_FIELDS(X) \
    X(int32_t, ID, 0)                \
    X(int32_t, UID, 0)               \
    X(int32_t, Level, 0)

/// The stored price of one shop card.
#define RUNESTAIR_SHOPCARDCOST_FIELDS(X) \
    X(int32_t, GoldCost, 0)              \
    X(int32_t, DiamondCost, 0)           \
    X(bool, Discount, false)

/// One battle reward: a marked record that is never saved (it has no parameterless constructor).
#define RUNESTAIR_BATTLEREWARD_FIELDS(X) \
    X(EBattleRewardType, RewardType, {}) \
    X(int32_t, Value, 0)

#define RUNESTAIR_GAMEDATA_FIELDS(X)                   \
    X(bool, hasGame, false)                            \
    X(bool, showStartEnemyDesc, true)                  \
    X(int32_t, maxHardLevel, 1)                        \
    X(int32_t, diamond, 0)                             \
    X(int32_t, hardlevel, 1)                           \
    X(EGameState, gameState, EGameState::None)         \
    X(int32_t, mapID, 1)                               \
    X(int32_t, stairIndex, 0)                          \
    X(std::vector<StairData>, mapDataList, {})         \
    X(int32_t, playerID, 1)                            \
    X(int32_t, playerHP, 0)                            \
    X(int32_t, playerGold, 0)                          \
    X(int32_t, playerEnergy, 0)                        \
    X(int32_t, gainMaxHp, 0)                           \
    X(int32_t, playerLevel, 0)                         \
    X(int32_t, playerExp, 0)                           \
    X(int32_t, subMaxEnergy, 0)                        \
    X(int32_t, enemyID, 0)                             \
    X(IntListMap, eliteConfDict, {})                   \
    X(IntListMap, bossConfDict, {})                    \
    X(IntNestedMap, normalConfDict, {})                \
    X(int32_t, cardUID, 0)                             \
    X(std::vector<CardData>, pickCardList, {})         \
    X(IntList, unlockCardList, {})                     \
    X(std::vector<CardData>, rewardCardList, {})       \
    X(std::vector<EBlockType>, cellTypeList, {})       \
    X(IntList, rewardEquipList, {})                    \
    X(IntList, equipList, {})                          \
    X(IntList, unlockEquipList, {})                    \
    X(bool, bandageUse, false)                         \
    X(bool, geckoTailUse, false)                       \
    X(int32_t, rewardGold, 0)                          \
    X(int32_t, rewardDiamond, 0)                       \
    X(int32_t, mapEventID, 0)                          \
    X(int32_t, mapBoxID, 0)                            \
    X(IntList, chooseEvent, {})                        \
    X(bool, fightBoss, false)                          \
    X(IntList, startAction, {})                        \
    X(std::vector<ShopCardCost>, shopCardCost, {})     \
    X(IntList, shopEquipCost, {})                      \
    X(int32_t, shopDeleteCost, StoreDeleteCost)        \
    X(IntList, guideComplete, {})                      \
    X(int32_t, enemyCount, 0)                          \
    X(int32_t, eliteCount, 0)                          \
    X(int32_t, bossCount, 0)                           \
    X(int32_t, totalDamage, 0)                         \
    X(int32_t, totalShield, 0)                         \
    X(int32_t, freeSL, FreeSLCount)                    \
    X(bool, exploreUse, false)                         \
    X(bool, sorryUse, false)                           \
    X(IntList, unlockCharactor, {})                    \
    X(std::u16string, lastPlayTicks, u"")              \
    X(IntIntMap, buffCollect, {})

#define RUNESTAIR_DECLARE_FIELD(T, n, d) T n = d;

struct StairData {
    RUNESTAIR_STAIRDATA_FIELDS(RUNESTAIR_DECLARE_FIELD)
    friend bool operator==(const StairData&, const StairData&) = default;
};

struct CardData {
    RUNESTAIR_CARDDATA_FIELDS(RUNESTAIR_DECLARE_FIELD)
    CardData() = default;
    CardData(int32_t id, int32_t uid, int32_t level) : ID(id), UID(uid), Level(level) {}
    friend bool operator==(const CardData&, const CardData&) = default;
};

struct ShopCardCost {
    RUNESTAIR_SHOPCARDCOST_FIELDS(RUNESTAIR_DECLARE_FIELD)
    friend bool operator==(const ShopCardCost&, const ShopCardCost&) = default;
};

struct BattleReward {
    RUNESTAIR_BATTLEREWARD_FIELDS(RUNESTAIR_DECLARE_FIELD)
    BattleReward(EBattleRewardType type, int32_t value) : RewardType(type), Value(value) {}
    friend bool operator==(const BattleReward&, const BattleReward&) = default;
};

/// The save record. A plain aggregate: only the 53 described fields, nothing private.
struct GameData {
    RUNESTAIR_GAMEDATA_FIELDS(RUNESTAIR_DECLARE_FIELD)

    /// Resets the run's fields (the run's fields); keeps unlocks, progress,
    /// difficulty, enemy pools, statistics and settings. Does not save.
    void ClearRecord();

    /// The sense checks after a load: run state a named value, map id 1 to 3, lastPlayTicks
    /// empty or decimal digits, block and room types named values. The reason, or nothing.
    std::optional<std::string> Validate() const;

    /// Why the saved run cannot be continued, or nothing: a run past its start screen needs a deck
    /// and block types for its board. The reason, or nothing; a record without a run has none.
    std::optional<std::string> RunProblem() const;

    friend bool operator==(const GameData&, const GameData&) = default;
};

#undef RUNESTAIR_DECLARE_FIELD

bool IsNamed(EGameState value);
bool IsNamed(EBlockType value);
bool IsNamed(EMapCellType value);

}  // namespace game

#define RUNESTAIR_DESCRIBE_FIELD(T, n, d) Field{#n, &Self::n},

namespace serialization {

template <> struct Record<game::StairData> {
    using Self = game::StairData;
    static constexpr SerializeMark mark{};
    static constexpr std::string_view ns = "game", name = "StairData";
    static constexpr auto members = std::tuple{RUNESTAIR_STAIRDATA_FIELDS(RUNESTAIR_DESCRIBE_FIELD)};
};
template <> struct Record<game::CardData> {
    using Self = game::CardData;
    static constexpr SerializeMark mark{};
    static constexpr std::string_view ns = "game", name = "CardData";
    static constexpr auto members = std::tuple{RUNESTAIR_CARDDATA_FIELDS(RUNESTAIR_DESCRIBE_FIELD)};
};
template <> struct Record<game::ShopCardCost> {
    using Self = game::ShopCardCost;
    static constexpr SerializeMark mark{};
    static constexpr std::string_view ns = "game", name = "ShopCardCost";
    static constexpr auto members = std::tuple{RUNESTAIR_SHOPCARDCOST_FIELDS(RUNESTAIR_DESCRIBE_FIELD)};
};
template <> struct Record<game::BattleReward> {
    using Self = game::BattleReward;
    static constexpr SerializeMark mark{};
    static constexpr std::string_view ns = "game", name = "BattleReward";
    static constexpr auto members = std::tuple{RUNESTAIR_BATTLEREWARD_FIELDS(RUNESTAIR_DESCRIBE_FIELD)};
};
template <> struct Record<game::GameData> {
    using Self = game::GameData;
    static constexpr SerializeMark mark{};
    static constexpr std::string_view ns = "game", name = "GameData";
    static constexpr auto members = std::tuple{RUNESTAIR_GAMEDATA_FIELDS(RUNESTAIR_DESCRIBE_FIELD)};
};

}  // namespace serialization

#undef RUNESTAIR_DESCRIBE_FIELD
