#pragma once
// The opening story of the first game: a text that scrolls, with a hint arrow while more of it
// lies below. Reading it to its continue button marks the first game as done and leads to the
// hero choice; the window is then freed.

#include "shell/windows/UIBoxBase.h"

namespace game {

class UIStory : public UIBoxBase {
public:
    /// While the story's end mark lies below this world height, more of the story waits below.
    static constexpr float ArrowBelowWorldY = -8.0f;

    static const eng::BindTable<UIStory>& Bindings();

    eng::Node* objArrow = nullptr;
    /// A mark inside the scrolling story, at its end.
    eng::Node* transStart = nullptr;

    void OnScrollChange();
    void OnBtnContinue_Clicked();
};

}  // namespace game
