/*
 * Draws the running battle from the board, the combatants, the card piles and the enemy's
 * intention, and turns button presses into calls on BattleController or into other windows. OnShow
 * paints everything once; after that the handlers in ListenedEvents refresh the part an event
 * concerns, often by reading the current state again rather than the event's data. Player and
 * enemy share their code: SideOf picks the panel, the shown icons and the spare icons of a side.
 * Buff icons move between a dictionary keyed by buff UID and a pool, so that cells are reused.
 */
#include "ui/battle/UIGame.h"

#include "battle/BattleController.h"
#include "battle/BattleGame.h"
#include "battle/ai/AIManager.h"
#include "battle/board/LinkGame.h"
#include "battle/combatant/CharactorData.h"
#include "battle/deck/CardPickManager.h"
#include "buffs/BuffBase.h"
#include "buffs/BuffGroup.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "run/AchievementManager.h"
#include "shell/assets/SpriteManager.h"
#include "shell/config/ConfigRows.h"
#include "shell/config/LanguageModel.h"
#include "shell/config/WinName.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/MessageBoxModel.h"
#include "shell/core/Model.h"
#include "shell/windows/UIManager.h"
#include "ui/battle/BuffCell.h"
#include "ui/battle/CardSimpleCell.h"
#include "ui/battle/CombatantPanel.h"
#include "ui/common/CommonWidgets.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

namespace {

constexpr std::string_view Overlays[] = {WinName::AnimationText, WinName::BattleParticle, WinName::CardUse};
constexpr std::string_view PoisonStem = "Poison";
constexpr std::string_view BleedStem = "Bleed";
constexpr std::string_view AttackBlock = "Attack";

BattleGame* Battle() { return BattleGame::Instance(); }

// The pointer leads into the battle object, so it holds only while that battle lives; callers look
// it up at each use instead of keeping it. Null means that there is no battle or that the side is
// neither of the two.
Charactor* FighterOf(ECharactorType side) {
    BattleGame* battle = Battle();
    if (!battle) return nullptr;
    if (side == ECharactorType::Player) return &battle->Player;
    if (side == ECharactorType::Enemy) return &battle->Enemy;
    return nullptr;
}

/// Equipment buffs show on the equipment strip, and some buffs show nowhere.
bool HasIcon(const BuffBase& buff) {
    const BuffConfig* row = buff.RefConfig();
    return row && row->BuffValueType() != EBuffValueType::None && row->BuffType() != EBuffType::Equip;
}

std::string Fraction(int have, int of) { return fmt::format("{}/{}", have, of); }

void ShowToast(int textId) { UIManager::Instance().OpenFix(WinName::Toast, {}, LanguageModel::GetLanguage(textId)); }

void SetText(eng::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void SetActive(eng::Node* node, bool active) {
    if (node) node->SetActive(active);
}

void Toggle(ToggleCell* toggle, bool on) {
    if (toggle) toggle->ToggleActive(on);
}

/// Puts a node at its parent's origin; a laid-out node through its rectangle, so that the next
/// layout pass keeps it there.
void ToLocalZero(eng::Node& node) {
    if (eng::RectTransform* rect = eng::RectTransform::Of(node)) {
        const eng::Vec2 reference = rect->AnchorReference();
        // The anchored position counts from the anchor reference, so the parent's origin lies at
        // its negative: a reference of (50, -20) gives (-50, 20).
        rect->SetAnchoredPosition({-reference.x, -reference.y});
    } else {
        node.SetLocalPosition({});
    }
}

/// The attack's hit count, when the group's first block attack hits two times or more.
std::string AttackText(const AIIntentionGroup& group, int value) {
    // Only the first grid intention that names the attack block decides. IntParam runs parallel to
    // StringParam, so the block's place in one gives its hit count in the other: with the attack
    // block at place 1, IntParam {2, 3} and a value of 6 the text is 6x3. A count below 2 or a
    // missing entry leaves the plain number.
    for (const AIIntention& intention : group.IntentionList) {
        if (intention.IntentionType != EIntentionType::Grid) continue;
        const auto found = std::find(intention.StringParam.begin(), intention.StringParam.end(), AttackBlock);
        if (found == intention.StringParam.end()) continue;
        const size_t j = size_t(found - intention.StringParam.begin());
        if (j < intention.IntParam.size() && intention.IntParam[j] >= 2)
            return fmt::format("{}x{}", value, intention.IntParam[j]);
        break;
    }
    return std::to_string(value);
}

/// A battle event the screen follows while it is shown, and its handler.
struct Listened {
    // Binding and unbinding walk the same table, so that each event and handler pair that was
    // bound is also the one released.
    std::string_view Event;
    void (UIGame::*Handler)(const EventArg&);
};

/// Bound in this order when the screen shows, unbound when it hides.
constexpr Listened ListenedEvents[] = {
    {EventName::AttrChange, &UIGame::UpdateAttr},
    {EventName::BuffChange, &UIGame::OnCharactorBuffChange},
    {EventName::OnIntentChange, &UIGame::OnIntentChange},
    {EventName::OnEndTurnStateChange, &UIGame::OnEndTurnStateChange},
    {EventName::LinkEnergyChange, &UIGame::OnLinkEnergyChange},
    {EventName::OnPrepareCardChange, &UIGame::OnPrepareCardChange},
    {EventName::OnDropCardChange, &UIGame::OnDropCardChange},
    {EventName::OnDestroyCardChange, &UIGame::OnDestroyCardChange},
    {EventName::OnPickPointChange, &UIGame::OnPickPointChange},
    {EventName::OnDestroyCountChange, &UIGame::OnDestroyCountChange},
    {EventName::OnChooseCardChange, &UIGame::OnChooseCardChange},
    {EventName::OnCardCostNotEnough, &UIGame::OnCardCostNotEnough},
    {EventName::LinkEnergyNotEnough, &UIGame::LinkEnergyNotEnough},
};

}  // namespace

// Works out which part of the health bar poison and then bleed will take, as an offset and a fill
// for each. Both are cut from the remaining hit points, poison first. With width 200, 60 of 100
// hit points, poison 15 and bleed 20, poison starts at -200 * 40 / 100 = -80 and fills 15 / 60 =
// 0.25; bleed starts at -200 * 55 / 100 = -110 and fills 20 / 45, about 0.44.
PoisonPreview PreviewPoison(float width, int maxHp, int hp, int poison, int bleed) {
    PoisonPreview preview;
    // A bar without a maximum has no scale to place either share on.
    if (maxHp <= 0) return preview;
    const float m = float(maxHp), h = float(hp);
    if (poison != 0) {
        preview.PoisonMoved = true;
        preview.PoisonOffset = -width * float(maxHp - hp) / m;
        // With no hit points left any poison is all of them; the share then spans nothing.
        preview.PoisonFill = hp > 0 ? std::clamp(float(poison) / h, 0.0f, 1.0f) : (poison > 0 ? 1.0f : 0.0f);
    } else {
        poison = 0;
    }
    // Poison that takes all the hit points leaves bleed nothing to cover, so its share is not
    // placed; the test also keeps hp - poison above 0 for the division below.
    if (bleed != 0 && poison < hp) {
        preview.BleedMoved = true;
        preview.BleedOffset = -width * float(maxHp - hp + poison) / m;
        preview.BleedFill = poison + bleed >= hp ? 1.0f : std::clamp(float(bleed) / float(hp - poison), 0.0f, 1.0f);
    }
    return preview;
}

IntentionLook LookOfIntention(const AIIntentionGroup& group, int value) {
    const std::string number = std::to_string(value);
    // Kinds with an attack carry the hit count text, kinds with one plain effect the bare number,
    // and the buff and debuff kinds without an attack an empty string.
    switch (group.GroupType) {
        case EIntentionGroupType::Attack: {
            // Integer division, then held between 1 and AttackTierMax: a value below one step
            // still gets attack_1, and a huge one gets the last tier's sprite.
            const int tier = std::max(1, std::min(value / UIGame::AttackTierStep, UIGame::AttackTierMax));
            return {"attack_" + std::to_string(tier), AttackText(group, value)};
        }
        case EIntentionGroupType::AttackShield: return {"attackShield", AttackText(group, value)};
        case EIntentionGroupType::AttackBuff: return {"attackBuff", AttackText(group, value)};
        case EIntentionGroupType::AttackDebuff: return {"attackDebuff", AttackText(group, value)};
        case EIntentionGroupType::ShieldBuff: return {"shieldBuff", ""};
        case EIntentionGroupType::Shield: return {"shield", number};
        case EIntentionGroupType::Power: return {"power", number};
        case EIntentionGroupType::Cure: return {"cure", number};
        case EIntentionGroupType::Poison: return {"poison", number};
        case EIntentionGroupType::Sacrifice: return {"sacrifice", number};
        case EIntentionGroupType::Buff: return {"buff", ""};
        case EIntentionGroupType::Debuff: return {"debuff1", ""};
    }
    // A kind this screen does not know still shows that the enemy means something.
    return {std::string(UIGame::OtherIntentSprite), ""};
}

const eng::BindTable<UIGame>& UIGame::Bindings() {
    // Members and handlers are matched by these strings, so a renamed member needs its string kept
    // or the template changed with it.
    static const auto table = eng::BindTable<UIGame>()
                                  .Field("objBuffCell", &UIGame::objBuffCell)
                                  .Field("playerPanel", &UIGame::playerPanel)
                                  .Field("enemyPanel", &UIGame::enemyPanel)
                                  .Field("txPlayerAttack", &UIGame::txPlayerAttack)
                                  .Field("txPlayerPoint", &UIGame::txPlayerPoint)
                                  .Field("txPlayerEnergyAttr", &UIGame::txPlayerEnergyAttr)
                                  .Field("objEnemyIntent", &UIGame::objEnemyIntent)
                                  .Field("imgIntent", &UIGame::imgIntent)
                                  .Field("txIntentValue", &UIGame::txIntentValue)
                                  .Field("txPrepareCount", &UIGame::txPrepareCount)
                                  .Field("txDropCount", &UIGame::txDropCount)
                                  .Field("txDestroyCount", &UIGame::txDestroyCount)
                                  .Field("txDestroyBlockCount", &UIGame::txDestroyBlockCount)
                                  .Field("pointToggle", &UIGame::pointToggle)
                                  .Field("turnToggle", &UIGame::turnToggle)
                                  .Field("blockToggle", &UIGame::blockToggle)
                                  .Field("pickToggle", &UIGame::pickToggle)
                                  .Field("objPointPick", &UIGame::objPointPick)
                                  .Field("objPoint2Pick", &UIGame::objPoint2Pick)
                                  .Field("cardCellList", &UIGame::cardCellList)
                                  .Handler("OnBtnEndTurn_Clicked", &UIGame::OnBtnEndTurn_Clicked)
                                  .Handler("OnPick_Clicked", &UIGame::OnPick_Clicked)
                                  .Handler("OnSet_Clicked", &UIGame::OnSet_Clicked)
                                  .Handler("OnBtnPrepareCard_Clicked", &UIGame::OnBtnPrepareCard_Clicked)
                                  .Handler("OnBtnDropCard_Cliced", &UIGame::OnBtnDropCard_Cliced)
                                  .Handler("OnBtnDestroyCard_Clicked", &UIGame::OnBtnDestroyCard_Clicked)
                                  .Handler("OnBtnIntend_Clicked", &UIGame::OnBtnIntend_Clicked)
                                  .Handler("OnBtnEnemy_Clicked", &UIGame::OnBtnEnemy_Clicked)
                                  .Handler("OnBtnPlayer_Clicked", &UIGame::OnBtnPlayer_Clicked);
    return table;
}

// ---- show and hide ----

void UIGame::Awake() {
    // Paths are searched from this window's node. A missing node or animator is logged and leaves
    // null, which the two not-enough handlers test before they shake.
    auto animatorAt = [this](std::string_view path) -> eng::Animator* {
        eng::Node* node = GetNode().Find(path);
        eng::Animator* animator = node ? node->GetComponent<eng::Animator>() : nullptr;
        if (!animator) eng::Log::Error("battle screen: no animator at {}", path);
        return animator;
    };
    animDestroy = animatorAt(DestroyShakePath);
    animEndTurn = animatorAt(EndTurnShakePath);
}

void UIGame::OnShow(const EventArg& datas) {
    if (!mInitialize) {
        for (CardSimpleCell* cell : cardCellList)
            if (cell) cell->Initialize([this](int index) { OnCardUse(index); });
        mInitialize = true;
    }
    UIBoxBase::OnShow(datas);
    for (std::string_view overlay : Overlays) UIManager::Instance().OpenPop(overlay);
    // Icons from an earlier show go back to the pools first; otherwise CreateBuff would overwrite
    // their entries and leave the old cells visible and out of reach.
    ReleaseAllBuff();
    InitPlayer();
    InitEnemy();
    if (AIManager::Instance().ShowAI) {
        SetActive(objEnemyIntent, true);
        OnIntentChange();
    } else {
        SetActive(objEnemyIntent, false);
    }
    // These handlers are called directly, without an event, so that the first picture is made by
    // the same path as later changes.
    OnPickPointChange();
    OnDestroyCountChange();
    OnChooseCardChange();
    // The energy's own event comes with the first turn; until then the counter shows the board's
    // count rather than nothing. Its looks stay with the turn's state.
    if (const LinkGame* board = LinkGame::Instance()) SetText(txPlayerPoint, Fraction(board->LinkEnergy(), board->MaxEnergy));
}

void UIGame::OnHide() {
    UIBoxBase::OnHide();
    // InitSide turns a panel on again once its side has data, so a side without any stays hidden
    // on the next show.
    for (CombatantPanel* panel : {playerPanel, enemyPanel})
        if (panel) panel->GetNode().SetActive(false);
    for (std::string_view overlay : Overlays) UIManager::Instance().Close(overlay);
}

void UIGame::AddListener() {
    EventManager& events = EventManager::Instance();
    for (const Listened& listened : ListenedEvents) events.Binding(listened.Event, this, listened.Handler);
}

void UIGame::RemoveListener() {
    // The event manager may be gone before the screen; then there are no bindings left to undo.
    if (!EventManager::Exists()) return;
    EventManager& events = EventManager::Instance();
    for (const Listened& listened : ListenedEvents) events.Unbinding(listened.Event, this, listened.Handler);
}

// ---- the combatants ----

UIGame::Side UIGame::SideOf(ECharactorType side) {
    // Any side but Player gives the enemy's parts, which is why the handlers that take a side from
    // an event test it for the two known values first.
    if (side == ECharactorType::Player) return {playerPanel, &playerBuffDict, &playerBuffPool};
    return {enemyPanel, &enemyBuffDict, &enemyBuffPool};
}

void UIGame::ShowAttributes(ECharactorType side) {
    const Charactor* fighter = FighterOf(side);
    const CharactorData* data = fighter ? fighter->Data() : nullptr;
    CombatantPanel* panel = SideOf(side).Panel;
    if (!data || !panel) return;
    panel->ShowHp(data->Hp(), data->MaxHp(), data->Shield());
    // The enemy's panel gets hit points and shield only; attack, power and energy are shown for
    // the player alone.
    if (side != ECharactorType::Player) return;
    SetText(txPlayerAttack, std::to_string(data->Attack()));
    panel->ShowPower(data->Power());
    SetText(txPlayerEnergyAttr, Fraction(data->Energy(), data->MaxEnergy()));
}

void UIGame::UpdateAttr(const EventArg& arg) {
    const auto side = arg.Get<ECharactorType>(0);
    const auto attr = arg.Get<EAttrType>(1);
    if (side != ECharactorType::Player && side != ECharactorType::Enemy) return;
    ShowAttributes(side);
    if (side == ECharactorType::Player) OnLinkEnergyChange();
    // The preview is scaled by current and maximum hit points, so it moves with either of them
    // even when no stack has changed.
    if (attr == EAttrType::MaxHp || attr == EAttrType::Hp) UpdatePoison(side);
    if (attr == EAttrType::Hp) ShowFallen(side);
}

void UIGame::ShowFallen(ECharactorType side) {
    const Charactor* fighter = FighterOf(side);
    const CharactorData* data = fighter ? fighter->Data() : nullptr;
    if (!data) return;
    const bool fallen = data->Hp() <= 0;
    // A fallen enemy intends nothing: its intention goes with its last hit point and comes back
    // with an enemy that takes its place.
    if (side == ECharactorType::Enemy) SetActive(objEnemyIntent, AIManager::Instance().ShowAI && !fallen);
    // Once either side falls, the turn's buttons take no press: they look it, until a relive
    // opens a new turn.
    if (fallen) {
        // Only the switching off happens here. OnEndTurnStateChange lights both buttons again, and
        // the energy and pick price handlers also set the pick button.
        Toggle(turnToggle, false);
        Toggle(pickToggle, false);
    }
}

void UIGame::InitSide(ECharactorType side) {
    Charactor* fighter = FighterOf(side);
    CombatantPanel* panel = SideOf(side).Panel;
    if (!fighter || !fighter->Data() || !panel) return;
    panel->GetNode().SetActive(true);
    ShowAttributes(side);
    panel->ClearPoison();
    if (side == ECharactorType::Player) {
        OnPrepareCardChange();
        OnDropCardChange();
        OnDestroyCardChange();
    }
    if (const BuffGroup* group = fighter->Buff())
        for (BuffBase* buff : group->FindAllBuff())
            if (buff && HasIcon(*buff)) CreateBuff(side, buff);
    if (panel->transBuff) ToLocalZero(*panel->transBuff);
}

void UIGame::InitPlayer() { InitSide(ECharactorType::Player); }
void UIGame::InitEnemy() { InitSide(ECharactorType::Enemy); }

void UIGame::UpdatePoison(ECharactorType side) {
    const Charactor* fighter = FighterOf(side);
    const CharactorData* data = fighter ? fighter->Data() : nullptr;
    CombatantPanel* panel = SideOf(side).Panel;
    if (!data || !panel) return;
    const BuffGroup* group = fighter->Buff();
    const BuffBase* poison = group ? group->FindBuff(PoisonStem) : nullptr;
    const BuffBase* bleed = group ? group->FindBuff(BleedStem) : nullptr;
    // A buff that is missing counts as 0 stacks, and PreviewPoison then leaves its share unplaced.
    panel->ShowPoison(PreviewPoison(panel->BarWidth(), data->MaxHp(), data->Hp(), poison ? poison->StackCount() : 0,
                                    bleed ? bleed->StackCount() : 0));
}

// ---- buff icons ----

void UIGame::OnCharactorBuffChange(const EventArg& arg) {
    const auto side = arg.Get<ECharactorType>(0);
    BuffBase* buff = arg.Get<BuffBase*>(1);
    if (!buff || !HasIcon(*buff)) return;
    if (side != ECharactorType::Player && side != ECharactorType::Enemy) return;
    const Side parts = SideOf(side);
    // One event serves for gain, change and end. An icon already shown is released once CD or
    // stack count is 0 and redrawn otherwise; a buff without an icon gets one only while its CD is
    // not 0, so the end of a buff that was never shown draws nothing.
    if (const auto shown = parts.Dict->find(buff->UID()); shown != parts.Dict->end()) {
        if (buff->CD() == 0 || buff->StackCount() == 0) ReleaseBuff(side, buff->UID());
        else shown->second->UpdateData(buff);
    } else if (buff->CD() != 0) {
        CreateBuff(side, buff);
        // Tested only when the player gains an icon, so the redraw of an existing one cannot
        // trigger it.
        if (side == ECharactorType::Player && playerBuffDict.size() >= CrowdedBuffIcons)
            AchievementManager::Instance().TriggerAchievement(AchievementId::CrowdedBuffs);
    }
    // The event may concern poison or bleed, so the preview is worked out again with the current
    // stacks.
    UpdatePoison(side);
}

void UIGame::CreateBuff(ECharactorType side, BuffBase* buff) {
    if (!buff) return;
    const Side parts = SideOf(side);
    BuffCell* cell = nullptr;
    // Spare cells are taken from the front and released ones go to the back, so the one unused for
    // longest comes first. A new cell is instantiated only when the side's pool is empty. Each
    // side has its own pool, because a cell is made under that side's panel and stays there.
    if (!parts.Pool->empty()) {
        cell = parts.Pool->front();
        parts.Pool->pop_front();
    } else if (parts.Panel && parts.Panel->transBuff && objBuffCell.Valid()) {
        if (eng::Node* made = objBuffCell.Instantiate(*parts.Panel->transBuff)) cell = made->GetComponent<BuffCell>();
    }
    if (!cell) {
        eng::Log::Error("battle screen: no icon could be made for buff {}", buff->ID());
        return;
    }
    // A reused cell keeps the slot it had in its row: the icons after it stay where they are.
    (*parts.Dict)[buff->UID()] = cell;
    cell->SetData(buff);
    cell->Show();
}

void UIGame::ReleaseBuff(ECharactorType side, int buffUid) {
    const Side parts = SideOf(side);
    const auto shown = parts.Dict->find(buffUid);
    if (shown == parts.Dict->end()) return;
    // The cell is hidden and pooled before the entry is erased, because erasing ends the iterator
    // it is reached through.
    shown->second->Hide();
    parts.Pool->push_back(shown->second);
    parts.Dict->erase(shown);
}

void UIGame::ReleaseAllBuff() {
    for (auto [dict, pool] : {std::pair{&playerBuffDict, &playerBuffPool}, std::pair{&enemyBuffDict, &enemyBuffPool}}) {
        for (auto& [uid, cell] : *dict) {
            cell->Hide();
            pool->push_back(cell);
        }
        dict->clear();
    }
}

// ---- the intention ----

void UIGame::OnIntentChange(const EventArg&) {
    const AIManager& ai = AIManager::Instance();
    if (!ai.ShowAI || !ai.CurIntention) return;
    const IntentionLook look = LookOfIntention(*ai.CurIntention, ai.CurValue);
    SetText(txIntentValue, "");
    SetText(txIntentValue, look.Text);
    // The sprite may arrive after the screen is gone, so the callback holds a handle instead of
    // this; Get then gives null and the sprite is dropped.
    eng::Handle<UIGame> self = HandleAs<UIGame>();
    SpriteManager::Instance().LoadSprite(IntentAtlas, look.Sprite, [self](const eng::SpriteRef& sprite) {
        if (UIGame* screen = self.Get(); screen && screen->imgIntent) screen->imgIntent->SetSprite(sprite);
    });
}

// ---- the turn, the board's currencies and the piles ----

void UIGame::OnEndTurnStateChange(const EventArg& arg) {
    // Kept as a member because OnBtnEndTurn_Clicked tests it on a later press.
    turnEnable = arg.Get<bool>(0);
    for (ToggleCell* toggle : {pointToggle, turnToggle, pickToggle, blockToggle}) Toggle(toggle, turnEnable);
    if (turnEnable) return;
    // Reached only when the turn closes: each hand cell then gets its Drop.
    for (CardSimpleCell* cell : cardCellList)
        if (cell) cell->Drop();
}

void UIGame::OnLinkEnergyChange(const EventArg&) {
    const LinkGame* board = LinkGame::Instance();
    if (!board) return;
    SetText(txPlayerPoint, Fraction(board->LinkEnergy(), board->MaxEnergy));
    // The counter stays lit while any energy is left, but the pick button needs the whole price:
    // with 1 energy and a pick price of 2 the first is on and the second off.
    Toggle(pointToggle, board->LinkEnergy() > 0);
    Toggle(pickToggle, board->LinkEnergy() >= board->PickPoint());
}

void UIGame::OnPrepareCardChange(const EventArg&) {
    SetText(txPrepareCount, std::to_string(CardPickManager::Instance().PrepareCardList.size()));
}

void UIGame::OnDropCardChange(const EventArg&) {
    SetText(txDropCount, std::to_string(CardPickManager::Instance().DropCardList.size()));
}

void UIGame::OnDestroyCardChange(const EventArg&) {
    SetText(txDestroyCount, std::to_string(CardPickManager::Instance().DestroyCardList.size()));
}

void UIGame::OnPickPointChange(const EventArg&) {
    const LinkGame* board = LinkGame::Instance();
    if (!board) return;
    SetActive(objPointPick, board->PickPoint() == 1);
    SetActive(objPoint2Pick, board->PickPoint() != 1);
    // Tested here as well as on energy changes, since a new price can open or close the button
    // while the energy stays the same.
    Toggle(pickToggle, board->LinkEnergy() >= board->PickPoint());
}

void UIGame::OnDestroyCountChange(const EventArg&) {
    if (const LinkGame* board = LinkGame::Instance()) SetText(txDestroyBlockCount, std::to_string(board->DestroyCount()));
    // A changed block count can put any hand card within or out of reach, so every cell is asked
    // to renew its cost.
    for (CardSimpleCell* cell : cardCellList)
        if (cell) cell->UpdateCost();
}

void UIGame::OnChooseCardChange(const EventArg&) {
    const CardList& hand = CardPickManager::Instance().ChooseCardList;
    // Hand place i goes to cell i, and cells past the hand are hidden. The pairing follows the
    // list's order, which OnCardUse changes by moving the used cell to the end.
    for (size_t i = 0; i < cardCellList.size(); ++i) {
        CardSimpleCell* cell = cardCellList[i];
        if (!cell) continue;
        if (i < hand.size()) cell->SetData(hand[i]);
        else cell->Hide();
    }
    if (hand.size() > cardCellList.size())
        eng::Log::Error("battle screen: the hand holds {} cards, the screen {} cells", hand.size(), cardCellList.size());
}

void UIGame::OnCardCostNotEnough(const EventArg&) {
    eng::Audio::Instance().Play(NotEnoughSound);
    if (!animDestroy) return;
    // Rebind comes before the trigger, so that a repeated refusal starts the shake afresh instead
    // of joining the one under way.
    animDestroy->Rebind();
    animDestroy->SetTrigger(NotEnoughTrigger);
}

void UIGame::LinkEnergyNotEnough(const EventArg&) {
    eng::Audio::Instance().Play(NotEnoughSound);
    if (!animEndTurn) return;
    animEndTurn->Rebind();
    animEndTurn->SetTrigger(NotEnoughTrigger);
}

void UIGame::OnCardUse(int index) {
    if (index < 0 || size_t(index) >= cardCellList.size()) {
        eng::Log::Error("battle screen: a hand cell reported slot {} of {}", index, cardCellList.size());
        return;
    }
    CardSimpleCell* cell = cardCellList[size_t(index)];
    // With cells A, B, C, D a report of slot 1 leaves A, C, D, B: the cells behind close up and
    // the used one waits at the end. Its node becomes the last sibling too, so that the node order
    // follows the list.
    cardCellList.erase(cardCellList.begin() + index);
    cardCellList.push_back(cell);
    if (cell) cell->GetNode().SetAsLastSibling();
}

// ---- the buttons ----

void UIGame::OnBtnEndTurn_Clicked() {
    // Both must agree: turnEnable is what the screen was last told, CanEndTurn what the controller
    // answers now.
    if (!turnEnable || !BattleController::Instance().CanEndTurn()) return;
    eng::Audio::Instance().Play(EndTurnSound);
    BattleController::Instance().EndTurn();
}

void UIGame::OnPick_Clicked() {
    BattleController& controller = BattleController::Instance();
    // The controller is asked for its reason first and draws only on None. Closed is the one
    // refusal listed without a toast: the press simply does nothing.
    switch (controller.WhyNoDraw()) {
        case BattleController::DrawRefusal::None: controller.DrawCard(); break;
        case BattleController::DrawRefusal::HandFull: ShowToast(HandFull); break;
        case BattleController::DrawRefusal::NothingToDraw: ShowToast(NothingToDraw); break;
        case BattleController::DrawRefusal::LinkEnergy: ShowToast(LinkEnergyShort); break;
        case BattleController::DrawRefusal::Closed: break;
    }
}

void UIGame::OnSet_Clicked() { UIManager::Instance().OpenPop(WinName::Setting); }

void UIGame::OpenPile(size_t pileSize, ECardCellShowType showType, int emptyText) {
    if (pileSize == 0) {
        ShowToast(emptyText);
        return;
    }
    // The show type is set before the window opens, so that the card list can find which pile is
    // meant.
    CardPickManager::Instance().SetCardCellShowType(showType);
    UIManager::Instance().OpenPop(WinName::CardList);
}

void UIGame::OnBtnPrepareCard_Clicked() {
    OpenPile(CardPickManager::Instance().PrepareCardList.size(), ECardCellShowType::Prepare, PrepareEmpty);
}

void UIGame::OnBtnDropCard_Cliced() {
    OpenPile(CardPickManager::Instance().DropCardList.size(), ECardCellShowType::Drop, DropEmpty);
}

void UIGame::OnBtnDestroyCard_Clicked() {
    OpenPile(CardPickManager::Instance().DestroyCardList.size(), ECardCellShowType::Destroy, DestroyEmpty);
}

void UIGame::OnBtnIntend_Clicked() {
    const AIIntentionGroup* group = AIManager::Instance().CurIntention;
    const int type = group ? int(group->GroupType) : -1;
    constexpr int LastGroupType = int(EIntentionGroupType::Debuff);
    // No intention gives -1 and with it the general help text. The known kinds have consecutive
    // texts, so type 2 reads IntentHelpFirst + 2; a kind added to the enum before Debuff shifts
    // the texts of those after it.
    const int content = type >= 0 && type <= LastGroupType ? IntentHelpFirst + type : IntentHelpOther;
    // The battle stays paused until the box runs the resume action below, which is the counterpart
    // of this call.
    if (BattleGame* battle = Battle()) battle->PauseGame();
    // One action object for every help box: resuming needs nothing of the screen.
    static const std::function<void()> resume = [] {
        if (BattleGame* battle = BattleGame::Instance()) battle->ResumeGame();
    };
    Model::Instance().MessageBox().ShowMessageBox(LanguageModel::GetLanguage(IntentHelpTitle),
                                                  LanguageModel::GetLanguage(content), false, false, true, nullptr, resume);
}

void UIGame::OnBtnEnemy_Clicked() {
    const BattleGame* battle = Battle();
    const CharactorData* enemy = battle ? battle->Enemy.Data() : nullptr;
    if (!enemy) return;
    UIManager::Instance().OpenPop(WinName::BattleStart, {}, enemy->CharactorID, false);
}

// ---- registration ----

void RegisterBattleScreen() {
    // The screen is registered under the name it is opened by, and the two cell types under the
    // names templates use for them; CardSimpleCell is not registered here.
    UIManager::RegisterWindow<UIGame>(std::string(WinName::Game));
    eng::Templates::Instance().Scripts().Add<BuffCell>("BuffCell");
    eng::Templates::Instance().Scripts().Add<CombatantPanel>("CombatantPanel");
}

}  // namespace game
