#pragma once
// The game's shared enumerations. Their numbers are stored in save files and tables: never renumber.

namespace game {

enum class EBlockType {
    None = 0, Attack = 1, Shield = 2, Power = 3, Energy = 4, Poison = 5, Sacrifice = 6, Cure = 7,
    Wound = 8, Nothing = 9, Burn = 10, Weak = 11, Slime = 12, Web = 13,
    Bomb = 16, Column = 17, Row = 18, Same = 19, Point = 21, Choose = 22, HurtBomb = 23, MaxType = 24,
};

enum class EAttrType {
    None = 0, MaxHp = 1, Hp = 2, MaxAttack = 3, Attack = 4, Shield = 5, Gold = 6, Power = 7,
    MaxEnergy = 8, Energy = 9, Diamond = 10, MaxType = 11,
};

enum class EBuffTriggerType {
    OnBattle = 0, OnBattleStart = 1, OnBattleEnd = 2, OnTurnStart = 3, OnTurnEnd = 4, OnLink = 5,
    OnWholeGame = 6, OnCardExcute = 7, OnCardExcuteEnd = 8, OnCardDestroy = 9,
};

enum class ECardType { Curse = 0, Attack = 1, Skill = 2, Ability = 3 };

enum class EGameState {
    None = 0, Start = 1, StartLeave = 2, Map = 3, Battle = 4, Reward = 5, Shop = 6, Event = 7,
    Spring = 8, Box = 9, Finish = 10,
};

enum class EGameMode { Normal = 0, Challenge = 1, Edit = 2 };

enum class EMapCellType { Spring = 0, Event = 1, Shop = 2, NormalEnemy = 3, EliteEnemy = 4, BossEnemy = 5, Box = 6 };

enum class EUnitType { Player = 0, Normal = 1, Elite = 2, Boss = 3 };

enum class ECharactorType { None = 0, Player = 1, Enemy = 2, MaxType = 3 };

enum class EBattleState { None = 0, Battle = 1, Win = 2, Fail = 3 };

enum class ETurnType { None = 0, Player = 1, Enemy = 2, MaxType = 3 };

enum class EOpenType { Main = 0, Pop = 1, Fix = 2 };

enum class EEffectTextType { None = 0, Cure = 1, Hurt = 2, Shield = 3, Energy = 4, Power = 5, Poison = 6 };

enum class ECharactorAnimationType {
    Idle = 0, Born = 1, Death = 2, Attack = 3, Hurt = 4, Shake = 5, Stun = 6, Fail = 7, Win = 8, Talk = 9, Ability = 10,
};

enum class EIntentionGroupType {
    Attack = 0, AttackShield = 1, AttackBuff = 2, AttackDebuff = 3, ShieldBuff = 4, Shield = 5, Power = 6,
    Cure = 7, Poison = 8, Sacrifice = 9, Buff = 10, Debuff = 11,
};

/// How an enemy's AI table picks its next step.
enum class EAIType { Line = 0, Condition = 1, Loop = 2 };

/// Which executor an enemy intention uses.
enum class EIntentionType { None = 0, Grid = 1, AddBuff = 2, Pollute = 4, Action = 6 };

/// What the card-list window shows and what a pick there does.
enum class ECardCellShowType {
    Prepare = 0, Drop = 1, PickDrop = 2, Destroy = 3, PickDestroy = 4, Forge = 5, Delete = 6, Change = 7,
    ManyPick = 8, Copy = 9, BattleCopy = 10,
};

/// What the block-type list is opened for: a type leaves the spawn list, every block of a type is
/// destroyed, or blocks are turned into a type.
enum class EBlockShowType { Delete = 0, Destroy = 1, Fill = 2 };

/// A card's text outside a battle, or in one with what the card would do now.
enum class ECardDescType { Normal = 0, Battle = 1 };

enum class EBuffType { Common = 0, Equip = 1, Card = 2 };

/// The number a buff's icon shows.
enum class EBuffValueType { None = -1, Origin = 0, Level = 1, Collect = 2, Stack = 3, LevelValue = 4, CD = 5, Enable = 6 };

/// What adding a buff the holder already has does.
enum class EBuffStackType { Disable = 0, Enable = 1, SameLevel = 2, HighLevel = 3, New = 4 };

enum class EGuideCondition { None = 0, ClickNext = 1, WinOpen = 2, WinClose = 3, GameStateChange = 4 };

enum class EGuideBehave { Show = 0, Hide = 1, OpenWin = 2, CloseWin = 3, Complete = 4 };

}  // namespace game

namespace game {

/// The kind of one battle reward.
enum class EBattleRewardType { Gold = 0, Card = 1, Equip = 2, Diamond = 3 };

}  // namespace game

namespace game {

/// What the unlock window announces: a card, a piece of equipment or a hero.
enum class EUnlockType { Card = 0, Equip = 1, Charactor = 2 };

}  // namespace game
