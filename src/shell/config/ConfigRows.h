#pragma once
// The row records of the ten configuration tables. Each field is a column of its table and is named
// exactly as the column; enum columns are stored as ints and read as enums through accessors.
// A row read from JSON keeps a field's default where the row has no member for it and ignores
// members that are not columns.

#include "shell/core/Enums.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game {

struct LanguageConfig {
    int ID = 0;
    std::string EN;
    std::string DE;
    std::string JP;
    std::string FR;
    /// The column the game shows.
    std::string ZH;
    std::string ZHF;
    std::string PT;
    std::string ES;
    std::string KR;
};

struct EquipConfig {
    int ID = 0;
    int Lock = 0;
    /// 1 event prize, 2 shop only, 3 to 5 common to rare, 6 boss reward.
    int Rare = 0;
    int ChooseTypeInt = 0;
    int Edit = 0;
    std::string Icon;
    /// Stem of the buff the equipment gives; empty for none.
    std::string BuffType;
    int BuffStack = 0;

    std::string Name() const;
};

struct BuffConfig {
    int ID = 0;
    std::string Icon;
    int BuffTypeInt = 0;
    int Priority = 0;
    int TriggerTypeInt = 0;
    int DisperseInt = 0;
    std::string BuffTypeName;
    int DescType = 0;
    /// 0 follows the stacks, above 0 lasts that many turn ends, below 0 never counts down, and
    /// `OutlivesBattleCD` also keeps the buff past the end of the battle.
    int CD = 0;
    int Edit = 0;
    int ValueTypeInt = 0;
    int StackbleInt = 0;
    int ParticleType = 0;
    std::string Sound;
    std::string Particle;
    std::vector<int> Value;
    std::vector<int> UpgradeValue;

    /// The CD of a buff that stays on the player from one battle to the next.
    static constexpr int OutlivesBattleCD = -2;

    bool Disperse() const { return DisperseInt == 1; }
    bool OutlivesBattle() const { return CD == OutlivesBattleCD; }
    EBuffType BuffType() const { return EBuffType(BuffTypeInt); }
    EBuffStackType StackType() const { return EBuffStackType(StackbleInt); }
    EBuffTriggerType BuffTriggerType() const { return EBuffTriggerType(TriggerTypeInt); }
    EBuffValueType BuffValueType() const { return EBuffValueType(ValueTypeInt); }
    std::string Name() const;
    std::string Desc() const;
};

struct CharactorConfig {
    int ID = 0;
    std::string Icon;
    int Hp = 0;
    int Attack = 0;
    int OriginEquipID = 0;
    /// An EBlockType added to a new run's spawn list; 0 for none.
    int ExtraBlock = 0;
    /// 1 when the hero can be played.
    int Finish = 0;
    int Lock = 0;

    std::string Name() const;
    std::string Desc() const;
};

struct EnemyConfig {
    int ID = 0;
    int Map = 0;
    int UnitTypeInt = 0;
    int PoolLevel = 0;
    /// Maximum hit points are drawn from Hp[0] inclusive to Hp[1] exclusive.
    std::vector<int> Hp;
    int Attack = 0;
    int Shield = 0;
    std::string Prefab;
    /// Innate buff stems; an empty entry ends the list.
    std::vector<std::string> Buffs;
    std::vector<int> BuffsLevel;
    std::vector<int> BuffsStack;
    std::vector<std::string> Talk;

    EUnitType UnitType() const { return EUnitType(UnitTypeInt); }
    std::string Name() const;
    std::string Desc() const;
};

struct CardConfig {
    int ID = 0;
    int Lock = 0;
    /// 1 to 3 offered as rewards, -1 a curse, 0 never offered.
    int Rare = 0;
    /// 1 puts the card's buffs on the player, any other value on the enemy.
    int Target = 0;
    int CardTypeInt = 0;
    /// 0 normal, 1 exhausted on use, 2 exhausted on use at level 1, 3 ethereal.
    int Once = 0;
    /// 0 for any hero, else the one hero who may get the card.
    int ChooseTypeInt = 0;
    int Point = 0;
    int UpgradePoint = 0;
    std::vector<int> BanCard;
    std::vector<int> RecommendCard;
    std::string Icon;
    std::string ClassName;
    std::vector<std::string> Buffs;
    std::vector<int> Value;
    std::vector<int> UpgradeValue;

    ECardType CardType() const { return ECardType(CardTypeInt); }
    ECharactorType TargetType() const { return ECharactorType(Target); }
    /// The card background sprite of the atlas "Card".
    std::string CardBg() const;
    /// The type label shown on the card face.
    std::string TypeName() const;
    std::string Name() const;
    std::string Desc() const;
};

struct MapEventConfig {
    int ID = 0;
    /// 0 any map and repeatable, 1 to 3 once on that map.
    int MapID = 0;
    /// 1 shows the leave button at once.
    int Leave = 0;
    std::string Icon;
    /// Map-action ids of the options.
    std::vector<int> Options;

    std::string Name() const;
    std::string Desc() const;
};

struct MapActionConfig {
    /// Negative for follow-ups; -7 to -2 are the random drawbacks.
    int ID = 0;
    int Condition = 0;
    int ConditionValue = 0;
    /// The action class is this stem followed by "Action".
    std::string ClassName;
    std::vector<int> Params;
    /// Negative: the id of a fixed follow-up; 1: a random follow-up of -7 to -2.
    int Negative = 0;
    int NegativeValue = 0;

    std::string Desc() const;
    std::string ResultDesc() const;
};

struct LevelConfig {
    /// The player level.
    int ID = 0;
    /// The experience at which the level ends.
    int Exp = 0;
    /// The maximum health the level-up offers at this level.
    int MaxHp = 0;
};

struct AchievementConfig {
    int ID = 0;
    /// Diamonds paid when the achievement is finished.
    int Reward = 0;
    std::string Icon;

    std::string Name() const;
    std::string Desc() const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LanguageConfig, ID, EN, DE, JP, FR, ZH, ZHF, PT, ES, KR)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EquipConfig, ID, Lock, Rare, ChooseTypeInt, Edit, Icon, BuffType, BuffStack)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BuffConfig, ID, Icon, BuffTypeInt, Priority, TriggerTypeInt, DisperseInt,
                                                BuffTypeName, DescType, CD, Edit, ValueTypeInt, StackbleInt,
                                                ParticleType, Sound, Particle, Value, UpgradeValue)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CharactorConfig, ID, Icon, Hp, Attack, OriginEquipID, ExtraBlock, Finish, Lock)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EnemyConfig, ID, Map, UnitTypeInt, PoolLevel, Hp, Attack, Shield, Prefab,
                                                Buffs, BuffsLevel, BuffsStack, Talk)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CardConfig, ID, Lock, Rare, Target, CardTypeInt, Once, ChooseTypeInt, Point,
                                                UpgradePoint, BanCard, RecommendCard, Icon, ClassName, Buffs, Value,
                                                UpgradeValue)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MapEventConfig, ID, MapID, Leave, Icon, Options)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MapActionConfig, ID, Condition, ConditionValue, ClassName, Params, Negative,
                                                NegativeValue)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelConfig, ID, Exp, MaxHp)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AchievementConfig, ID, Reward, Icon)

}  // namespace game
