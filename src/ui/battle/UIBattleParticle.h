#pragma once
// The icon effects over the combatants: a hit's burst, a shield or a fist rising, delivered by
// the battle's effect queue with "PlayBattleParticle". Each order plays on a cell of its own,
// whose animator picks the effect by the integer "Particle" (the order's type) and hides the cell
// when the effect's clip ends. A cell goes back to the queue ReuseSeconds after it started, and
// one is reused only while more than KeepIdle wait, so the pool grows until three idle cells
// wait. The window takes no input.

#include "engine/tasks/Scheduler.h"
#include "engine/templates/Prefab.h"
#include "shell/core/OrderRecords.h"
#include "shell/windows/UIBoxBase.h"

#include <deque>

namespace eng {
class Animator;
class Image;
}  // namespace eng

namespace game {

class BattleParticleCell : public eng::Component {
public:
    static constexpr std::string_view ParticleParameter = "Particle";
    static constexpr std::string_view IconAtlas = "BuffIcon";

    static const eng::BindTable<BattleParticleCell>& Bindings();

    /// The animator of the cell's template, found below the cell (it is made after the binds).
    eng::Animator* anim = nullptr;
    eng::Image* imgIcon = nullptr;

    /// Goes to the order's world position with its icon and sound, and plays its effect.
    void Play(const ParticleOrder& order);
    void Show();
    void Hide();
    /// The end event of every effect's clip.
    void OnAnimEnd();

private:
    eng::Animator* Anim();
};

class UIBattleParticle : public UIBoxBase {
public:
    /// Seconds after its start at which a cell is queued again, whether or not its effect ended.
    static constexpr double ReuseSeconds = 2.0;
    /// A queued cell is reused only while more than this many wait.
    static constexpr size_t KeepIdle = 2;

    static const eng::BindTable<UIBattleParticle>& Bindings();

    eng::Prefab objCell;
    eng::Node* transContainer = nullptr;
    /// Cells that finished their time, first queued first.
    std::deque<eng::Handle<BattleParticleCell>> mParticleQueue;

    void OnShow(const EventArg& datas) override;
    void OnHide() override;

    /// [const ParticleOrder*], read during the dispatch only.
    void PlayBattleParticle(const EventArg& datas);

    /// Cells made so far.
    size_t CellCount() const { return mCellCount; }

private:
    void HideQueued();
    BattleParticleCell* TakeCell();

    size_t mCellCount = 0;
};

}  // namespace game
