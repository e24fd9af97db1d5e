#pragma once
// The class behind the widget sample template (Templates/Sample.xml): it counts button taps,
// echoes the toggle, slider and text field, and fills the grid, the loop list and the carousel
// with numbered cells so every widget kind shows real content.

#include "engine/templates/Binding.h"
#include "engine/widgets/ListCell.h"

#include <string>

namespace eng {
class Carousel;
class GridView;
class LoopList;
class Text;
}  // namespace eng

namespace ui {

class UIWidgetSample final : public eng::Component {
public:
    static constexpr int GridItems = 12;
    static constexpr int LoopItems = 40;
    static constexpr int CarouselItems = 5;

    eng::Text* txClicks = nullptr;
    eng::Text* txVolume = nullptr;
    eng::Text* txStatus = nullptr;
    eng::GridView* gridCards = nullptr;
    eng::LoopList* loopRecords = nullptr;
    eng::Carousel* carouselHeroes = nullptr;
    int Clicks() const { return mClicks; }

    void OnBtnStart_Clicked();
    void OnBtnChoose_Clicked();
    void OnMusic_Changed(bool on);
    void OnVolume_Changed(float value);
    void OnCode_Submitted(std::string code);
    void OnHero_Selected(int index);

    static const eng::BindTable<UIWidgetSample>& Bindings();

protected:
    void Awake() override;

private:
    void ShowClicks();
    int mClicks = 0;
};

/// A numbered cell of the sample's lists.
class UISampleCell final : public eng::ListCell {
public:
    eng::Text* txName = nullptr;
    void UpdateContent(const eng::ListItem& item) override;
    static const eng::BindTable<UISampleCell>& Bindings();
};

/// Makes the sample's classes known to templates.
void RegisterWidgetSampleScripts(eng::ScriptRegistry& scripts);

}  // namespace ui
