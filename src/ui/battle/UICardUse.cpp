#include "ui/battle/UICardUse.h"

#include "cards/CardBase.h"
#include "cards/CardModel.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "ui/cards/CardCell.h"

namespace game {

namespace {

/// A copy that leaves the battle when played: exhausted always, or at its first level.
bool LeavesWhenPlayed(const CardConfig& row, int level) {
    return row.Once == CardOnce::Exhaust || (row.Once == CardOnce::ExhaustAtFirstLevel && level == 1);
}

}  // namespace

const eng::BindTable<UICardUse>& UICardUse::Bindings() {
    static const auto table = eng::BindTable<UICardUse>().Field("card", &UICardUse::card);
    return table;
}

void UICardUse::Awake() { anim = GetNode().GetComponentInChildren<eng::Animator>(true); }

void UICardUse::OnShow(const EventArg& datas) {
    UIBoxBase::OnShow(datas);
    EventManager::Instance().Binding(EventName::OnExcuteCard, this, &UICardUse::OnCardUse);
}

void UICardUse::OnHide() {
    if (anim) anim->GetNode().SetActive(false);
    EventManager::Instance().Unbinding(EventName::OnExcuteCard, this, &UICardUse::OnCardUse);
    UIBoxBase::OnHide();
}

void UICardUse::OnCardUse(const EventArg& datas) {
    const int id = datas.Get<int>(0);
    const int level = datas.Get<int>(2);
    const CardConfig* row = ConfigManager::Instance().Card.Find(id);
    if (!row || LeavesWhenPlayed(*row, level)) return;
    eng::Audio::Instance().Play(PlaySound);
    // A copy of its own, so that filling the face never touches the played card's live object.
    const CardData shown = Model::Instance().Card().CollectCardData(id, level);
    if (card) card->SetData(shown, level, ECardDescType::Battle);
    if (!anim) return;
    anim->GetNode().SetActive(true);
    anim->Rebind();
}

}  // namespace game
