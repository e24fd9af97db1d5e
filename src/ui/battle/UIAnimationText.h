#pragma once
// The floating numbers and words over the combatants ("血量-12", "护盾+5"). Texts arrive with
// "EffectText" while the window is shown and start one after another, at most one every
// StartGap seconds, in the order they came; each floats for ShowSeconds and its cell then waits
// for the next text. Hiding the window, which it does with the battle screen, drops the texts
// still waiting; texts already floating finish their second. Orders and cells are pooled, so a busy
// resolution allocates nothing once the pools have grown. The window takes no input.

#include "engine/tasks/Scope.h"
#include "engine/tasks/Task.h"
#include "engine/templates/Prefab.h"
#include "shell/core/OrderRecords.h"
#include "shell/windows/UIBoxBase.h"

#include <deque>
#include <memory>

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

/// One floating text: its value, an icon of its kind, and the float-up clip its template plays
/// whenever the cell is activated. The template lays it out for the left fighter, the icon at the
/// point the text starts from and the value reading away from it; beside the right fighter the
/// cell is its mirror image.
class AnimationTextCell : public eng::Component {
public:
    static const eng::BindTable<AnimationTextCell>& Bindings();

    eng::Text* TxValue = nullptr;
    eng::Image* ImgIcon = nullptr;

    /// Goes to the order's world position and shows its text in the look of its kind; a kind
    /// without a look (None) keeps the icon and colour of the cell's last use.
    void Show(const EffectTextOrder& order);
    void Hide();

private:
    /// Laid out for the right fighter: the cell then ends at its point.
    bool mFacingLeft = false;
};

class UIAnimationText : public UIBoxBase {
public:
    /// Seconds between the starts of two texts.
    static constexpr double StartGap = 0.3;
    /// Seconds a text floats before its cell is free again.
    static constexpr double ShowSeconds = 1.0;

    static const eng::BindTable<UIAnimationText>& Bindings();

    UIAnimationText();
    ~UIAnimationText() override;

    /// Idle cells, first freed first.
    std::deque<eng::Handle<AnimationTextCell>> TextQueue;
    /// Texts waiting to start.
    std::deque<std::unique_ptr<EffectTextOrder>> TextOrderQueue;
    /// Spare orders.
    std::deque<std::unique_ptr<EffectTextOrder>> TextOrderPool;
    eng::Prefab prefabAnimText;

    void OnShow(const EventArg& datas) override;
    void OnHide() override;
    void AddListener() override;
    void RemoveListener() override;

    /// [EEffectTextType, text, world position]
    void ShowEffectText(const EventArg& datas);

    bool Playing() const { return mPlaying; }
    /// Cells made so far, idle or floating.
    size_t CellCount() const { return mCellCount; }

private:
    static eng::Task<> PlayEffectText(eng::Handle<UIAnimationText> self);
    static eng::Task<> ReleaseEffectText(eng::Handle<AnimationTextCell> cell, eng::Handle<UIAnimationText> self);
    void StopPlaying();
    AnimationTextCell* TakeCell();

    bool mPlaying = false;
    size_t mCellCount = 0;
    /// The show routine; ended to stop it.
    eng::Scope mCoroutine{"floating texts"};
    /// The releases, which run on while the window is hidden and end with it.
    eng::Scope mReleases{"floating text releases"};
};

}  // namespace game
