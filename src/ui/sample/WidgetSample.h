#pragma once
// A sample window holding one of every widget kind, on the Pop layer over a dimmed backdrop: for
// the gallery's picture and for trying the widgets by hand in the game's window.

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/UICanvas.h"

namespace ui {

struct WidgetSample {
    eng::Node* Window = nullptr;
    eng::Button* Start = nullptr;
    eng::Button* Second = nullptr;
    eng::Button* SoldOut = nullptr;
    eng::Text* Clicks = nullptr;
    eng::Toggle* Music = nullptr;
    eng::Toggle* Sound = nullptr;
    eng::Slider* Volume = nullptr;
    eng::Text* VolumeLabel = nullptr;
    eng::TextInput* Code = nullptr;
    eng::Image* HpBar = nullptr;
    eng::Image* ShieldBar = nullptr;
    eng::Text* Description = nullptr;
    eng::Text* Shrunk = nullptr;
    int ClickCount = 0;
};

/// Builds the sample on `canvas`; the returned record stays valid while the window lives.
std::unique_ptr<WidgetSample> BuildWidgetSample(eng::UICanvas& canvas);

}  // namespace ui
