/*
 * Plays animation clips on a small node tree in a headless engine and checks poses, events and
 * state changes frame by frame. The fixture makes a root with one child, "Icon", that carries a
 * graphic; a test puts an Animator or ClipPlayer on the root, and the tracks name their nodes by
 * path from there, with an empty path for the root itself. Time is counted in frames: a clip of
 * 0.5 s ends on frame 30, so a frame is 1/60 s. Many expected values below are worked out from
 * that rate.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/Tween.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "support/HeadlessEngine.h"

namespace {

class Swatch final : public eng::Graphic {
    // Nothing is painted because the tests read only the alpha and colour that tracks write to the
    // graphic.
    void Draw(eng::DrawContext&) override {}
};

eng::AnimationTrack Track(std::string path, eng::TrackProperty property, std::vector<eng::Keyframe> keys) {
    return eng::AnimationTrack{std::move(path), property, std::move(keys)};
}

std::shared_ptr<eng::AnimationClip> Clip(std::string name, double length, bool loop = false) {
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->Name = std::move(name);
    clip->Length = length;
    clip->Loop = loop;
    return clip;
}

class AnimatorTest : public testing_support::HeadlessEngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first, before the scene is used. The three pointers are then set
        // afresh for every test.
        HeadlessEngineTest::SetUp();
        cell = &eng::Scene::Instance().CreateRoot("cell");
        icon = &cell->AddChild("Icon");
        swatch = &icon->AddComponent<Swatch>();
    }

    /// idle (default) --"select"--> select (0.5 s, "OnAnimEnd" at its end) --end--> idle, and
    /// any state --Particle == 2--> burst.
    eng::ControllerRef MapCellController() {
        auto select = Clip("select", 0.5);
        select->Tracks.push_back(Track("", eng::TrackProperty::Scale, {{0, {1, 1, 1}}, {0.5, {2, 2, 1}}}));
        select->Tracks.push_back(Track("Icon", eng::TrackProperty::Alpha, {{0, {1}}, {0.5, {0}}}));
        select->Events.push_back({0.5, "OnAnimEnd", ""});
        auto burst = Clip("burst", 0.2);
        // The icon is switched off at 0.1 s, which is frame 6, while the clip itself runs on to
        // 0.2 s.
        burst->Tracks.push_back(Track("Icon", eng::TrackProperty::Active, {{0, {1}}, {0.1, {0}}}));
        auto controller = std::make_shared<eng::AnimatorController>();
        controller->States = {{"idle", nullptr, 1}, {"select", select, 1}, {"burst", burst, 1}};
        controller->DefaultState = "idle";
        // The fields are source state, target state, trigger, integer conditions and whether the
        // switch waits for the clip's end. An empty source matches any state, and an empty trigger
        // means none is needed.
        controller->Transitions = {{"idle", "select", "select", {}, false},
                                   {"select", "idle", "", {}, true},
                                   {"", "burst", "", {{"Particle", eng::IntCondition::Compare::Equal, 2}}, false}};
        // The default of 0 keeps the "Particle == 2" way closed until a test sets the value, and
        // it is also what a rebind returns to.
        controller->IntParameters = {{"Particle", 0}};
        return controller;
    }

    eng::Node* cell = nullptr;
    eng::Node* icon = nullptr;
    Swatch* swatch = nullptr;
};

TEST_F(AnimatorTest, AClipEndEventFiresOncePerPlayOnTheFrameTheClipEnds) {
    auto& animator = cell->AddComponent<eng::Animator>();
    animator.SetController(MapCellController());
    std::vector<uint64_t> ends;
    std::vector<std::string> endedStates;
    animator.BindEvent("OnAnimEnd", [&] { ends.push_back(Frame()); });
    animator.OnClipEnd([&](const std::string& state) { endedStates.push_back(state); });
    engine->RunFrames(3);
    EXPECT_EQ(endedStates, std::vector<std::string>{"idle"}) << "a state without a clip ends at once, once";

    for (int play = 1; play <= 2; ++play) {
        const uint64_t start = Frame();
        animator.SetTrigger("select");
        EXPECT_EQ(animator.CurrentState(), "select");
        // 29 frames are 29/60 s, just short of the end: the scale is about 1.97 and no event has
        // come. The single step after it reaches 0.5 s.
        engine->RunFrames(29);
        EXPECT_EQ(ends.size(), size_t(play - 1));
        EXPECT_LT(cell->LocalScale().x, 2);
        engine->Step();
        ASSERT_EQ(ends.size(), size_t(play));
        EXPECT_EQ(ends.back() - start, 30u);
        // The clip's last pose is applied on the same frame as the event and the return to idle.
        // Idle has no clip, so nothing overwrites the scale of 2 or the alpha of 0.
        EXPECT_EQ(cell->LocalScale().x, 2);
        EXPECT_EQ(swatch->Alpha(), 0);
        EXPECT_EQ(animator.CurrentState(), "idle");
        // Another second in idle must bring no further event from the finished clip.
        engine->RunFrames(60);
        EXPECT_EQ(ends.size(), size_t(play));
    }
    // The list also holds the ends of idle, so only the entries for select are counted.
    EXPECT_EQ(std::count(endedStates.begin(), endedStates.end(), "select"), 2);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(AnimatorTest, TriggersAndIntsSwitchStatesAndARebindPutsEverythingBack) {
    auto& animator = cell->AddComponent<eng::Animator>();
    animator.SetController(MapCellController());
    animator.BindEvent("OnAnimEnd", [] {});
    cell->SetLocalScale({1.5f, 1.5f, 1});  // after the bind: a rebind puts back what it saw before

    animator.SetTrigger("nothing-uses-me");
    EXPECT_EQ(animator.CurrentState(), "idle");
    // A trigger that no transition takes up stays set instead of being dropped.
    EXPECT_TRUE(animator.IsTriggerSet("nothing-uses-me"));

    animator.SetTrigger("select");
    // 15 frames are half of the 0.5 s clip, so scale and alpha both stand between their end
    // values.
    engine->RunFrames(15);
    EXPECT_GT(cell->LocalScale().x, 1);
    EXPECT_GT(swatch->Alpha(), 0);
    EXPECT_LT(swatch->Alpha(), 1);
    animator.SetTrigger("select");  // no way from select on this trigger: it waits
    animator.Rebind();
    EXPECT_EQ(animator.CurrentState(), "idle");
    // The waiting trigger must be cleared by the rebind; otherwise idle would take it at once and
    // leave for select again.
    EXPECT_FALSE(animator.IsTriggerSet("select"));
    // The bind saw a scale of 1, so neither the 1.5 set by hand nor the clip's halfway value
    // survives.
    EXPECT_EQ(cell->LocalScale(), (eng::Vec3{1, 1, 1}));
    EXPECT_EQ(swatch->Alpha(), 1);

    animator.SetInteger("Particle", 2);
    // The switch happens inside SetInteger, with no frame run in between.
    EXPECT_EQ(animator.CurrentState(), "burst");
    engine->RunFrames(6);
    EXPECT_FALSE(icon->ActiveSelf());
    // In total 36 frames, or 0.6 s, have passed, well beyond the 0.2 s clip, and Particle is still
    // 2. The any-state way must not enter burst again from burst.
    engine->RunFrames(30);
    EXPECT_EQ(animator.CurrentState(), "burst") << "a condition that still holds does not restart its state";
    animator.Rebind();
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_EQ(animator.GetInteger("Particle"), 0);

    cell->SetActive(false);
    animator.SetInteger("Particle", 2);
    cell->SetActive(true);  // enabling rebinds
    // The value set while the cell was inactive is lost: enabling resets Particle to 0, so the way
    // to burst stays closed.
    EXPECT_EQ(animator.CurrentState(), "idle");
}

TEST_F(AnimatorTest, PlayingAtANormalisedTimeWithSpeedZeroHoldsThePose) {
    auto scroll = Clip("scroll", 1.0);
    scroll->Tracks.push_back(Track("Icon", eng::TrackProperty::Position, {{0, {0, 0, 0}}, {1, {100, -50, 0}}}));
    scroll->Tracks.push_back(Track("Icon", eng::TrackProperty::Color, {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}}));
    scroll->Events.push_back({0.5, "Middle", ""});
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->States = {{"scroll", scroll, 1}};
    auto& animator = cell->AddComponent<eng::Animator>();
    animator.SetController(controller);
    int events = 0, ends = 0;
    animator.BindEvent("Middle", [&] { ++events; });
    animator.OnClipEnd([&](const std::string&) { ++ends; });

    // 1.0 checks that standing exactly on the end does not report an end, and 0.0 comes last so
    // that the part after the loop starts from the beginning.
    for (float at : {0.25f, 0.75f, 1.0f, 0.0f}) {
        animator.Play("scroll", at);
        animator.SetSpeed(0);
        // Play applies the pose at once, before any frame. At 0.25 the x position is a quarter of
        // the way to 100, so 25.
        EXPECT_FLOAT_EQ(icon->LocalPosition().x, 100 * at);
        engine->RunFrames(40);
        EXPECT_FLOAT_EQ(icon->LocalPosition().x, 100 * at);
        EXPECT_FLOAT_EQ(icon->LocalPosition().y, -50 * at);
        EXPECT_FLOAT_EQ(swatch->GetColor().b, at);
        EXPECT_FLOAT_EQ(animator.NormalizedTime(), at);
    }
    // Jumping to 0.75 passes the event at 0.5 without firing it; events come from time that is
    // played, not skipped.
    EXPECT_EQ(events, 0);
    EXPECT_EQ(ends, 0);

    animator.SetSpeed(2);  // and with speed, from where it stands
    // 15 frames are 0.25 s, doubled by the speed to 0.5 s of clip time: exactly on the event, with
    // x halfway to 100.
    engine->RunFrames(15);
    EXPECT_EQ(events, 1);
    EXPECT_FLOAT_EQ(icon->LocalPosition().x, 50);
}

TEST_F(AnimatorTest, LoopingClipsWrapAndFireTheirEventsEveryCycle) {
    auto pulse = Clip("pulse", 0.5, true);
    pulse->Tracks.push_back(Track("", eng::TrackProperty::Rotation, {{0, {0}}, {0.5, {90}}}));
    pulse->Events.push_back({0, "Beat", ""});
    pulse->Events.push_back({0.25, "Half", "up"});
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->States = {{"pulse", pulse, 1}};
    auto& animator = cell->AddComponent<eng::Animator>();
    std::vector<std::string> heard;
    // The handlers are bound before the controller is set, so they are in place for the beat at
    // time 0.
    animator.BindEvent("Beat", [&] { heard.push_back("beat"); });
    animator.BindEvent("Half", [&](const std::string& argument) { heard.push_back(argument); });
    animator.SetController(controller);
    engine->RunFrames(75);  // two and a half cycles
    // 75 frames are 1.25 s. Beats fall at 0, 0.5 and 1.0 s and halves at 0.25, 0.75 and 1.25 s, so
    // the last "up" lands on the final frame. There the clip is at 0.25 of 0.5 s, which gives 45
    // of the 90 degrees.
    EXPECT_EQ(heard, (std::vector<std::string>{"beat", "up", "beat", "up", "beat", "up"}));
    EXPECT_NEAR(cell->LocalRotation(), 45, 1e-3);
}

TEST_F(AnimatorTest, BadClipDataIsReportedOnceAndSkipped) {
    auto broken = Clip("broken", 0.2);
    broken->Tracks.push_back(Track("Missing/Child", eng::TrackProperty::Scale, {{0, {1, 1, 1}}, {0.2, {2, 2, 2}}}));
    // A sound track beside the broken one: it must still play, which the final scale of 3 shows.
    broken->Tracks.push_back(Track("", eng::TrackProperty::Scale, {{0, {1, 1, 1}}, {0.2, {3, 3, 3}}}));
    broken->Events.push_back({0.1, "NobodyListens", ""});
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->States = {{"broken", broken, 1}};
    controller->Transitions = {{"broken", "nowhere", "go", {}, false}};
    auto& animator = cell->AddComponent<eng::Animator>();
    animator.SetController(controller);
    engine->RunFrames(20);
    // The second play runs over the same missing node and unheard event, and must add no error.
    animator.Play("broken");
    engine->RunFrames(20);
    EXPECT_FALSE(animator.Play("absent"));
    EXPECT_EQ(cell->LocalScale().x, 3);
    const auto errors = TakeErrors();
    // Four errors in the order met: the transition's unknown target, the missing node, the event
    // without a listener, and the unknown state asked for last.
    ASSERT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("nowhere"), std::string::npos);
    EXPECT_NE(errors[1].find("Missing/Child"), std::string::npos);
    EXPECT_NE(errors[2].find("NobodyListens"), std::string::npos);
    EXPECT_NE(errors[3].find("absent"), std::string::npos);
}

TEST_F(AnimatorTest, ClonesPlayOnTheirOwnNodes) {
    auto& animator = cell->AddComponent<eng::Animator>();
    animator.SetController(MapCellController());
    int originalEnds = 0;
    animator.BindEvent("OnAnimEnd", [&] { ++originalEnds; });
    // The copy brings its controller along but not the handler bound on the original: the
    // original's counter stays 0 when the copy plays.
    eng::Node& copy = eng::Scene::Instance().Root().AddChild(cell->Clone());
    auto* copied = copy.GetComponent<eng::Animator>();
    ASSERT_NE(copied, nullptr);
    int copyEnds = 0;
    copied->BindEvent("OnAnimEnd", [&] { ++copyEnds; });
    copied->SetTrigger("select");
    engine->RunFrames(30);
    EXPECT_EQ(copy.LocalScale().x, 2);
    EXPECT_EQ(cell->LocalScale().x, 1);
    EXPECT_EQ(copyEnds, 1);
    EXPECT_EQ(originalEnds, 0);
}

TEST_F(AnimatorTest, AlphaFadesACanvasGroupRatherThanItsGraphic) {
    // With a canvas group on the node, the alpha track writes to the group and leaves the graphic
    // at 1. In the tests without a group the same kind of track changes the graphic.
    auto& group = icon->AddComponent<eng::CanvasGroup>();
    auto fade = Clip("fade", 0.5);
    fade->Tracks.push_back(Track("Icon", eng::TrackProperty::Alpha, {{0, {1}}, {0.5, {0.3f}}}));
    auto& player = cell->AddComponent<eng::ClipPlayer>();
    player.AddClip(fade);
    player.Play("fade");
    engine->RunFrames(30);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.3f);
    EXPECT_EQ(swatch->Alpha(), 1);
    eng::Tween::Fade(group, 1, 0.3);
    // 0.3 s are 18 frames, just enough for the tween to arrive at 1.
    engine->RunFrames(18);
    EXPECT_EQ(group.Alpha(), 1);
}

TEST_F(AnimatorTest, NamedClipsPlayByNameAndTellTheirEndOnce) {
    auto talk = Clip("talk", 1.0);
    talk->Tracks.push_back(Track("Icon", eng::TrackProperty::Scale, {{0, {0, 0, 1}}, {0.2, {1, 1, 1}, eng::Ease::OutBack}}));
    auto hide = Clip("hide", 0.5);
    hide->Tracks.push_back(Track("Icon", eng::TrackProperty::Alpha, {{0, {1}}, {0.5, {0}}}));
    auto& player = cell->AddComponent<eng::ClipPlayer>();
    player.AddClip(talk);
    player.AddClip(hide);
    std::vector<std::pair<std::string, uint64_t>> ends;
    player.OnClipEnd([&](const std::string& clip) { ends.push_back({clip, Frame()}); });

    const uint64_t start = Frame();
    EXPECT_TRUE(player.Play("talk"));
    // Play shows the first key at once, so the icon has no size before the first frame has run.
    EXPECT_EQ(icon->LocalScale().x, 0);
    engine->RunFrames(30);
    EXPECT_TRUE(player.IsPlaying("talk"));
    EXPECT_TRUE(player.Play("hide"));  // cuts the talk short: no end for it
    engine->RunFrames(60);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(swatch->Alpha(), 0);
    // Hide starts 30 frames in and lasts 0.5 s, another 30 frames, so its end is at start + 60.
    // Its end is told once although 30 more frames follow.
    EXPECT_EQ(ends, (std::vector<std::pair<std::string, uint64_t>>{{"hide", start + 60}}));
    EXPECT_FALSE(player.Play("wave"));
    // An unknown clip name returns false and logs one error; nothing else in the test may have
    // logged any.
    EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
