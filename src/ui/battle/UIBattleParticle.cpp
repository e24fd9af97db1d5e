/*
 * Plays each battle particle order on a pooled cell. The event handler takes a cell, has it play
 * the order, and sets a timer that puts the cell in the idle queue. Hiding a cell and queueing it
 * are separate: the end of the clip hides it, while the timer alone makes it available again. The
 * window listens for orders only between OnShow and OnHide.
 */
#include "ui/battle/UIBattleParticle.h"

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "shell/assets/SpriteManager.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"

namespace game {

// ---- the cell ----

const eng::BindTable<BattleParticleCell>& BattleParticleCell::Bindings() {
    static const auto table = eng::BindTable<BattleParticleCell>()
                                  .Field("imgIcon", &BattleParticleCell::imgIcon)
                                  .Handler("OnAnimEnd", &BattleParticleCell::OnAnimEnd);
    return table;
}

eng::Animator* BattleParticleCell::Anim() {
    // The search includes inactive children, as the cell may be hidden when this is called. A
    // failed search is not remembered, so the next call tries again.
    if (!anim) anim = GetNode().GetComponentInChildren<eng::Animator>(true);
    return anim;
}

void BattleParticleCell::Play(const ParticleOrder& order) {
    eng::Node& node = GetNode();
    if (eng::RectTransform* rect = eng::RectTransform::Of(node)) rect->SetWorldPosition(order.Pos);
    else node.SetPosition(order.Pos);
    if (imgIcon) SpriteManager::Instance().SetSprite(*imgIcon, IconAtlas, order.Name);
    if (!order.Sound.empty()) eng::Audio::Instance().Play(order.Sound);
    Show();
    if (eng::Animator* animator = Anim()) {
        animator->Rebind();
        // Set after both rebinds, the one in Show and the one just above, so that neither can
        // reset the choice of effect.
        animator->SetInteger(ParticleParameter, order.ParticleType);
    }
}

void BattleParticleCell::Show() {
    if (eng::Animator* animator = Anim()) animator->Rebind();
    GetNode().SetActive(true);
}

void BattleParticleCell::Hide() {
    if (eng::Animator* animator = Anim()) animator->Rebind();
    GetNode().SetActive(false);
}

void BattleParticleCell::OnAnimEnd() { Hide(); }

// ---- the window ----

const eng::BindTable<UIBattleParticle>& UIBattleParticle::Bindings() {
    static const auto table = eng::BindTable<UIBattleParticle>()
                                  .Field("objCell", &UIBattleParticle::objCell)
                                  .Field("transContainer", &UIBattleParticle::transContainer);
    return table;
}

// Reaches only the cells waiting in the queue. One still within its reuse time is not touched
// here.
void UIBattleParticle::HideQueued() {
    for (const auto& queued : mParticleQueue)
        if (BattleParticleCell* cell = queued.Get()) cell->Hide();
}

void UIBattleParticle::OnShow(const EventArg& datas) {
    HideQueued();
    EventManager::Instance().Binding(EventName::PlayBattleParticle, this, &UIBattleParticle::PlayBattleParticle);
    UIBoxBase::OnShow(datas);
}

void UIBattleParticle::OnHide() {
    HideQueued();
    EventManager::Instance().Unbinding(EventName::PlayBattleParticle, this, &UIBattleParticle::PlayBattleParticle);
    UIBoxBase::OnHide();
}

BattleParticleCell* UIBattleParticle::TakeCell() {
    // With three cells waiting the front one is taken and two stay; with two waiting a new cell is
    // made. Handles whose cell is gone are dropped on the way and count toward the size until
    // then.
    while (mParticleQueue.size() > KeepIdle) {
        BattleParticleCell* cell = mParticleQueue.front().Get();
        mParticleQueue.pop_front();
        if (cell) return cell;
    }
    eng::Node& parent = transContainer ? *transContainer : GetNode();
    eng::Node* made = objCell.Valid() ? objCell.Instantiate(parent, false) : nullptr;
    BattleParticleCell* cell = made ? made->GetComponent<BattleParticleCell>() : nullptr;
    if (!cell) {
        eng::Log::Error("battle particles: the cell {} does not make a BattleParticleCell", objCell.Where());
        return nullptr;
    }
    ++mCellCount;
    return cell;
}

void UIBattleParticle::PlayBattleParticle(const EventArg& datas) {
    // The effect queue reuses the order once the dispatch is over; it is read here and kept nowhere.
    const ParticleOrder* order = datas.Get<const ParticleOrder*>(0);
    if (!order) return;
    BattleParticleCell* cell = TakeCell();
    if (!cell) return;
    cell->Play(*order);
    // The window or the cell may be destroyed before the timer fires, so both are held by handle
    // and nothing is queued if either is gone. A cell leaves the queue when taken and returns once
    // per play, so it is never queued twice.
    eng::Scheduler::Instance().After(ReuseSeconds, [self = HandleAs<UIBattleParticle>(), used = cell->HandleAs<BattleParticleCell>()] {
        if (UIBattleParticle* window = self.Get(); window && used.Get()) window->mParticleQueue.push_back(used);
    });
}

}  // namespace game
