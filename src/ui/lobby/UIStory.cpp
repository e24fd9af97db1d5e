/*
 * Wires the story template to its members, keeps the hint arrow in step with the scrolling, and on
 * continue swaps this window for the hero choice.
 */
#include "ui/lobby/UIStory.h"

#include "run/PlayerModel.h"
#include "shell/core/Model.h"
#include "shell/windows/UIManager.h"

namespace game {

const eng::BindTable<UIStory>& UIStory::Bindings() {
    static const auto table = eng::BindTable<UIStory>()
                                  .Field("objArrow", &UIStory::objArrow)
                                  .Field("transStart", &UIStory::transStart)
                                  .Handler("OnScrollChange", &UIStory::OnScrollChange)
                                  .Handler("OnBtnContinue_Clicked", &UIStory::OnBtnContinue_Clicked);
    return table;
}

void UIStory::OnScrollChange() {
    if (!objArrow || !transStart) return;
    // With the limit at -8, a mark at height -12 shows the arrow, while one at -8 or higher hides
    // it.
    const bool moreBelow = transStart->Position().y < ArrowBelowWorldY;
    if (objArrow->ActiveSelf() != moreBelow) objArrow->SetActive(moreBelow);
}

void UIStory::OnBtnContinue_Clicked() {
    Close();
    UIManager::Instance().Open(WinName::HeroChoose);
    Model::Instance().Player().SetFirstGame(false);
    // Comes last because the window is freed here; no member may be used after it.
    DestroyUI();
}

}  // namespace game
