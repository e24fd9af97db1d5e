/*
 * Drives the toast, the message box and the small shared widgets in a headless game and checks
 * what they show and do. One suite opens the shipped windows from the lobby, through UIManager and
 * the message box model. The other builds a window from an inline template and has its sounds,
 * listeners and handlers write into a single list of strings, so order and count are checked
 * together. Durations are counted in frames, sixty to a second, and pass only when the engine is
 * stepped.
 */
#include "engine/templates/Templates.h"
#include "engine/widgets/Text.h"
#include "shell/core/MessageBoxModel.h"
#include "shell/core/Model.h"
#include "ui/GameWindowsFixture.h"
#include "ui/common/CommonWidgets.h"
#include "ui/common/UIToast.h"

namespace game::testing {
namespace {

class CommonWindowsTest : public GameWindowsTest {
protected:
    // Gives an empty string when the window or its node is missing, so a failed lookup shows up as
    // a text mismatch instead of a null dereference. BoxText follows the same rule.
    std::string ToastText() const {
        eng::Node* tips = Part(WinName::Toast, "Plate/Tips");
        return tips ? tips->GetComponent<eng::Text>()->GetText() : "";
    }
    std::string BoxText() const {
        eng::Node* content = Part(WinName::MessageBox, "Panel/Message/TxContent");
        return content ? content->GetComponent<eng::Text>()->GetText() : "";
    }
};

TEST_F(CommonWindowsTest, AToastClosesAfterASecondAndDropsANoticeAskedForMeanwhile) {
    BootToLobby();
    constexpr int Second = 60;
    UIManager& windows = UIManager::Instance();
    windows.OpenFix(WinName::Toast, {}, std::string("金币不足"));
    // RunUntil is used here instead of Reach because Reach steps one more frame, which would put
    // shownAt one frame late and break the exact count of sixty below.
    ASSERT_TRUE(engine->RunUntil([&] { return Shown(WinName::Toast); }, ReachFrames));
    const uint64_t shownAt = Frame();
    EXPECT_EQ(windows.FindWindow(WinName::Toast)->GetNode().Parent(), windows.LayerRoot(EOpenType::Fix));

    // The second notice is asked for at frame 30 and one step is made, so 31 frames are gone. Had
    // it restarted the timer, the toast would close near frame 90 and the difference below would
    // not be 60.
    engine->RunFrames(Second / 2);
    windows.OpenFix(WinName::Toast, {}, std::string("钻石不足"));
    engine->Step();
    EXPECT_EQ(ToastText(), "金币不足") << "the second notice is dropped";
    ASSERT_TRUE(engine->RunUntil([&] { return !Shown(WinName::Toast); }, Second));
    EXPECT_EQ(Frame() - shownAt, uint64_t(Second)) << "it closes a second after it appeared";

    windows.OpenFix(WinName::Toast, {}, std::string("暂时没有可观看的视频"));
    ASSERT_TRUE(Reach(WinName::Toast));
    EXPECT_EQ(ToastText(), "暂时没有可观看的视频") << "a notice after the first has gone shows";
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CommonWindowsTest, ABoxAskedForWhileOneIsOpenWaitsAndEachBoxRunsItsOwnActions) {
    BootToLobby();
    MessageBoxModel& box = Model::Instance().MessageBox();
    std::vector<std::string> ran;
    // The actions capture the locals `ran` and `box` by reference, so both must outlive the last
    // box shown.
    box.ShowMessageBox("第一个", "放弃这些宝物吗？", true, true, true, [&] { ran.push_back("cancel 1"); }, [&] {
        ran.push_back("confirm 1");
        // Asked for from inside the first box's action, while it is still open.
        box.ShowMessageBox("第二个", "再确认一次？", false, true, true, [&] { ran.push_back("cancel 2"); },
                           [&] { ran.push_back("confirm 2"); });
    });
    // Asked for before any frame runs, so it is already waiting when the first box's confirm asks
    // for the second. The boxes therefore appear in the order one, three, two.
    box.ShowMessageBox("第三个", "只能确定", false, false, true, {}, [&] { ran.push_back("confirm 3"); });
    ASSERT_TRUE(Reach(WinName::MessageBox));
    EXPECT_EQ(BoxText(), "放弃这些宝物吗？");
    EXPECT_TRUE(Visible(WinName::MessageBox, "Panel/objClose"));

    Tap(WinName::MessageBox, "Panel/Buttons/objConfirm");
    // All the boxes use the same window name, so Reach cannot tell one from the next; the text
    // check after it does.
    ASSERT_TRUE(Reach(WinName::MessageBox));
    EXPECT_EQ(BoxText(), "只能确定") << "the waiting box comes first";
    // The third box was asked for with its first two flags false and an empty cancel action, which
    // leaves confirm as its only way out.
    EXPECT_FALSE(Visible(WinName::MessageBox, "Panel/Buttons/objCancel"));
    EXPECT_FALSE(Visible(WinName::MessageBox, "Panel/objClose"));
    Tap(WinName::MessageBox, "Panel/Buttons/objConfirm");

    ASSERT_TRUE(Reach(WinName::MessageBox));
    EXPECT_EQ(BoxText(), "再确认一次？");
    Tap(WinName::MessageBox, "Panel/Buttons/objCancel");
    engine->RunFrames(3);
    EXPECT_FALSE(Shown(WinName::MessageBox));
    // One entry for each box, matching the button tapped on it. An action run twice, or one kept
    // from an earlier box, would change this list.
    EXPECT_EQ(ran, (std::vector<std::string>{"confirm 1", "confirm 3", "cancel 2"}));

    box.ShowMessageBox("关闭只是关闭", true, [&] { ran.push_back("cancel 4"); }, [&] { ran.push_back("confirm 4"); });
    ASSERT_TRUE(Reach(WinName::MessageBox));
    Tap(WinName::MessageBox, "Panel/objClose");
    engine->RunFrames(3);
    EXPECT_FALSE(Shown(WinName::MessageBox));
    // The list still holds the three entries from before, so neither "cancel 4" nor "confirm 4"
    // was added.
    EXPECT_EQ(ran.size(), 3u) << "the close button runs no action";
}

/// The widgets on a window of their own, built from a template like the game's.
class WidgetHost : public UIBoxBase {
public:
    // The names here must match the `bind`, `click` and `press` attributes of the template in
    // SetUp. The table is a function static, so it is built once, on the first call.
    static const eng::BindTable<WidgetHost>& Bindings() {
        static const auto table = eng::BindTable<WidgetHost>()
                                      .Field("btnTap", &WidgetHost::btnTap)
                                      .Field("btnSilent", &WidgetHost::btnSilent)
                                      .Field("btnHold", &WidgetHost::btnHold)
                                      .Field("toggle", &WidgetHost::toggle)
                                      .Handler("OnTap", &WidgetHost::OnTap)
                                      .Handler("OnHold", &WidgetHost::OnHold);
        return table;
    }
    CommonButton* btnTap = nullptr;
    CommonButton* btnSilent = nullptr;
    PressButton* btnHold = nullptr;
    ToggleCell* toggle = nullptr;
    // Sounds, listeners and template handlers all append here, which is what makes their relative
    // order visible.
    std::vector<std::string> heard;
    void OnTap() { heard.push_back("event"); }
    // Called with true when the hold time runs out and with false on release, so a long hold is
    // heard as "long" and then "short".
    void OnHold(bool isLong) { heard.push_back(isLong ? "long" : "short"); }
};

class CommonWidgetTest : public GameWindowsTest {
protected:
    // The class is registered and its template added before the window is opened, as opening needs
    // both under the same name. The base SetUp comes first because booting needs its engine.
    void SetUp() override {
        GameWindowsTest::SetUp();
        BootToLobby();
        UIManager::RegisterWindow<WidgetHost>("WidgetHost");
        // The widgets sit 200 apart and are at most 120 high, so a pointer at the middle of one
        // cannot touch its neighbour. btnTap leaves `sound` out to get the default, while
        // btnSilent sets it to an empty name.
        eng::Templates::Instance().AddText("WidgetHost", R"(
<Window script="WidgetHost">
  <CommonButton bind="btnTap" size="300 120" at="0 400" sprite="Common/btn_color_blue" click="OnTap"/>
  <CommonButton bind="btnSilent" size="300 120" at="0 200" sprite="Common/btn_color_blue" sound="" click="OnTap"/>
  <PressButton bind="btnHold" size="300 120" at="0 0" sprite="Common/btn_color_gold" longPress="0.5" press="OnHold"/>
  <Panel bind="toggle" script="ToggleCell" size="200 100" at="0 -200">
    <Image bind="objEnable" anchor="stretch" sprite="Common/btn_color_gold"/>
    <Image bind="objDisable" anchor="stretch" sprite="Common/btn_color_grey"/>
  </Panel>
</Window>)");
        UIManager::Instance().OpenFix("WidgetHost");
        ASSERT_TRUE(Reach("WidgetHost"));
        host = static_cast<WidgetHost*>(UIManager::Instance().FindWindow("WidgetHost"));
        // Set only once `host` is found, since the player writes into the host's list.
        eng::Button::SetSoundPlayer([this](const std::string& item) { host->heard.push_back("sound " + item); });
    }
    // Takes two frames, one for each event, whereas Tap sends both events in one frame. The hold
    // test below depends on that count.
    void Click(eng::Node& node, int button = 1) {
        Down(node, button);
        Up(node, button);
    }
    WidgetHost* host = nullptr;
};

TEST_F(CommonWidgetTest, ACommonButtonSoundsThenRunsItsOwnersActionThenItsEvent) {
    // This listener is added in code, while "event" comes from the template's `click`; the check
    // below fixes which of the two runs first.
    host->btnTap->AddListener([this] { host->heard.push_back("action"); });
    Click(host->btnTap->GetNode());
    EXPECT_EQ(host->heard, (std::vector<std::string>{"sound Button", "action", "event"}));

    host->heard.clear();
    Click(host->btnTap->GetNode(), 3);
    EXPECT_TRUE(host->heard.empty()) << "only the primary button presses";

    // Both ways in are tried, the pointer and OnSubmit, because a check made in only one of them
    // would let the other through.
    host->btnTap->SetInteractable(false);
    Click(host->btnTap->GetNode());
    host->btnTap->OnSubmit();
    EXPECT_TRUE(host->heard.empty()) << "a button that is not interactable is silent and does nothing";

    Click(host->btnSilent->GetNode());
    EXPECT_EQ(host->heard, (std::vector<std::string>{"event"})) << "an empty sound name plays nothing";

    host->heard.clear();
    host->btnSilent->OnSubmit();
    EXPECT_TRUE(host->btnSilent->IsPressed()) << "a submit shows the pressed look at once";
    // The cast cuts off any part of a frame, so one frame is added to be past the end of the fade.
    engine->RunFrames(int(CommonButton::ColorFadeDuration * 60) + 1);
    EXPECT_FALSE(host->btnSilent->IsPressed());
    EXPECT_EQ(host->heard, (std::vector<std::string>{"event"}));
}

TEST_F(CommonWidgetTest, APressButtonReportsALongHoldWhenTheTimeRunsOutAndEveryRelease) {
    eng::Node& hold = host->btnHold->GetNode();
    // Half a second is thirty frames.
    Down(hold);
    // Down has already stepped one frame, so these 20 make 21, short of thirty, and the next 10
    // make 31, just past it.
    engine->RunFrames(20);
    EXPECT_TRUE(host->heard.empty());
    engine->RunFrames(10);
    EXPECT_EQ(host->heard, (std::vector<std::string>{"long"}));
    Up(hold);
    EXPECT_EQ(host->heard, (std::vector<std::string>{"long", "short"}));

    // A second press stops the first press's pending wait, so one long report comes, timed from it.
    host->heard.clear();
    // The first press starts at frame 1, the second Down comes at frame 13, and after 20 more the
    // count is 33. The first press's wait would have ended by then, while the second press is only
    // 21 frames old, so a missing "long" shows that the first wait was stopped.
    Click(hold);
    engine->RunFrames(10);
    Down(hold);
    engine->RunFrames(20);
    EXPECT_EQ(host->heard, (std::vector<std::string>{"short"}));
    engine->RunFrames(10);
    EXPECT_EQ(host->heard, (std::vector<std::string>{"short", "long"}));
    Up(hold);
    EXPECT_TRUE(host->heard.size() == 3 && host->heard.back() == "short");
}

TEST_F(CommonWidgetTest, AToggleCellShowsExactlyOneLook) {
    // Off, on, off covers a change in each direction, and both images are checked each time so
    // that they can never be shown or hidden together.
    for (bool on : {false, true, false}) {
        host->toggle->ToggleActive(on);
        EXPECT_EQ(host->toggle->ToggleEnable(), on);
        EXPECT_EQ(host->toggle->objEnable->ActiveSelf(), on);
        EXPECT_EQ(host->toggle->objDisable->ActiveSelf(), !on);
    }
}

}  // namespace
}  // namespace game::testing
