/*
 * Feeds XML templates to the template system, builds them under a canvas layer and checks the
 * widgets, bound members and event handlers that come out. BuildWindow wraps a piece of XML in a
 * Window whose script is WidgetWindow; the build fills that component's pointers and connects its
 * handlers, which log their events to one list in order. Pointer input goes in through Send, one
 * engine frame per event. The tests cover attributes, load errors, dragging and a sample window
 * built from its own template.
 */
#include "engine/templates/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Carousel.h"
#include "engine/widgets/VirtualList.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/DragEvents.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/UICanvas.h"
#include "support/HeadlessEngine.h"
#include "ui/sample/UIWidgetSample.h"

#include <string>
#include <vector>

namespace {

using eng::Node;
using eng::Templates;
using eng::Vec2;

// The script component behind the test templates. Its pointers stay null until a bind= attribute
// names them, so a test may use just those that its own XML binds.
struct WidgetWindow final : eng::Component {
    eng::Image* image = nullptr;
    eng::Text* label = nullptr;
    eng::Button* button = nullptr;
    eng::Toggle* toggle = nullptr;
    eng::Slider* slider = nullptr;
    eng::TextInput* input = nullptr;
    eng::DragEvents* drag = nullptr;
    // Handlers append here in call order, so one comparison checks which events fired, with what
    // values, and that no others did.
    std::vector<std::string> calls;

    void OnClick() { calls.push_back("click"); }
    void OnToggle(bool on) { calls.push_back(on ? "on" : "off"); }
    void OnSlide(float value) { calls.push_back("slide " + std::to_string(int(value))); }
    void OnSubmit(std::string text) { calls.push_back("submit " + text); }
    // Its int parameter does not fit the string that submit gives, which the load error test
    // relies on.
    void OnCount(int) {}
    void OnBegin(Vec2 world) { calls.push_back("begin " + Where(world)); }
    void OnDrag(Vec2 world) { calls.push_back("drag " + Where(world)); }
    void OnEnd(Vec2 world) { calls.push_back("end " + Where(world)); }
    void OnTap() { calls.push_back("tap"); }
    // Scales world units by 100 and cuts toward zero: (0, 1.5) prints as "0,150", while 1.499
    // would print as 149.
    static std::string Where(Vec2 world) { return std::to_string(int(world.x * 100)) + "," + std::to_string(int(world.y * 100)); }

    static const eng::BindTable<WidgetWindow>& Bindings() {
        // Built once on first use and kept, so the returned reference stays valid. The strings are
        // what templates write in bind= and in event attributes, so renaming one breaks the XML
        // that uses it.
        static const auto table = eng::BindTable<WidgetWindow>()
                                      .Field("image", &WidgetWindow::image)
                                      .Field("label", &WidgetWindow::label)
                                      .Field("button", &WidgetWindow::button)
                                      .Field("toggle", &WidgetWindow::toggle)
                                      .Field("slider", &WidgetWindow::slider)
                                      .Field("input", &WidgetWindow::input)
                                      .Field("drag", &WidgetWindow::drag)
                                      .Handler("OnClick", &WidgetWindow::OnClick)
                                      .Handler("OnToggle", &WidgetWindow::OnToggle)
                                      .Handler("OnSlide", &WidgetWindow::OnSlide)
                                      .Handler("OnSubmit", &WidgetWindow::OnSubmit)
                                      .Handler("OnCount", &WidgetWindow::OnCount)
                                      .Handler("OnBegin", &WidgetWindow::OnBegin)
                                      .Handler("OnDrag", &WidgetWindow::OnDrag)
                                      .Handler("OnEnd", &WidgetWindow::OnEnd)
                                      .Handler("OnTap", &WidgetWindow::OnTap);
        return table;
    }
};

class WidgetTemplateTest : public testing_support::HeadlessEngineTest {
protected:
    // The base SetUp brings up the engine, so it runs before the canvas is installed. The script
    // has to be registered before a template that names it is built. The resolver turns
    // language="200" into "文本200".
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        canvas = &eng::UICanvas::Install();
        Templates::Instance().Scripts().Add<WidgetWindow>("WidgetWindow");
        Templates::Instance().SetTextResolver([](int id) { return "文本" + std::to_string(id); });
    }

    // Returns null when the text fails to load, leaving the reasons for TakeErrors. The fixed name
    // "Widgets" is what error messages show as Widgets.xml.
    Node* Build(const std::string& xml) {
        if (!Templates::Instance().AddText("Widgets", xml)) return nullptr;
        return Templates::Instance().Build("Widgets", canvas->Layer(eng::UILayer::Pop));
    }
    WidgetWindow* BuildWindow(const std::string& body) {
        Node* root = Build("<Window script=\"WidgetWindow\">\n" + body + "\n</Window>");
        return root ? root->GetComponent<WidgetWindow>() : nullptr;
    }

    /// Window pixels of a canvas point given with y up from the centre.
    static Vec2 At(Vec2 fromCentre) { return {540 + fromCentre.x, 960 - fromCentre.y}; }
    // Converts to window pixels with y down, then steps one frame so that the event is processed
    // before the next is sent. For example, (-50, 60) goes in as pixel (490, 900).
    void Send(eng::PointerEvent::Kind kind, Vec2 fromCentre) {
        headless->Inject(eng::PointerEvent{kind, 0, 1, At(fromCentre)});
        engine->Step();
    }

    eng::UICanvas* canvas = nullptr;
};

TEST_F(WidgetTemplateTest, EachElementAppliesItsAttributes) {
    WidgetWindow* window = BuildWindow(R"(
  <Image bind="image" size="200 50" sprite="Common/bar" color="#ff000080" fill="right" fillAmount="0.25" grey="true" raycast="false"/>
  <Text bind="label" size="400 100" language="200" fontSize="44" minFontSize="30" color="#f2d48a" align="top-left"
        wrap="false" shrink="false" outlineColor="#000000" outlineWidth="3"/>
  <Button bind="button" size="300 110" plain="true" click="OnClick" interactable="false" sound="Cash" pressedTint="#808080"
          pressedSprite="Common/btn_down">
    <Image name="Pressed" anchor="stretch" plain="true"/>
  </Button>
  <Toggle bind="toggle" size="200 100" on="true" change="OnToggle">
    <Panel name="On"/> <Panel name="Off"/>
  </Toggle>
  <Slider bind="slider" size="500 100" min="10" max="110" value="35" change="OnSlide">
    <Image name="Fill" plain="true"/> <Panel name="Knob"/>
  </Slider>
  <Input bind="input" size="600 110" maxLength="4" submit="OnSubmit" valuePart="Shown">
    <Text name="Shown"/> <Text name="Placeholder" text="输入"/>
  </Input>
  <Panel name="faded" alpha="0.3" raycasts="false" groupInteractable="false" clip="true"/>
  <Dimmer name="dim"/>
  <Hit name="hit" click="OnClick"/>)");
    // The streamed TakeErrors runs only if the assertion fails, so on success the errors are still
    // there for the check at the end of the test.
    ASSERT_NE(window, nullptr) << ::testing::PrintToString(TakeErrors());
    Node& root = window->GetNode();

    const eng::Image& image = *window->image;
    EXPECT_EQ(image.Sprite().Path(), "Common/bar");
    // The last two hex digits are alpha: 80 is 128, hence 128 / 255. A colour without them, like
    // #808080 for the pressed tint, is opaque.
    EXPECT_EQ(image.GetColor(), (eng::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(image.Fill(), eng::FillOrigin::Right);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.25f);
    EXPECT_TRUE(image.Greyed());
    EXPECT_FALSE(image.RaycastTarget());

    const eng::Text& label = *window->label;
    EXPECT_EQ(label.GetText(), "文本200");
    EXPECT_EQ(label.FontSize(), 44);
    EXPECT_EQ(label.MinFontSize(), 30);
    EXPECT_EQ(label.HorizontalAlign(), eng::HAlign::Left);
    EXPECT_EQ(label.VerticalAlign(), eng::VAlign::Top);
    EXPECT_FALSE(label.Wrap());
    EXPECT_FALSE(label.ShrinkToFit());
    // The template gives the label no raycast attribute, so this checks the default for text.
    EXPECT_FALSE(label.RaycastTarget());

    eng::Button& button = *window->button;
    EXPECT_FALSE(button.Interactable());
    EXPECT_EQ(button.SoundName(), "Cash");
    EXPECT_EQ(button.TargetGraphic(), button.GetNode().GetComponent<eng::Image>());
    EXPECT_EQ(button.StateLooks().Pressed, (eng::Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
    EXPECT_FALSE(button.GetNode().Find("Pressed")->ActiveSelf());  // shown only while pressed
    button.SetInteractable(true);
    button.Press();

    eng::Toggle& toggle = *window->toggle;
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(toggle.GetNode().Find("On")->ActiveSelf());
    EXPECT_FALSE(toggle.GetNode().Find("Off")->ActiveSelf());
    toggle.SetIsOn(false);

    eng::Slider& slider = *window->slider;
    EXPECT_EQ(slider.MinValue(), 10);
    EXPECT_EQ(slider.MaxValue(), 110);
    EXPECT_EQ(slider.Value(), 35);
    // The fill follows the value's place in its range, (35 - 10) / (110 - 10) = 0.25, and the
    // build has already set it before any SetValue call.
    EXPECT_FLOAT_EQ(slider.GetNode().Find("Fill")->GetComponent<eng::Image>()->FillAmount(), 0.25f);
    slider.SetValue(60);

    eng::TextInput& input = *window->input;
    EXPECT_EQ(input.MaxLength(), 4u);
    // Five characters of three UTF-8 bytes each are cut to four, so maxLength counts characters
    // and not bytes. Setting the value from code logs no submit.
    input.SetValue("一二三四五");
    EXPECT_EQ(input.Value(), "一二三四");
    EXPECT_EQ(input.GetNode().Find("Shown")->GetComponent<eng::Text>()->GetText(), "一二三四");

    // The alpha and the two group flags give the panel a CanvasGroup, and clip="true" gives it a
    // RectMask.
    const auto* group = root.Find("faded")->GetComponent<eng::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.3f);
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_FALSE(group->Interactable());
    EXPECT_NE(root.Find("faded")->GetComponent<eng::RectMask>(), nullptr);

    EXPECT_EQ(eng::RectTransform::Of(*root.Find("dim"))->Size(), canvas->Size());
    EXPECT_TRUE(root.Find("dim")->GetComponent<eng::Image>()->HasPicture());
    // A Hit element has an image without a picture, yet its button still responds to Press below.
    EXPECT_FALSE(root.Find("hit")->GetComponent<eng::Image>()->HasPicture());
    root.Find("hit")->GetComponent<eng::Button>()->Press();

    // These entries come from the Press and Set calls above. Building with on="true" and
    // value="35" logs nothing, so initial values do not raise change events.
    EXPECT_EQ(window->calls, (std::vector<std::string>{"click", "off", "slide 60", "click"}));
    const auto errors = TakeErrors();
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

TEST_F(WidgetTemplateTest, BadValuesAreLoadErrorsWithFileAndLine) {
    struct Case {
        std::string element;
        // Part of the expected text, searched for in the first error, so the words around it are
        // free to change.
        std::string message;
    };
    // In the Drag row the error names OnToggle and not OnTap: a handler without parameters is
    // accepted for an event that gives a position, while one that takes a bool is not. In the
    // toggle row OnSlide fails because it wants a float.
    const Case cases[] = {
        {R"(<Image sprit="Common/x"/>)", "<Image> has no attribute 'sprit'"},
        {R"(<Image sprite="nameonly"/>)", "sprite 'nameonly' is not Atlas/name"},
        {R"(<Image sprite="A/b" plain="true"/>)", "a sprite or is plain, not both"},
        {R"(<Image fill="up"/>)", "fill 'up' is not none, left or right"},
        {R"(<Image fillAmount="1.5"/>)", "fillAmount must lie between 0 and 1"},
        {R"(<Image color="red"/>)", "color=\"red\" is not a colour"},
        {R"(<Text text="a" language="3"/>)", "text= or language=, not both"},
        {R"(<Text language="two"/>)", "language=\"two\" is not a whole number"},
        {R"(<Text align="middle-ish"/>)", "align 'middle-ish' is not one of"},
        {R"(<Text fontSize="0"/>)", "fontSize must be above 0"},
        {R"(<Text wrap="maybe"/>)", "wrap=\"maybe\" is not true or false"},
        {R"(<Button click="OnMissing"/>)", "handler 'OnMissing' of WidgetWindow does not bind"},
        {R"(<Button pressedPart="Down"/>)", "pressedPart=\"Down\" names no node below"},
        {R"(<Toggle change="OnSlide"/>)", "it takes a float and the event gives a bool"},
        {R"(<Slider min="5" max="1"/>)", "min is above max"},
        {R"(<Slider min="0" max="1" value="2"/>)", "value lies outside min to max"},
        {R"(<Slider fillPart="Bar"><Panel name="Bar"/></Slider>)", "fillPart 'Bar' has no image"},
        {R"(<Input maxLength="0"/>)", "maxLength must be at least 1"},
        {R"(<Input submit="OnCount"/>)", "it takes an int and the event gives a string"},
        {R"(<Drag begin="OnTap" drag="OnToggle"/>)", "handler 'OnToggle' of WidgetWindow does not bind"},
        {R"(<Panel alpha="half"/>)", "alpha=\"half\" is not a number"},
        {R"(<Dimmer colour="#000000"/>)", "<Dimmer> has no attribute 'colour'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        EXPECT_EQ(BuildWindow("  " + c.element), nullptr);
        // Taken on each pass, so that the first error belongs to this row. The assertion that
        // follows must stop the test on an empty list, as front() would then be undefined.
        auto errors = TakeErrors();
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find("Assets/Templates/Widgets.xml:2: "), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
    }
    // Checked after all the rows: a failed build must leave no half-built nodes in the layer.
    EXPECT_EQ(canvas->Layer(eng::UILayer::Pop).ChildCount(), 0u);
}

TEST_F(WidgetTemplateTest, ADragElementReportsDragsInWorldUnitsAndTapsWithoutThem) {
    WidgetWindow* window = BuildWindow(R"(  <Drag bind="drag" size="200 200" begin="OnBegin" drag="OnDrag" end="OnEnd" tap="OnTap"/>)");
    ASSERT_NE(window, nullptr) << ::testing::PrintToString(TakeErrors());
    using Kind = eng::PointerEvent::Kind;
    // Derived from the element's own constant, so the small move stays a tap if the threshold
    // changes.
    const float under = eng::DragEvents::Threshold - 2;

    Send(Kind::Down, {0, 0});
    Send(Kind::Move, {under, 0});  // within the threshold: still a tap
    Send(Kind::Up, {under, 0});
    EXPECT_EQ(window->calls, (std::vector<std::string>{"tap"}));

    window->calls.clear();
    Send(Kind::Down, {0, 0});
    Send(Kind::Move, {0, 150});
    EXPECT_TRUE(window->drag->IsDragging());
    Send(Kind::Move, {300, 400});  // off the element: the drag stays with it
    Send(Kind::Up, {300, 400});
    // The first move is past the threshold and raises both begin and drag, each with the current
    // point and not the press point. The release gives end and no tap. 150 canvas pixels are 1.5
    // world units, which Where prints as 150.
    EXPECT_EQ(window->calls, (std::vector<std::string>{"begin 0,150", "drag 0,150", "drag 300,400", "end 300,400"}));
    EXPECT_FALSE(window->drag->IsDragging());

    // The screen position is the window's pixel under the pointer.
    std::vector<eng::DragPoint> points;
    // Listens from code instead of through a template handler. The lambda keeps a reference to
    // points, so points must outlive the gesture, which must add exactly one entry.
    window->drag->Began = [&](const eng::DragPoint& point) { points.push_back(point); };
    Send(Kind::Down, {0, 0});
    Send(Kind::Move, {-50, 60});
    Send(Kind::Up, {-50, 60});
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0].Screen.x, At({-50, 60}).x, 0.01f);
    EXPECT_NEAR(points[0].Screen.y, At({-50, 60}).y, 0.01f);
    // Canvas coordinates run from the centre with y up, so they equal what was sent, while Screen
    // gives pixel (490, 900) for the same point.
    EXPECT_NEAR(points[0].Canvas.x, -50, 0.01f);
    EXPECT_NEAR(points[0].Canvas.y, 60, 0.01f);
}

TEST_F(WidgetTemplateTest, TheSampleWindowBuildsFromItsFileWithEveryWidgetKind) {
    // The sample template names its scripts, so they must be registered before it is instantiated.
    ui::RegisterWidgetSampleScripts(Templates::Instance().Scripts());
    Node* root = nullptr;
    // A separate flag tells a callback that hands over null from one that has not come yet. The
    // callback writes to these locals by reference, so the test waits for it before going on.
    bool done = false;
    Templates::Instantiate("Sample", canvas->Layer(eng::UILayer::Pop), [&](Node* built) {
        root = built;
        done = true;
    });
    ASSERT_TRUE(engine->RunUntil([&] { return done; }, 30));
    ASSERT_NE(root, nullptr) << ::testing::PrintToString(TakeErrors());
    EXPECT_TRUE(TakeErrors().empty());
    engine->Step();

    auto& sample = *root->GetComponent<ui::UIWidgetSample>();
    ASSERT_NE(sample.txClicks, nullptr);
    EXPECT_EQ(sample.txClicks->GetText(), "点击次数：0");
    ASSERT_NE(sample.gridCards, nullptr);
    EXPECT_GT(sample.gridCards->VisibleCells().size(), 0u);
    EXPECT_GT(sample.loopRecords->VisibleCells().size(), 0u);
    EXPECT_GT(sample.carouselHeroes->VisibleCells().size(), 0u);

    // Press the first button: its lowered face shows while held, and the tap reaches the window.
    Node& start = *root->Find("Panel/Buttons/Start");
    // World position times pixels per unit gives canvas pixels from the centre, the form Send
    // takes, so the press follows the button if the template moves it.
    const Vec2 fromCentre = start.Position().XY() * eng::CanvasPixelsPerUnit;
    auto& button = *start.GetComponent<eng::Button>();
    Send(eng::PointerEvent::Kind::Down, fromCentre);
    button.RefreshLook();  // what drawing a frame does; this canvas has no renderer
    EXPECT_TRUE(button.IsPressed());
    EXPECT_TRUE(start.Find("Pressed")->ActiveSelf());
    Send(eng::PointerEvent::Kind::Up, fromCentre);
    // The Pressed child changes when the look is refreshed, so the release needs its own call
    // before the child is checked.
    button.RefreshLook();
    EXPECT_FALSE(start.Find("Pressed")->ActiveSelf());
    // The counter and its label must both go from 0 to 1, which shows that the tap reached the
    // window and that the window updated its text.
    EXPECT_EQ(sample.Clicks(), 1);
    EXPECT_EQ(sample.txClicks->GetText(), "点击次数：1");
}

}  // namespace
