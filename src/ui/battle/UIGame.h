#pragma once
// The battle screen: both combatants' hit points with their poison and bleed shares, shields and
// buff icons, the enemy's next intention, the counters of link energy, destroyed blocks, attack
// and energy, the hand of three cards, the three piles, and the buttons that draw, end the turn,
// open a pile, explain the intention, describe the enemy and open the settings.
//
// It owns no battle state: every number is read from the battle when one of its events arrives,
// and every button goes through the battle controller or opens a window. While it is shown it
// keeps the battle's three feedback overlays open above it. The window is made once and reused;
// each show rebuilds the buff rows and re-reads everything.

#include "shell/core/Enums.h"
#include "shell/windows/UIBoxBase.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {
class Animator;
class Image;
class Text;
}  // namespace eng

namespace game {

class BuffBase;
class BuffCell;
class CardSimpleCell;
class CombatantPanel;
class ToggleCell;
struct AIIntentionGroup;

/// Where the poison and bleed overlays of an HP bar stand: the offset of each overlay's right
/// edge from the bar's, and each one's fill. An overlay left at fill 0 keeps its last offset.
struct PoisonPreview {
    float PoisonOffset = 0;
    float PoisonFill = 0;
    bool PoisonMoved = false;
    float BleedOffset = 0;
    float BleedFill = 0;
    bool BleedMoved = false;
};

/// The preview for a bar `width` wide of `hp` out of `maxHp`, with `poison` and `bleed` stacks:
/// the poison share covers the last `poison` of the remaining points and the bleed share the
/// `bleed` points before it. Single precision, as the bars draw.
PoisonPreview PreviewPoison(float width, int maxHp, int hp, int poison, int bleed);

/// What the intention shows: the picture's name in the "Intent" atlas and the number.
struct IntentionLook {
    std::string Sprite;
    std::string Text;
};

/// The look of a group whose preview sums to `value`.
IntentionLook LookOfIntention(const AIIntentionGroup& group, int value);

class UIGame : public UIBoxBase {
public:
    static const eng::BindTable<UIGame>& Bindings();

    static constexpr std::string_view IntentAtlas = "Intent";
    /// An attack's picture grows one tier for every this many points of damage.
    static constexpr int AttackTierStep = 7;
    static constexpr int AttackTierMax = 7;
    /// The picture of an intention of a kind the screen has no picture for.
    static constexpr std::string_view OtherIntentSprite = "other";
    /// The player's icons from which on the crowded-row achievement is reached.
    static constexpr size_t CrowdedBuffIcons = 10;
    static constexpr std::string_view NotEnoughTrigger = "notenough";
    static constexpr std::string_view NotEnoughSound = "SlotHandle";
    static constexpr std::string_view EndTurnSound = "Select";

    // Language texts.
    static constexpr int IntentHelpTitle = 80;
    static constexpr int IntentHelpFirst = 81;
    static constexpr int IntentHelpOther = 93;
    static constexpr int LinkEnergyShort = 94;
    static constexpr int PrepareEmpty = 95;
    static constexpr int DropEmpty = 96;
    static constexpr int DestroyEmpty = 97;
    static constexpr int HandFull = 98;
    static constexpr int NothingToDraw = 99;

    eng::Prefab objBuffCell;
    /// Both combatants' bars, badges and buff rows: one cell included twice.
    CombatantPanel* playerPanel = nullptr;
    CombatantPanel* enemyPanel = nullptr;
    eng::Text* txPlayerAttack = nullptr;
    eng::Text* txPlayerPoint = nullptr;
    eng::Text* txPlayerEnergyAttr = nullptr;
    std::unordered_map<int, BuffCell*> playerBuffDict;
    std::deque<BuffCell*> playerBuffPool;

    eng::Node* objEnemyIntent = nullptr;
    eng::Image* imgIntent = nullptr;
    eng::Text* txIntentValue = nullptr;
    std::unordered_map<int, BuffCell*> enemyBuffDict;
    std::deque<BuffCell*> enemyBuffPool;

    bool turnEnable = true;
    eng::Text* txPrepareCount = nullptr;
    eng::Text* txDropCount = nullptr;
    eng::Text* txDestroyCount = nullptr;
    eng::Text* txDestroyBlockCount = nullptr;
    ToggleCell* pointToggle = nullptr;
    ToggleCell* turnToggle = nullptr;
    ToggleCell* blockToggle = nullptr;
    ToggleCell* pickToggle = nullptr;
    eng::Node* objPointPick = nullptr;
    eng::Node* objPoint2Pick = nullptr;
    std::vector<CardSimpleCell*> cardCellList;
    /// The "notenough" looks of the destroyed-block counter and the end-turn button. Found below
    /// the window when it wakes, since an animator is made after the binds.
    eng::Animator* animDestroy = nullptr;
    eng::Animator* animEndTurn = nullptr;
    static constexpr std::string_view DestroyShakePath = "Counters/DestroyBlock/Shake";
    static constexpr std::string_view EndTurnShakePath = "Counters/EndTurn/Shake";

    void OnShow(const EventArg& datas) override;
    void OnHide() override;
    void AddListener() override;
    void RemoveListener() override;

    // The battle's events.
    void UpdateAttr(const EventArg& arg);
    void OnCharactorBuffChange(const EventArg& arg);
    void OnIntentChange(const EventArg& arg = {});
    void OnEndTurnStateChange(const EventArg& arg);
    void OnLinkEnergyChange(const EventArg& arg = {});
    void OnPrepareCardChange(const EventArg& arg = {});
    void OnDropCardChange(const EventArg& arg = {});
    void OnDestroyCardChange(const EventArg& arg = {});
    void OnPickPointChange(const EventArg& arg = {});
    void OnDestroyCountChange(const EventArg& arg = {});
    void OnChooseCardChange(const EventArg& arg = {});
    void OnCardCostNotEnough(const EventArg& arg = {});
    void LinkEnergyNotEnough(const EventArg& arg = {});

    // The buttons.
    void OnBtnEndTurn_Clicked();
    void OnPick_Clicked();
    void OnSet_Clicked();
    void OnBtnPrepareCard_Clicked();
    void OnBtnDropCard_Cliced();
    void OnBtnDestroyCard_Clicked();
    void OnBtnIntend_Clicked();
    void OnBtnEnemy_Clicked();
    void OnBtnPlayer_Clicked() {}

    void ReleaseAllBuff();
    void InitPlayer();
    void InitEnemy();
    void CreateBuff(ECharactorType side, BuffBase* buff);
    void ReleaseBuff(ECharactorType side, int buffUid);
    void UpdatePoison(ECharactorType side);
    /// A hand cell's card was played: the cell at `index` becomes the last slot.
    void OnCardUse(int index);

protected:
    void Awake() override;

private:
    struct Side {
        CombatantPanel* Panel;
        std::unordered_map<int, BuffCell*>* Dict;
        std::deque<BuffCell*>* Pool;
    };
    Side SideOf(ECharactorType side);
    void ShowAttributes(ECharactorType side);
    /// What a side at no hit points changes: the enemy's intention, and the turn's buttons' look.
    void ShowFallen(ECharactorType side);
    void InitSide(ECharactorType side);
    void OpenPile(size_t pileSize, ECardCellShowType showType, int emptyText);

    bool mInitialize = false;
};

/// Makes the battle screen and its buff icon known to the window manager and the templates.
void RegisterBattleScreen();

}  // namespace game
