/*
 * Drives the canvas input router with injected pointer, text and key events and checks which node
 * or world collider answers, and in what order. The fixture installs a canvas on the headless
 * engine, Target builds nodes whose Recorder writes into the shared log, and Send injects one
 * event and steps the engine so that it is handled before the next line runs. Positions are canvas
 * pixels from the centre with y up; At turns them into window pixels for injected events, and
 * HitName into world units for a raycast. Tests that need another pointer id inject directly,
 * since Send speaks for pointer 0.
 */
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/InputRouter.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/UICanvas.h"
#include "engine/widgets/WorldCollider.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "support/HeadlessEngine.h"

#include <string>
#include <vector>

namespace {

using eng::PointerEvent;
using eng::Vec2;

/// Notes every pointer event it gets as "<name>:<event>".
class Recorder final : public eng::PointerHandler {
public:
    // The log is held by reference, so nodes built with the same vector write into one sequence
    // and a test can check the order of events across nodes. With the default of no drags, a drag
    // begun over this node can pass to an ancestor that wants it.
    Recorder(std::vector<std::string>& log, bool drags = false) : mLog(log), mDrags(drags) {}
    void OnPointerDown(eng::PointerEventData&) override { Note("down"); }
    void OnPointerUp(eng::PointerEventData&) override { Note("up"); }
    void OnPointerClick(eng::PointerEventData&) override { Note("click"); }
    void OnBeginDrag(eng::PointerEventData&) override { Note("begin"); }
    void OnDrag(eng::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(eng::PointerEventData&) override { Note("end"); }
    bool WantsDrag() const override { return mDrags; }

private:
    void Note(const char* what) { mLog.push_back(GetNode().Name() + ":" + what); }
    std::vector<std::string>& mLog;
    bool mDrags;
};

class InputRouterTest : public testing_support::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        canvas = &eng::UICanvas::Install();
    }

    /// A full-size (or sized) target in `parent` that records what it gets.
    eng::Node& Target(eng::Node& parent, const char* name, Vec2 size = {0, 0}, Vec2 at = {0, 0}) {
        eng::Node& node = parent.AddChild(name);
        auto& rect = node.AddComponent<eng::RectTransform>();
        // Width alone chooses the shape: with a width of zero the rect stretches over its parent,
        // and both the height and `at` are ignored.
        if (size.x > 0) {
            rect.SetSizeDelta(size);
            rect.SetAnchoredPosition(at);
        } else {
            rect.Stretch();
        }
        node.AddComponent<eng::Image>();  // no picture: an invisible hit target
        node.AddComponent<Recorder>(log);
        return node;
    }

    /// Window pixels of a canvas point given with y up from the centre (the headless window is
    /// the canvas, pixel for pixel).
    static Vec2 At(Vec2 fromCentre) { return {540 + fromCentre.x, 960 - fromCentre.y}; }

    // Each call is one frame, so states that last a single frame can be checked straight after it.
    // The 0 is the pointer id; button 1 is the primary one and 3 the secondary. For example {30,
    // 40} is injected as window pixel {570, 920}.
    void Send(PointerEvent::Kind kind, Vec2 fromCentre, int button = 1) {
        headless->Inject(PointerEvent{kind, 0, button, At(fromCentre)});
        engine->Step();
    }
    void Tap(Vec2 fromCentre, int button = 1) {
        Send(PointerEvent::Kind::Down, fromCentre, button);
        Send(PointerEvent::Kind::Up, fromCentre, button);
    }
    std::string HitName(Vec2 fromCentre) {
        // A canvas pixel is 0.01 world units, so {300, 0} is cast at {3, 0}. A null result means
        // that nothing took the hit.
        eng::Node* hit = canvas->Input().Raycast(fromCentre * 0.01f);
        return hit ? hit->Name() : "none";
    }

    eng::UICanvas* canvas = nullptr;
    std::vector<std::string> log;
};

TEST_F(InputRouterTest, LayersAndSiblingsDecideWhatIsHit) {
    // The layers rank Main, Pop, Fix from bottom to top. The Fix target spans x 200 to 400, so it
    // takes {300, 0} but leaves the centre to the full-size Pop target.
    eng::Node& main = Target(canvas->Layer(eng::UILayer::Main), "main");
    eng::Node& pop = Target(canvas->Layer(eng::UILayer::Pop), "pop");
    eng::Node& fix = Target(canvas->Layer(eng::UILayer::Fix), "fix", {200, 200}, {300, 0});
    EXPECT_EQ(HitName({300, 0}), "fix");
    EXPECT_EQ(HitName({0, 0}), "pop");  // outside the small Fix target

    // Within a layer the last sibling is on top, and a child is over its parent.
    eng::Node& first = Target(canvas->Layer(eng::UILayer::Pop), "first", {400, 400}, {-200, 0});
    // The first target spans x -400 to 0 and the second -300 to 100, so -150 lies in both and only
    // the sibling order can decide between them.
    eng::Node& second = Target(canvas->Layer(eng::UILayer::Pop), "second", {400, 400}, {-100, 0});
    EXPECT_EQ(HitName({-150, 0}), "second");
    second.SetAsFirstSibling();
    EXPECT_EQ(HitName({-150, 0}), "first");
    // The child's place is relative to its parent, whose centre is at -200, hence the cast at
    // {-200, 0}.
    Target(first, "child", {50, 50}, {0, 0});
    EXPECT_EQ(HitName({-200, 0}), "child");

    // Inactive nodes and graphics that are not raycast targets are passed through.
    fix.SetActive(false);
    EXPECT_EQ(HitName({300, 0}), "pop");
    pop.SetActive(false);
    first.SetActive(false);
    second.SetActive(false);
    EXPECT_EQ(HitName({300, 0}), "main");
    // The node stays active and keeps its Recorder, yet it is no longer hit: the raycast goes by
    // graphics that accept it, not by handlers.
    main.GetComponent<eng::Image>()->SetRaycastTarget(false);
    EXPECT_EQ(HitName({300, 0}), "none");
}

TEST_F(InputRouterTest, ADimmerSwallowsTapsAndAGroupCanLetThemThrough) {
    eng::Node& behind = canvas->Layer(eng::UILayer::Main).AddChild("button");
    behind.AddComponent<eng::RectTransform>().Stretch();
    behind.AddComponent<eng::Image>();
    int clicks = 0;
    behind.AddComponent<eng::Button>().AddClickListener([&] { ++clicks; });
    bool worldPressed = false;
    eng::Node& block = eng::Scene::Instance().CreateRoot("block");
    // The collider stays at the world origin, which lies under the canvas centre where the taps
    // fall.
    block.AddComponent<eng::WorldButton>().Down = [&] { worldPressed = true; };

    eng::Node& dimmer = canvas->Layer(eng::UILayer::Pop).AddChild("dimmer");
    dimmer.AddComponent<eng::RectTransform>().Stretch();
    // The dimmer has an image and no handler. That is enough to keep the tap from both the button
    // in the lower layer and the collider in the world: the topmost graphic takes the hit whether
    // or not it can respond.
    auto& dim = dimmer.AddComponent<eng::Image>();
    dim.SetPlain();
    Tap({0, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(worldPressed);

    // With this off, the group's graphics drop out of the hit test, so the same tap now lands on
    // the button below.
    dimmer.AddComponent<eng::CanvasGroup>().SetBlocksRaycasts(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);

    behind.SetActive(false);  // nothing on the canvas now: the press reaches the world
    Tap({0, 0});
    EXPECT_TRUE(worldPressed);
}

TEST_F(InputRouterTest, ClicksDragsAndButtons) {
    eng::Node& list = Target(canvas->Layer(eng::UILayer::Main), "list");
    // Target has already added a Recorder that refuses drags. It is taken off first, or the node
    // would carry two recorders writing to the same log.
    list.RemoveComponent(*list.GetComponent<Recorder>());
    list.AddComponent<Recorder>(log, /*drags=*/true);
    Target(list, "cell", {300, 300}, {0, 0});

    Tap({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"cell:down", "cell:up", "cell:click"}));

    // Past the threshold the drag goes to the nearest handler that wants it; the press ends at
    // once and no click follows.
    log.clear();
    Send(PointerEvent::Kind::Down, {0, 0});
    // Two pixels short of the threshold the movement is still part of the press, so nothing new is
    // logged.
    Send(PointerEvent::Kind::Move, {0, eng::InputRouter::DragThreshold - 2});
    EXPECT_EQ(log, (std::vector<std::string>{"cell:down"}));
    Send(PointerEvent::Kind::Move, {0, 40});
    Send(PointerEvent::Kind::Up, {0, 40});
    EXPECT_EQ(log, (std::vector<std::string>{"cell:down", "list:begin", "cell:up", "list:drag", "list:end"}));

    // A button clicks only for the primary button, and not inside a non-interactable group.
    eng::Node& node = Target(canvas->Layer(eng::UILayer::Fix), "button", {200, 200}, {0, 0});
    int clicks = 0;
    // The node is in the Fix layer, so it is hit instead of the cell that covers the same spot in
    // Main.
    node.AddComponent<eng::Button>().AddClickListener([&] { ++clicks; });
    auto& sounds = static_cast<eng::RecordingBackend&>(eng::Audio::Instance().Backend());
    // Earlier plays are dropped here. The single play counted below therefore covers both taps
    // that follow, which also shows that the secondary button makes no sound.
    sounds.TakePlays();
    Tap({0, 0}, 3);
    EXPECT_EQ(clicks, 0);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    const auto played = sounds.TakePlays();
    ASSERT_EQ(played.size(), 1u);  // the click sounds through the engine's audio
    EXPECT_EQ(played.front().Item, eng::Button::DefaultSound);
    node.AddComponent<eng::CanvasGroup>().SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    // Releasing off the button is no click either.
    node.RemoveComponent(*node.GetComponent<eng::CanvasGroup>());
    // The button reaches 100 pixels from the centre, so a release at {400, 400} is outside it. The
    // group had to go first, because otherwise it alone could keep the count at 1.
    Send(PointerEvent::Kind::Down, {0, 0});
    Send(PointerEvent::Kind::Up, {400, 400});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputRouterTest, ButtonShowsItsPressedLookOnlyWhileHeldOverIt) {
    eng::Node& node = canvas->Layer(eng::UILayer::Main).AddChild("button");
    node.AddComponent<eng::RectTransform>().SetSizeDelta({200, 120});
    auto& face = node.AddComponent<eng::Image>();
    auto& button = node.AddComponent<eng::Button>();
    button.SetTargetGraphic(&face);
    Send(PointerEvent::Kind::Down, {0, 0});
    button.RefreshLook();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(face.StateTint(), button.StateLooks().Pressed);
    // The button is 120 high and ends 60 above the centre, so at 300 the pointer is well off it.
    // The press is not lost, though: coming back without a new down makes IsPressed true again.
    Send(PointerEvent::Kind::Move, {0, 300});  // slid off: not pressed, though still down
    EXPECT_FALSE(button.IsPressed());
    Send(PointerEvent::Kind::Move, {0, 0});
    EXPECT_TRUE(button.IsPressed());
    Send(PointerEvent::Kind::Up, {0, 0});
    button.RefreshLook();
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(face.StateTint(), button.StateLooks().Normal);
}

TEST_F(InputRouterTest, WorldCollidersFollowTheHeldPointer) {
    std::vector<std::string> events;
    // Each collider is one world unit wide, which is 100 canvas pixels: a covers x -50 to 50, and
    // b, centred at 1.2 units, covers 70 to 170. The name is copied into a string that each
    // callback captures by value, since the callbacks run after this lambda has returned.
    auto block = [&](const char* name, float x) {
        eng::Node& node = eng::Scene::Instance().CreateRoot(name);
        node.SetLocalPosition({x, 0, 0});
        auto& collider = node.AddComponent<eng::WorldButton>();
        collider.SetSize({1, 1});
        const std::string n = name;
        collider.Down = [&events, n] { events.push_back(n + ":down"); };
        collider.Enter = [&events, n] { events.push_back(n + ":enter"); };
        collider.Exit = [&events, n] { events.push_back(n + ":exit"); };
        collider.Up = [&events, n] { events.push_back(n + ":up"); };
        return &node;
    };
    block("a", 0);
    block("b", 1.2f);
    Send(PointerEvent::Kind::Move, {120, 0});  // hovering without a press enters nothing
    EXPECT_TRUE(events.empty());
    Send(PointerEvent::Kind::Down, {0, 0});
    Send(PointerEvent::Kind::Move, {60, 0});   // the gap between the blocks
    Send(PointerEvent::Kind::Move, {120, 0});
    Send(PointerEvent::Kind::Up, {120, 0});
    // The release goes to a, which took the press, though the pointer is over b by then. The press
    // gives a no enter, and the release gives b no exit.
    EXPECT_EQ(events, (std::vector<std::string>{"a:down", "a:exit", "b:enter", "a:up"}));

    events.clear();
    Send(PointerEvent::Kind::Down, {0, 0}, 3);  // the world takes only the primary button
    Send(PointerEvent::Kind::Up, {0, 0}, 3);
    EXPECT_TRUE(events.empty());
}

TEST_F(InputRouterTest, OtherButtonsAndFingersLeaveTheWorldPressAndAreSeenForOneFrame) {
    std::vector<std::string> events;
    eng::Node& node = eng::Scene::Instance().CreateRoot("a");
    auto& collider = node.AddComponent<eng::WorldButton>();
    collider.Down = [&events] { events.push_back("down"); };
    collider.Up = [&events] { events.push_back("up"); };
    eng::InputRouter& input = canvas->Input();

    Send(PointerEvent::Kind::Down, {0, 0});
    // This is the same pointer id as the held press but button 3, like a mouse with two buttons
    // down. The world press belongs to button 1 and must not end when button 3 goes up.
    headless->Inject(PointerEvent{PointerEvent::Kind::Down, 0, 3, At({0, 0})});
    engine->Step();
    headless->Inject(PointerEvent{PointerEvent::Kind::Up, 0, 3, At({0, 0})});
    engine->Step();
    // The secondary button came and went; the primary press still holds.
    EXPECT_EQ(events, (std::vector<std::string>{"down"}));
    EXPECT_TRUE(input.ButtonReleasedThisFrame(3));
    EXPECT_FALSE(input.ButtonReleasedThisFrame(1));
    // A step without events begins a new frame, which is what clears the released state.
    engine->Step();
    EXPECT_FALSE(input.ButtonReleasedThisFrame(3));

    // Pointer id 1 is a second finger while pointer 0 is still held. That is why the count goes
    // back to 1 and not to 0 one frame after this finger lifts.
    headless->Inject(PointerEvent{PointerEvent::Kind::Down, 1, 1, At({0, 0})});
    engine->Step();
    EXPECT_EQ(input.TouchCountThisFrame(), 2);
    headless->Inject(PointerEvent{PointerEvent::Kind::Up, 1, 1, At({0, 0})});
    engine->Step();
    EXPECT_EQ(events, (std::vector<std::string>{"down"}));  // a second finger does not reach the world
    EXPECT_TRUE(input.PointerEndedThisFrame(1));
    EXPECT_EQ(input.TouchCountThisFrame(), 2);  // a finger that lifted this frame still counts
    engine->Step();
    EXPECT_FALSE(input.PointerEndedThisFrame(1));
    EXPECT_EQ(input.TouchCountThisFrame(), 1);

    // This is the first release to reach the collider, which shows that the press from the start
    // of the test outlasted both the other button and the second finger.
    Send(PointerEvent::Kind::Up, {0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(InputRouterTest, PointerPlaceAndPrimaryPressAreReadWithoutTakingEvents) {
    std::vector<std::string> events;
    eng::Node& node = eng::Scene::Instance().CreateRoot("a");
    auto& collider = node.AddComponent<eng::WorldButton>();
    collider.Down = [&events] { events.push_back("down"); };
    // The queries below are made through a const reference, so asking about the pointer does not
    // use up the press that the collider is to receive.
    const eng::InputRouter& input = canvas->Input();

    Send(PointerEvent::Kind::Move, {30, 40});
    EXPECT_EQ(input.PointerPosition(), At({30, 40}));  // window pixels, as the host gives them
    EXPECT_FALSE(input.PrimaryPressedThisFrame());
    Send(PointerEvent::Kind::Down, {0, 0});
    EXPECT_TRUE(input.PrimaryPressedThisFrame());
    EXPECT_EQ(input.PointerPosition(), At({0, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"down"}));  // the press still reaches the world
    Send(PointerEvent::Kind::Move, {-20, 5});
    EXPECT_FALSE(input.PrimaryPressedThisFrame());  // only in the frame of the press
    EXPECT_EQ(input.PointerPosition(), At({-20, 5}));
    Send(PointerEvent::Kind::Down, {0, 0}, 3);
    EXPECT_FALSE(input.PrimaryPressedThisFrame());  // the secondary button is not the primary one
    Send(PointerEvent::Kind::Up, {0, 0}, 3);
    Send(PointerEvent::Kind::Up, {0, 0});
    EXPECT_FALSE(input.PrimaryPressedThisFrame());

    // Pointer 0 was released just above, so finger 1 is the only press and counts as primary in
    // spite of its id. The reported place moves to it: {70, -70} is window pixel {610, 1030}.
    headless->Inject(PointerEvent{PointerEvent::Kind::Down, 1, 1, At({70, -70})});
    engine->Step();
    EXPECT_TRUE(input.PrimaryPressedThisFrame());  // a finger presses as the primary button does
    EXPECT_EQ(input.PointerPosition(), At({70, -70}));
}

TEST_F(InputRouterTest, SliderToggleAndTextFieldFollowThePointer) {
    eng::Node& layer = canvas->Layer(eng::UILayer::Main);
    eng::Node& track = Target(layer, "slider", {400, 100}, {0, 300});
    auto& slider = track.AddComponent<eng::Slider>();
    slider.SetRange(0, 200);
    std::vector<float> heard;
    slider.AddChangeListener([&](float v) { heard.push_back(v); });
    // The track spans x -200 to 200. A press at -100 is (-100 + 200) / 400 = 0.25 of the way, and
    // 0.25 of the range 0 to 200 is 50; the same sum gives 150 for x 100.
    Send(PointerEvent::Kind::Down, {-100, 300});  // a quarter along the track
    EXPECT_FLOAT_EQ(slider.Value(), 50);
    Send(PointerEvent::Kind::Move, {100, 310});
    Send(PointerEvent::Kind::Move, {900, 310});  // past the end: clamped
    Send(PointerEvent::Kind::Up, {900, 310});
    // Four events give three notices: the release leaves the value at 200, so the listener hears
    // nothing more.
    EXPECT_EQ(heard, (std::vector<float>{50, 150, 200}));

    auto& toggle = Target(layer, "toggle", {200, 100}, {0, 0}).AddComponent<eng::Toggle>();
    std::vector<bool> flips;
    toggle.AddChangeListener([&](bool on) { flips.push_back(on); });
    Tap({0, 0});
    Tap({0, 0});
    EXPECT_EQ(flips, (std::vector<bool>{true, false}));

    eng::Node& fieldNode = Target(layer, "field", {400, 100}, {0, -300});
    auto& label = fieldNode.AddChild("value").AddComponent<eng::Text>();
    auto& field = fieldNode.AddComponent<eng::TextInput>();
    field.SetLabels(&label, nullptr);
    field.SetMaxLength(4);
    std::string submitted;
    field.SetSubmitListener([&](const std::string& text) { submitted = text; });
    Tap({0, -300});
    ASSERT_TRUE(field.IsFocused());
    headless->Inject(eng::TextEvent{"fu", true});
    engine->Step();
    EXPECT_EQ(label.GetText(), "fu|");  // the input method's unfinished text shows
    // The finished text replaces the unfinished "fu" instead of following it. The length limit
    // counts characters, not bytes: four of these take twelve bytes in UTF-8, and one backspace
    // removes three of them.
    headless->Inject(eng::TextEvent{"符石长阶符石", false});
    engine->Step();
    headless->Inject(eng::KeyEvent{eng::KeyEvent::Kind::Backspace});
    engine->Step();
    EXPECT_EQ(field.Value(), "符石长");  // cut to four characters, then one removed whole
    headless->Inject(eng::KeyEvent{eng::KeyEvent::Kind::Enter});
    engine->Step();
    EXPECT_EQ(submitted, "符石长");
    EXPECT_FALSE(field.IsFocused());
    // Enter took the focus away, so the field is tapped again to give the next tap, which lands on
    // the toggle, an edit to end.
    Tap({0, -300});
    Tap({0, 0});  // a press elsewhere ends the editing
    EXPECT_FALSE(field.IsFocused());
}

TEST_F(InputRouterTest, TheInputMethodIsToldWhereTheCaretOfTheEditedFieldIs) {
    eng::Node& fieldNode = Target(canvas->Layer(eng::UILayer::Main), "field", {400, 100}, {0, -300});
    eng::Node& valueNode = fieldNode.AddChild("value");
    // The side insets of 20 leave the text x 360 to 720 in the window. With left alignment the
    // caret starts at the left inset and moves right by the full width of what is typed.
    valueNode.AddComponent<eng::RectTransform>().Stretch(20, 0, 20, 0);
    auto& label = valueNode.AddComponent<eng::Text>();
    label.SetAlignment(eng::HAlign::Left, eng::VAlign::Middle);
    auto& field = fieldNode.AddComponent<eng::TextInput>();
    field.SetLabels(&label, nullptr);
    EXPECT_FALSE(headless->TextInputRect) << "nothing is edited yet";

    Tap({0, -300});
    ASSERT_TRUE(field.IsFocused());
    ASSERT_TRUE(headless->TextInputRect);
    // The rect is copied, because the host's value changes as the caret moves and the later checks
    // compare against this one.
    const eng::Rect empty = *headless->TextInputRect;
    // The field spans 340 to 740 across and 1210 to 1310 down the window; its text starts 20 in.
    EXPECT_NEAR(empty.x, 360, 30);
    // Top and height are those of the whole field, not of the line of text.
    EXPECT_NEAR(empty.y, 1210, 1);
    EXPECT_NEAR(empty.h, 100, 1);

    headless->Inject(eng::TextEvent{"符石长阶", false});
    engine->Step();
    const eng::Rect typed = *headless->TextInputRect;
    EXPECT_GT(typed.x, empty.x + 60) << "the caret moved past four characters";
    EXPECT_LE(typed.x, 720);
    headless->Inject(eng::TextEvent{"fu", true});
    engine->Step();
    EXPECT_GT(headless->TextInputRect->x, typed.x) << "the unfinished text pushes the caret on";
}

}  // namespace
