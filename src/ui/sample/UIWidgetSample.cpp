/*
 * Runs a sample window made from a template: the bind table joins template names to fields and
 * handlers, Awake fills the lists, and the handlers write what happened into text labels. The
 * widget pointers may stay null, so each use checks first. List cells are bound separately and
 * number themselves from the item they are given.
 */
#include "ui/sample/UIWidgetSample.h"

#include "engine/widgets/Carousel.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/VirtualList.h"

#include <fmt/format.h>

namespace ui {

const eng::BindTable<UIWidgetSample>& UIWidgetSample::Bindings() {
    // The table is built once, on the first call, and shared by later ones. Its strings are the
    // names a template uses, so renaming one here means renaming it there.
    static const auto table = eng::BindTable<UIWidgetSample>()
                                  .Field("txClicks", &UIWidgetSample::txClicks)
                                  .Field("txVolume", &UIWidgetSample::txVolume)
                                  .Field("txStatus", &UIWidgetSample::txStatus)
                                  .Field("gridCards", &UIWidgetSample::gridCards)
                                  .Field("loopRecords", &UIWidgetSample::loopRecords)
                                  .Field("carouselHeroes", &UIWidgetSample::carouselHeroes)
                                  .Handler("OnBtnStart_Clicked", &UIWidgetSample::OnBtnStart_Clicked)
                                  .Handler("OnBtnChoose_Clicked", &UIWidgetSample::OnBtnChoose_Clicked)
                                  .Handler("OnMusic_Changed", &UIWidgetSample::OnMusic_Changed)
                                  .Handler("OnVolume_Changed", &UIWidgetSample::OnVolume_Changed)
                                  .Handler("OnCode_Submitted", &UIWidgetSample::OnCode_Submitted)
                                  .Handler("OnHero_Selected", &UIWidgetSample::OnHero_Selected);
    return table;
}

void UIWidgetSample::Awake() {
    // Writes the starting count of 0, so the label doesn't wait for a first tap.
    ShowClicks();
    if (gridCards) gridCards->SetItemCount(GridItems);
    if (loopRecords) loopRecords->SetTotalCount(LoopItems);
    if (carouselHeroes) carouselHeroes->SetItemCount(CarouselItems);
}

void UIWidgetSample::ShowClicks() {
    if (txClicks) txClicks->SetText(fmt::format("点击次数：{}", mClicks));
}

void UIWidgetSample::OnBtnStart_Clicked() {
    ++mClicks;
    ShowClicks();
}

void UIWidgetSample::OnBtnChoose_Clicked() {
    // Both buttons raise the same counter; two taps on one and one on the other show 3.
    ++mClicks;
    ShowClicks();
}

void UIWidgetSample::OnMusic_Changed(bool on) {
    // The toggle, the code field and the carousel share this label, so the latest of them replaces
    // the text before it.
    if (txStatus) txStatus->SetText(on ? "音乐：开" : "音乐：关");
}

void UIWidgetSample::OnVolume_Changed(float value) {
    // The cast drops the fraction: 59.9 shows as 59.
    if (txVolume) txVolume->SetText(fmt::format("{}", int(value)));
}

void UIWidgetSample::OnCode_Submitted(std::string code) {
    if (txStatus) txStatus->SetText(fmt::format("兑换码：{}", code));
}

void UIWidgetSample::OnHero_Selected(int index) {
    // Indexes start at zero but players count from one, so index 0 reads as hero 1.
    if (txStatus) txStatus->SetText(fmt::format("英雄 {}", index + 1));
}

const eng::BindTable<UISampleCell>& UISampleCell::Bindings() {
    static const auto table = eng::BindTable<UISampleCell>().Field("txName", &UISampleCell::txName);
    return table;
}

// Sets the whole text from the item's index, so a cell given another item keeps nothing of the
// last one.
void UISampleCell::UpdateContent(const eng::ListItem& item) {
    if (txName) txName->SetText(fmt::format("第{}项", item.Index + 1));
}

void RegisterWidgetSampleScripts(eng::ScriptRegistry& scripts) {
    // The string is the script name templates look the class up by; it must be registered before a
    // template using it is built.
    scripts.Add<UIWidgetSample>("UIWidgetSample");
    scripts.Add<UISampleCell>("UISampleCell");
}

}  // namespace ui
