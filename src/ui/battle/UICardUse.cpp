#include "ui/battle/UICardUse.h"

#include "cards/CardBase.h"
#include "cards/CardModel.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "shell/assets/SpriteManager.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"

#include <string>

namespace game {

namespace {

constexpr std::string_view CardIconAtlas = "CardIcon";

/// A copy that leaves the battle when played: exhausted always, or at its first level.
bool LeavesWhenPlayed(const CardConfig& row, int level) {
    return row.Once == CardOnce::Exhaust || (row.Once == CardOnce::ExhaustAtFirstLevel && level == 1);
}

}  // namespace

// ---- the face ----

const eng::BindTable<CardUseFace>& CardUseFace::Bindings() {
    static const auto table = eng::BindTable<CardUseFace>()
                                  .Field("imgIcon", &CardUseFace::imgIcon)
                                  .Field("txName", &CardUseFace::txName)
                                  .Field("txLevel", &CardUseFace::txLevel)
                                  .Field("txPoint", &CardUseFace::txPoint)
                                  .Field("txDesc", &CardUseFace::txDesc)
                                  .Field("objPoint", &CardUseFace::objPoint);
    return table;
}

void CardUseFace::SetData(const CardData& card, int level, ECardDescType descType) {
    const CardConfig* row = ConfigManager::Instance().Card.Find(card.ID);
    if (!row) return;
    if (imgIcon) SpriteManager::Instance().SetSprite(*imgIcon, CardIconAtlas, row->Icon);
    if (txName) txName->SetText(row->Name());
    if (txLevel) txLevel->SetText(level > 1 ? "+" : "");
    const int cost = level > 1 ? row->UpgradePoint : row->Point;
    if (txPoint) txPoint->SetText(std::to_string(cost));
    if (objPoint) objPoint->SetActive(cost != 0);
    if (txDesc) {
        ICardBase* live = Model::Instance().Card().CollectCard(card.ID, card.UID, level);
        txDesc->SetText(live ? live->GetDesc(descType) : std::string());
    }
}

// ---- the window ----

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
