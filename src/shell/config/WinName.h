/*
 * Gathers the window names as compile-time string views over literals, plus one array that repeats
 * them for code that walks all the windows. The array is built from the constants, so a changed
 * literal carries through to it, while a newly added constant does not. Nothing here runs or holds
 * changing state, so no set-up has to come before its use.
 */
#pragma once
// The names of the game's windows. A name is also the window's template and class name: "UI"
// followed by the field's name, but for the settings window, which is "UISet".

#include <array>
#include <string_view>

namespace game {

// A new window takes three edits: its constant, its entry in All and the array's size. With the
// constant alone the code still compiles, but a walk over All misses the window. Raising the size
// to 55 without the entry leaves an empty view as the last element, and a 55th entry with the size
// still at 54 does not compile.
struct WinName {
    // This is All[0]. Inserting a constant in the middle, with its entry at the matching place,
    // shifts the index of each later name, so an index into All is no lasting key for a window.
    static constexpr std::string_view Login = "UILogin";
    static constexpr std::string_view Lobby = "UILobby";
    static constexpr std::string_view Hud = "UIHud";
    static constexpr std::string_view Game = "UIGame";
    // Also the beginning of "UIMapTitle", "UIMapShop" and others, so names have to be compared
    // whole; a prefix test would take one window for another.
    static constexpr std::string_view Map = "UIMap";
    static constexpr std::string_view MapTitle = "UIMapTitle";
    // Building the name from the field would give "UISetting", which equals no entry of All.
    static constexpr std::string_view Setting = "UISet";
    static constexpr std::string_view BattleWin = "UIBattleWin";
    static constexpr std::string_view BattleFail = "UIBattleFail";
    static constexpr std::string_view MessageBox = "UIMessageBox";
    static constexpr std::string_view CardPick = "UICardPick";
    static constexpr std::string_view CardChoose = "UICardChoose";
    static constexpr std::string_view Toast = "UIToast";
    static constexpr std::string_view MapStart = "UIMapStart";
    static constexpr std::string_view MapEvent = "UIMapEvent";
    static constexpr std::string_view MapSpring = "UIMapSpring";
    static constexpr std::string_view MapShop = "UIMapShop";
    static constexpr std::string_view MapBox = "UIMapBox";
    static constexpr std::string_view BuffDesc = "UIBuffDesc";
    static constexpr std::string_view Mask = "UIMask";
    static constexpr std::string_view BlockList = "UIBlockList";
    static constexpr std::string_view Equip = "UIEquip";
    static constexpr std::string_view BossEquipPick = "UIBossEquipPick";
    static constexpr std::string_view EquipDesc = "UIEquipDesc";
    static constexpr std::string_view PickCardList = "UIPickCardList";
    static constexpr std::string_view CardList = "UICardList";
    static constexpr std::string_view CardForge = "UICardForge";
    static constexpr std::string_view CardDesc = "UICardDesc";
    static constexpr std::string_view AnimationText = "UIAnimationText";
    static constexpr std::string_view Finish = "UIFinish";
    static constexpr std::string_view BattleStart = "UIBattleStart";
    static constexpr std::string_view LevelUp = "UILevelUp";
    static constexpr std::string_view Talk = "UITalk";
    static constexpr std::string_view HeroChoose = "UIHeroChoose";
    static constexpr std::string_view CardForgeResult = "UICardForgeResult";
    static constexpr std::string_view CardGetResult = "UICardGetResult";
    static constexpr std::string_view CardDestroy = "UICardDestroy";
    static constexpr std::string_view CardAll = "UICardAll";
    static constexpr std::string_view EquipAll = "UIEquipAll";
    static constexpr std::string_view BattleParticle = "UIBattleParticle";
    static constexpr std::string_view Guide = "UIGuide";
    static constexpr std::string_view SL = "UISL";
    static constexpr std::string_view Unlock = "UIUnlock";
    static constexpr std::string_view Achievement = "UIAchievement";
    static constexpr std::string_view CardUse = "UICardUse";
    static constexpr std::string_view Ads = "UIAds";
    static constexpr std::string_view AchievementAll = "UIAchievementAll";
    static constexpr std::string_view Story = "UIStory";
    static constexpr std::string_view GiftCode = "UIGiftCode";
    static constexpr std::string_view Relive = "UIRelive";
    static constexpr std::string_view CardEdit = "UICardEdit";
    static constexpr std::string_view EquipSelect = "UIEquipSelect";
    static constexpr std::string_view EnemySelect = "UIEnemySelect";
    // The constants have to stay above All, because a static member's initialiser sees only the
    // names declared before it in the class. This one is the 54th, at index 53.
    static constexpr std::string_view EnemyEdit = "UIEnemyEdit";

    /// Every window, in declaration order.
    static constexpr std::array<std::string_view, 54> All = {
        Login,
        Lobby,
        Hud,
        Game,
        Map,
        MapTitle,
        Setting,
        BattleWin,
        BattleFail,
        MessageBox,
        CardPick,
        CardChoose,
        Toast,
        MapStart,
        MapEvent,
        MapSpring,
        MapShop,
        MapBox,
        BuffDesc,
        Mask,
        BlockList,
        Equip,
        BossEquipPick,
        EquipDesc,
        PickCardList,
        CardList,
        CardForge,
        CardDesc,
        AnimationText,
        Finish,
        BattleStart,
        LevelUp,
        Talk,
        HeroChoose,
        CardForgeResult,
        CardGetResult,
        CardDestroy,
        CardAll,
        EquipAll,
        BattleParticle,
        Guide,
        SL,
        Unlock,
        Achievement,
        CardUse,
        Ads,
        AchievementAll,
        Story,
        GiftCode,
        Relive,
        CardEdit,
        EquipSelect,
        EnemySelect,
        EnemyEdit,
    };
};

}  // namespace game
