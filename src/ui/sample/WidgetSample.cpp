/*
 * Assembles a demonstration window in code, without a template. Small helpers stack on one
 * another: AddBox makes a sized node, AddPlate paints a picture to that size, and AddText,
 * AddButton and AddToggle combine them into finished widgets. BuildWidgetSample then lays the sky,
 * the dimmer and the panel, fills the panel from top to bottom, and keeps pointers to the widgets
 * in the record it returns. The listeners write through a plain pointer to that record, so the
 * caller must keep it for as long as the widgets can fire.
 */
#include "ui/sample/WidgetSample.h"

#include "engine/widgets/CanvasGroup.h"
#include "ui/sample/SamplePictures.h"

#include <fmt/format.h>

namespace ui {
namespace {

using eng::Color;
using eng::Node;
using eng::RectTransform;
using eng::Vec2;
namespace pal = palette;

constexpr float PanelWidth = 980;
constexpr float PanelHeight = 1600;
constexpr float BodyText = 38;
constexpr float LabelText = 40;

// The values run top, bottom, border, border width, radius and gloss. Where the last is left out,
// as here, the default of 0.18 applies.
const PlateStyle BlueButton{pal::BlueLight, pal::BlueDark, pal::Gold, 5, 28};
// Darker above than below and without gloss, the reverse of the raised plate, so the face seems
// pushed in.
const PlateStyle BlueButtonPressed{pal::BlueDark, Color{0.2f, 0.38f, 0.78f, 1}, pal::GoldPale, 5, 28, 0.0f};
const PlateStyle BrownButton{pal::BrownLight, pal::BrownDark, pal::Gold, 5, 28};
const PlateStyle StonePanel{pal::StoneLight, pal::StoneDark, pal::Gold, 6, 36, 0.08f};
const PlateStyle StoneField{pal::StoneDark, Color{0.12f, 0.11f, 0.18f, 1}, Color{0.55f, 0.5f, 0.62f, 1}, 3, 20, 0.0f};
const PlateStyle RedBanner{pal::RedLight, pal::RedDark, pal::GoldPale, 5, 18};
// The radius of 22 suits the 52-high bars; on the 30-high slider track PaintPlate caps it at 15.
const PlateStyle BarBack{Color{0.1f, 0.09f, 0.14f, 1}, Color{0.16f, 0.15f, 0.22f, 1}, Color{0.02f, 0.02f, 0.05f, 1}, 3, 22, 0.0f};
const PlateStyle HpFill{Color{0.95f, 0.38f, 0.36f, 1}, Color{0.7f, 0.16f, 0.18f, 1}, Color{0.4f, 0.08f, 0.1f, 1}, 2, 20, 0.25f};
const PlateStyle ShieldFill{Color{0.45f, 0.7f, 0.98f, 1}, Color{0.2f, 0.42f, 0.82f, 1}, Color{0.1f, 0.2f, 0.45f, 1}, 2, 20, 0.25f};
const PlateStyle Parchment{pal::Parchment, Color{0.9f, 0.85f, 0.74f, 1}, Color{0.6f, 0.5f, 0.36f, 1}, 3, 16, 0.0f};
// Serves both as the lit switch track and as the slider's fill.
const PlateStyle SwitchOn{Color{0.95f, 0.8f, 0.4f, 1}, Color{0.75f, 0.55f, 0.2f, 1}, pal::GoldPale, 3, 40, 0.2f};
const PlateStyle SwitchOff{Color{0.3f, 0.29f, 0.36f, 1}, Color{0.2f, 0.19f, 0.26f, 1}, Color{0.5f, 0.48f, 0.56f, 1}, 3, 40, 0.1f};

// Anchors are left at their defaults, so `at` is an offset within the parent, and moving a parent
// moves all that was built on it.
Node& AddBox(Node& parent, const char* name, Vec2 size, Vec2 at) {
    Node& node = parent.AddChild(name);
    auto& rect = node.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return node;
}

// Takes a shared picture, so one pixmap can serve several nodes, as the two gems do. The key names
// the picture: wherever this file repeats a key, the picture behind it has the same size and
// colours. A new size or style needs a key of its own.
eng::Image& AddPicture(Node& node, std::shared_ptr<eng::Pixmap> picture, const std::string& key) {
    auto& image = node.AddComponent<eng::Image>();
    image.SetPicture(std::move(picture), key);
    return image;
}

eng::Image& AddPlate(Node& node, const PlateStyle& style, const std::string& key) {
    // The node must already have its RectTransform and final size, because the plate is painted to
    // these pixels. Fractions are dropped, so a width of 380.7 paints 380.
    const Vec2 size = RectTransform::Of(node)->Size();
    return AddPicture(node, PaintPlate(int(size.x), int(size.y), style), key);
}

// `box` is the area the text is aligned in, not the size of its letters; `size` is the font size.
eng::Text& AddText(Node& parent, const char* name, std::string text, float size, Color color, Vec2 box, Vec2 at,
                   eng::HAlign align = eng::HAlign::Center) {
    Node& node = AddBox(parent, name, box, at);
    auto& label = node.AddComponent<eng::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(align, eng::VAlign::Middle);
    return label;
}

// The node's name is also part of the picture keys, so two buttons with different looks must not
// share a name.
eng::Button& AddButton(Node& parent, const char* name, const char* label, const PlateStyle& style, Vec2 size, Vec2 at) {
    Node& node = AddBox(parent, name, size, at);
    // The raised plate doubles as the button's target graphic, so it has to exist before the
    // button is set up.
    auto& face = AddPlate(node, style, std::string("sample/") + name);
    auto& button = node.AddComponent<eng::Button>();
    button.SetTargetGraphic(&face);
    // Pressed: a sunken plate with its light from below, a darker tint and the label lowered.
    Node& sunken = AddBox(node, "Pressed", size, {0, 0});
    // Hidden at first; the button is given this node as its pressed overlay just below.
    sunken.SetActive(false);
    AddPlate(sunken, BlueButtonPressed, std::string("sample/") + name + "/pressed").SetColor({0.85f, 0.85f, 0.9f, 1});
    button.SetPressedOverlay(&sunken);
    // The label box is 40 narrower and 20 lower than the button, which keeps the text off the
    // border: a 380 x 120 button leaves 340 x 100.
    AddText(node, "Label", label, LabelText + 4, pal::White, {size.x - 40, size.y - 20}, {0, 0})
        .SetOutline({0.08f, 0.1f, 0.25f, 1}, 2);
    return button;
}

// Builds both looks of the switch in full, each with its own plate and knob, and lets the toggle
// choose between them, so nothing is repainted when it flips.
eng::Toggle& AddToggle(Node& parent, const char* name, const char* label, bool on, Vec2 at) {
    Node& node = AddBox(parent, name, {400, 110}, at);
    AddText(node, "Label", label, LabelText, pal::GoldPale, {180, 100}, {-100, 0}, eng::HAlign::Left);
    // The row is 400 wide. The label covers -190 to -10 and the track 25 to 195, so they stay
    // apart and inside the row.
    Node& track = AddBox(node, "Track", {170, 96}, {110, 0});
    auto& toggle = node.AddComponent<eng::Toggle>();
    Node& onLook = AddBox(track, "On", {170, 96}, {0, 0});
    AddPlate(onLook, SwitchOn, "sample/switch-on");
    // An 84-wide knob moved 38 to the side ends at 80, which leaves 5 units to the track's edge at
    // 85. The off look mirrors it with -38.
    AddPicture(AddBox(onLook, "Knob", {84, 84}, {38, 0}), PaintGlowDisc(84, pal::White, pal::GoldPale), "sample/knob");
    Node& offLook = AddBox(track, "Off", {170, 96}, {0, 0});
    auto& offPlate = AddPlate(offLook, SwitchOff, "sample/switch-off");
    AddPicture(AddBox(offLook, "Knob", {84, 84}, {-38, 0}), PaintGlowDisc(84, Color{0.7f, 0.68f, 0.75f, 1}, Color{0.3f, 0.3f, 0.4f, 1}),
               "sample/knob-off");
    // The whole row is the touch target; an invisible image makes it catch the pointer.
    node.AddComponent<eng::Image>();
    toggle.SetTargetGraphic(&offPlate);
    toggle.SetIsOn(on, false);
    toggle.SetLooks(&onLook, &offLook);
    return toggle;
}

}  // namespace

// Each call adds a new backdrop and a new window to the canvas; nothing is looked up or reused.
// The caller owns only the record, while the nodes belong to the canvas layers they were added to.
std::unique_ptr<WidgetSample> BuildWidgetSample(eng::UICanvas& canvas) {
    auto sample = std::make_unique<WidgetSample>();
    const Vec2 canvasSize = canvas.Size();

    // Main layer: the night sky behind the window.
    Node& sky = canvas.Layer(eng::UILayer::Main).AddChild("SampleBackdrop");
    sky.AddComponent<RectTransform>().Stretch();
    // The colour changes only from top to bottom, so a strip 8 pixels wide is enough to stretch
    // over the screen.
    AddPicture(sky, PaintGradient(8, 256, Color{0.11f, 0.1f, 0.26f, 1}, pal::NightDeep), "sample/sky");
    AddPicture(AddBox(sky, "Moon", {260, 260}, {330, 720}), PaintGlowDisc(260, Color{0.98f, 0.93f, 0.78f, 1}, Color{0.9f, 0.8f, 0.5f, 1}),
               "sample/moon");

    // Pop layer: a dimmer that swallows taps, and the window.
    Node& window = canvas.Layer(eng::UILayer::Pop).AddChild("WidgetSample");
    window.AddComponent<RectTransform>().Stretch();
    sample->Window = &window;
    Node& dimmer = window.AddChild("Dimmer");
    dimmer.AddComponent<RectTransform>().Stretch();
    // A plain image without a picture: only its colour and its 0.45 alpha darken what lies behind.
    auto& dim = dimmer.AddComponent<eng::Image>();
    dim.SetPlain();
    dim.SetColor({0, 0, 0.02f, 0.45f});

    Node& panel = AddBox(window, "Panel", {PanelWidth, PanelHeight}, {0, -20});
    AddPlate(panel, StonePanel, "sample/panel");
    (void)canvasSize;

    Node& banner = AddBox(panel, "Banner", {620, 120}, {0, 700});
    AddPlate(banner, RedBanner, "sample/banner");
    AddText(banner, "Title", "控件样例", 56, pal::GoldPale, {560, 100}, {0, 0}).SetOutline({0.3f, 0.05f, 0.08f, 1}, 3);

    sample->Start = &AddButton(panel, "Start", "开始冒险", BlueButton, {380, 120}, {-220, 530});
    sample->Second = &AddButton(panel, "Choose", "选择", BlueButton, {380, 120}, {220, 530});
    sample->SoldOut = &AddButton(panel, "SoldOut", "已售罄", BrownButton, {380, 110}, {-220, 385});
    // This button gets no click listener either, so it never adds to the count.
    sample->SoldOut->SetInteractable(false);
    // Starts with the text the listener would write for a count of 0.
    sample->Clicks = &AddText(panel, "Clicks", "点击次数：0", BodyText, pal::Parchment, {400, 96}, {220, 385});
    // The record lives on the heap, so this pointer stays right when the unique_ptr is returned to
    // the caller.
    WidgetSample* raw = sample.get();
    // One listener for Start, Choose and the hidden hotspot, so their taps add up in a single
    // count.
    auto countClick = [raw] {
        ++raw->ClickCount;
        raw->Clicks->SetText(fmt::format("点击次数：{}", raw->ClickCount));
    };
    sample->Start->AddClickListener(countClick);
    sample->Second->AddClickListener(countClick);

    sample->Music = &AddToggle(panel, "Music", "音乐", true, {-220, 250});
    sample->Sound = &AddToggle(panel, "Sound", "音效", false, {220, 250});

    AddText(panel, "VolumeName", "音量", LabelText, pal::GoldPale, {120, 96}, {-390, 110});
    // The strip is 100 high though the visible bar is 30, which gives a finger more room.
    Node& slider = AddBox(panel, "Volume", {560, 100}, {20, 110});
    slider.AddComponent<eng::Image>();  // the whole strip takes the pointer
    AddPlate(AddBox(slider, "Track", {560, 30}, {0, 0}), BarBack, "sample/slider-track");
    auto& sliderFill = AddPlate(AddBox(slider, "Fill", {560, 30}, {0, 0}), SwitchOn, "sample/slider-fill");
    Node& handle = AddBox(slider, "Handle", {96, 96}, {0, 0});
    AddPicture(handle, PaintGlowDisc(96, pal::GoldPale, pal::Gold), "sample/slider-handle");
    sample->Volume = &slider.AddComponent<eng::Slider>();
    sample->Volume->SetTargetGraphic(&sliderFill);
    // The range comes before the value, so the 60 set below already lies inside it.
    sample->Volume->SetRange(0, 100);
    sample->Volume->SetFill(&sliderFill);
    sample->Volume->SetHandle(&handle);
    // The text is written as 60 by hand to match the starting value, so the label is right even
    // before a change is reported.
    sample->VolumeLabel = &AddText(panel, "VolumeValue", "60", BodyText, pal::Parchment, {110, 96}, {380, 110});
    // Whole numbers only: 72.8 is shown as 72.
    sample->Volume->AddChangeListener([raw](float value) { raw->VolumeLabel->SetText(fmt::format("{}", int(value))); });
    sample->Volume->SetValue(60);

    Node& field = AddBox(panel, "Code", {780, 110}, {0, -40});
    auto& fieldFace = AddPlate(field, StoneField, "sample/field");
    // The value and the placeholder share one box and alignment, so typed text begins where the
    // hint stood.
    auto& value = AddText(field, "Value", "", BodyText, pal::Parchment, {720, 96}, {0, 0}, eng::HAlign::Left);
    auto& placeholder = AddText(field, "Placeholder", "输入兑换码", BodyText, Color{0.6f, 0.58f, 0.66f, 1}, {720, 96}, {0, 0},
                                eng::HAlign::Left);
    sample->Code = &field.AddComponent<eng::TextInput>();
    sample->Code->SetTargetGraphic(&fieldFace);
    sample->Code->SetLabels(&value, &placeholder);
    sample->Code->SetMaxLength(16);

    AddText(panel, "HpName", "生命", LabelText, pal::GoldPale, {120, 96}, {-390, -180});
    Node& hp = AddBox(panel, "Hp", {600, 52}, {20, -180});
    AddPlate(hp, BarBack, "sample/bar-back");
    sample->HpBar = &AddPlate(AddBox(hp, "Fill", {600, 52}, {0, 0}), HpFill, "sample/bar-hp");
    sample->HpBar->SetFill(eng::FillOrigin::Left);
    // 62 of 80 is 0.775, so about 465 of the 600 units are filled. The numbers on the bar are
    // separate text and must be changed along with it.
    sample->HpBar->SetFillAmount(62.0f / 80.0f);
    AddText(hp, "Value", "62/80", 32, pal::White, {300, 52}, {0, 0}).SetOutline({0.2f, 0.02f, 0.04f, 1}, 2);

    AddText(panel, "ShieldName", "护盾", LabelText, pal::GoldPale, {120, 96}, {-390, -290});
    Node& shield = AddBox(panel, "Shield", {600, 52}, {20, -290});
    AddPlate(shield, BarBack, "sample/bar-back");
    sample->ShieldBar = &AddPlate(AddBox(shield, "Fill", {600, 52}, {0, 0}), ShieldFill, "sample/bar-shield");
    // Fills from the opposite side to the health bar, so that both directions can be seen.
    sample->ShieldBar->SetFill(eng::FillOrigin::Right);
    sample->ShieldBar->SetFillAmount(0.35f);
    AddText(shield, "Value", "从右填充 35%", 30, pal::White, {400, 52}, {0, 0}).SetOutline({0.02f, 0.08f, 0.2f, 1}, 2);

    // Painted once and used twice; the grey copy differs only by the flag on its image, not by its
    // pixels.
    const auto gem = PaintGlowDisc(128, Color{0.35f, 0.85f, 0.95f, 1}, Color{0.3f, 0.5f, 0.95f, 1});
    AddPicture(AddBox(panel, "Gem", {128, 128}, {-300, -440}), gem, "sample/gem");
    AddText(panel, "GemName", "原色", BodyText, pal::Parchment, {120, 60}, {-180, -440});
    AddPicture(AddBox(panel, "GemGrey", {128, 128}, {0, -440}), gem, "sample/gem").SetGreyed(true);
    AddText(panel, "GreyName", "置灰", BodyText, pal::Parchment, {120, 60}, {120, -440});
    // An invisible hit target over both gems: it counts taps like the buttons do.
    Node& hotspot = AddBox(panel, "Hotspot", {460, 150}, {-150, -440});
    // The area reaches from -380 to 80, while the gems cover -364 to -236 and -64 to 64, so both
    // lie inside it along with the gap between them.
    hotspot.AddComponent<eng::Image>();
    hotspot.AddComponent<eng::Button>().AddClickListener(countClick);
    AddText(panel, "HotspotName", "隐形热区", 30, Color{0.7f, 0.68f, 0.78f, 1}, {160, 60}, {300, -440});

    Node& desc = AddBox(panel, "Description", {560, 230}, {-180, -640});
    AddPlate(desc, Parchment, "sample/parchment");
    // The text box is 20 units narrower than the parchment on either side and 15 at top and
    // bottom.
    sample->Description = &AddText(desc, "Text",
                                   "造成6点伤害，给予3层中毒。若目标已经中毒，改为造成12点伤害，并抽一张牌。",
                                   34, pal::Ink, {520, 200}, {0, 0});
    Node& small = AddBox(panel, "Small", {320, 110}, {300, -640});
    AddPlate(small, Parchment, "sample/parchment-small");
    sample->Shrunk = &AddText(small, "Text", "横扫之势：消除整行方块", 44, pal::Ink, {290, 90}, {0, 0});
    // Eleven full-width characters at size 44 need about 484 units, but the box has 290. With
    // wrapping off they can't go to a second line, which leaves shrinking, down to 28 at the
    // least.
    sample->Shrunk->SetWrap(false);
    sample->Shrunk->SetMinFontSize(28);
    return sample;
}

}  // namespace ui
