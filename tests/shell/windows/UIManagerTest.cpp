/*
 * Checks how UIManager orders opens and closes, using small windows that write what happens to
 * them into a shared journal. A window opened for the first time loads its template over later
 * frames, and further opens wait in a queue behind it. Closes asked for meanwhile take effect when
 * that load phase ends, while an idle manager closes windows, and shows those already made, within
 * the call. Tests therefore queue their calls, let the engine settle and then compare the journal,
 * where show and hide come from the windows and open and close from the event bus.
 */
#include "engine/tasks/Wait.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/UICanvas.h"
#include "shell/core/CoroutineManager.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/windows/UIManager.h"
#include "support/HeadlessEngine.h"

#include <set>

namespace game {
namespace {

/// What the test windows and the event bus saw, in order: "open:A", "show:A", "hide:A", ...
std::vector<std::string> journal;
/// Windows that destroy themselves when they hide, as the login window does.
std::set<std::string> destroyOnHide;

class TestWin : public UIBoxBase {
public:
    int shows = 0;
    EventArg lastData;

    void OnShow(const EventArg& datas) override {
        ++shows;
        lastData = datas;
        journal.push_back("show:" + mWinName);
    }
    // The hide is noted before DestroyUI, so the journal has the line even for a window that ends
    // itself here.
    void OnHide() override {
        journal.push_back("hide:" + mWinName);
        if (destroyOnHide.contains(mWinName)) DestroyUI();
    }
};

/// Hosts a routine that closes its window, and stops that routine when the window hides: the
/// toast's way.
class ToastWin : public UIBoxBase {
public:
    eng::Handle<CoroutineHandler> routine;

    void OnShow(const EventArg&) override { routine = CoroutineManager::Instance().Start(CloseLater(HandleAs<ToastWin>())); }
    // When the routine closes the window, this stop reaches the very routine that is still running
    // further up the call stack.
    void OnHide() override { CoroutineManager::Instance().Stop(routine); }

private:
    // Takes a handle and not a pointer, because the window may be destroyed during the one-second
    // wait; Get then gives null and nothing is closed.
    static eng::Task<> CloseLater(eng::Handle<ToastWin> self) {
        co_await eng::Seconds(1);
        if (ToastWin* toast = self.Get()) toast->Close();
    }
};

struct EventRecorder {
    void OnWinOpen(const EventArg& arg) { journal.push_back("open:" + arg.Get<std::string>(0)); }
    void OnWinClose(const EventArg& arg) { journal.push_back("close:" + arg.Get<std::string>(0)); }
};

class UIManagerTest : public testing_support::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        // The journal and the set are globals that outlive the fixture, so lines from an earlier
        // test would otherwise show up in this one.
        journal.clear();
        destroyOnHide.clear();
        eng::UICanvas::Install();
        UIManager::RegisterWindow<TestWin>("TestWin");
        UIManager::RegisterWindow<ToastWin>("ToastWin");
        // The manager's special windows use the same plain test class, so only their names set
        // them apart. "Missing" is left out on purpose: the tests of failed opens rely on it
        // having no template.
        const std::string_view names[] = {"A", "B", "C", "D", WinName::Mask, WinName::Achievement, WinName::PickCardList, WinName::CardList};
        for (std::string_view name : names)
            eng::Templates::Instance().AddText(std::string(name), R"(<Window script="TestWin"/>)");
        eng::Templates::Instance().AddText(std::string(WinName::Toast), R"(<Window script="ToastWin"/>)");
        EventManager::Instance().Binding(EventName::OnWinOpen, &recorder, &EventRecorder::OnWinOpen);
        EventManager::Instance().Binding(EventName::OnWinClose, &recorder, &EventRecorder::OnWinClose);
        ui().Initialize();
    }

    static UIManager& ui() { return UIManager::Instance(); }
    /// Lets every load and the load phase run out.
    void Settle() {
        engine->RunUntil([] { return !UIManager::Instance().IsOpening(); }, 30);
        engine->Step();
    }
    /// Opens and shows the windows, then forgets what that wrote to the journal.
    void Shown(std::initializer_list<std::string_view> names) {
        for (auto name : names) ui().Open(name);
        Settle();
        journal.clear();
    }
    // Gives null for a window that has not been made and also for the toast, which is of another
    // class.
    TestWin* Win(std::string_view name) { return dynamic_cast<TestWin*>(ui().FindWindow(name)); }
    bool Active(std::string_view name) {
        UIBoxBase* window = ui().FindWindow(name);
        return window && window->GetNode().ActiveSelf();
    }
    /// The journal's bus events only.
    static std::vector<std::string> Events() {
        std::vector<std::string> events;
        for (const auto& line : journal)
            if (line.starts_with("open:") || line.starts_with("close:")) events.push_back(line);
        return events;
    }

    EventRecorder recorder;
};

using Lines = std::vector<std::string>;

TEST_F(UIManagerTest, ASecondOpenWhileALoadsChangesNothing) {
    ui().Open("A");
    ui().Open("B");
    // A is already loading, so this open is ignored along with its 5.
    ui().Open("A", {}, 5);
    EXPECT_TRUE(ui().IsOpen("A"));
    EXPECT_EQ(ui().FindWindow("A"), nullptr) << "templates arrive on a later frame";
    Settle();
    EXPECT_EQ(journal, (Lines{"show:A", "open:A", "show:B", "open:B"}));
    EXPECT_EQ(Win("A")->lastData.Count(), 0u) << "the repeated open's data is dropped";
}

TEST_F(UIManagerTest, ACloseDuringItsOwnLoadHidesItAtThePhaseEnd) {
    ui().Open("A");
    // A close does not cancel a load that has begun. The window is made, shown and announced, and
    // only then hidden, so listeners still get a matching open and close.
    ui().Close("A");
    Settle();
    EXPECT_EQ(journal, (Lines{"show:A", "open:A", "hide:A", "close:A"}));
    EXPECT_FALSE(ui().IsOpen("A"));
    EXPECT_FALSE(Active("A"));
}

TEST_F(UIManagerTest, AClosedQueuedOpenIsNeverMade) {
    ui().Open("A");
    ui().Open("B");
    // B is still waiting behind A, so the close just takes it out of the queue and neither event
    // is sent for it.
    ui().Close("B");
    Settle();
    EXPECT_EQ(Events(), (Lines{"open:A"}));
    EXPECT_EQ(ui().FindWindow("B"), nullptr);
    EXPECT_FALSE(ui().IsOpen("B"));
}

TEST_F(UIManagerTest, AnOpenOfAWindowWhoseCloseIsPendingIsIgnored) {
    Shown({"A"});
    ui().Open("B");
    ui().Close("A");
    // A is still showing but its close is already noted, so this open neither cancels the close
    // nor shows A a second time.
    ui().Open("A", {}, 1);
    EXPECT_TRUE(Active("A")) << "the close waits for the load phase to end";
    Settle();
    EXPECT_EQ(Events(), (Lines{"open:B", "close:A"}));
    EXPECT_FALSE(Active("A"));
    EXPECT_EQ(Win("A")->shows, 1);
}

TEST_F(UIManagerTest, AShownWindowClosedWhileARepeatOpenOfItWaitsStillCloses) {
    ui().OpenFix(WinName::Toast, {}, "first");
    Settle();
    journal.clear();
    ui().Open("A");
    ui().OpenFix(WinName::Toast, {}, "second");
    // This one close does two things: it drops the repeat open that waits behind A, and it closes
    // the toast already on screen once the load phase ends.
    ui().Close(WinName::Toast);
    Settle();
    EXPECT_EQ(Events(), (Lines{"open:A", "close:UIToast"}));
    EXPECT_FALSE(Active(WinName::Toast));
    ui().OpenFix(WinName::Toast, {}, "third");
    EXPECT_TRUE(Active(WinName::Toast)) << "the toast is free to show again";
}

TEST_F(UIManagerTest, AHiddenWindowReopensWithNewDataOnItsFirstLayer) {
    Shown({"A"});
    ui().Close("A");
    ui().Close("A");
    EXPECT_EQ(journal, (Lines{"hide:A", "close:A", "close:A"})) << "a hidden window does not hide again, but its close is told";
    journal.clear();
    // A was first opened on Main, so it stays there although this call asks for Pop. Only the data
    // is new.
    ui().OpenPop("A", {}, 7, std::string("seven"));
    EXPECT_EQ(journal, (Lines{"show:A"})) << "a made window shows at once and is not announced again";
    EXPECT_EQ(Win("A")->lastData.Get<int>(0), 7);
    EXPECT_EQ(Win("A")->lastData.Get<std::string>(1), "seven");
    EXPECT_EQ(Win("A")->GetNode().Parent(), ui().LayerRoot(EOpenType::Main));
}

TEST_F(UIManagerTest, CloseAllWhenIdleClosesInSlotOrderAndKeepsTheAchievement) {
    Shown({"A", "B", "C", WinName::Achievement});
    ui().Close("B");
    // The slots hold A, B, C and the achievement; D fills the second one, so closing in slot order
    // gives A, D, C and not the order of opening.
    ui().Open("D");  // takes the slot B freed
    Settle();
    journal.clear();
    ui().CloseAll();
    EXPECT_EQ(Events(), (Lines{"close:A", "close:D", "close:C"}));
    EXPECT_TRUE(Active(WinName::Achievement));
    EXPECT_EQ(ui().OpenWinNames(), (Lines{std::string(WinName::Achievement)}));
}

TEST_F(UIManagerTest, CloseAllDuringALoadClosesEverythingTogetherAtThePhaseEnd) {
    Shown({"A", "B"});
    ui().Open("C");
    ui().Open("D");
    // C is loading and D waits. C is still made and announced, then closes after A and B, while D
    // leaves no event at all.
    ui().CloseAll();
    EXPECT_TRUE(Active("A"));
    Settle();
    EXPECT_EQ(Events(), (Lines{"open:C", "close:A", "close:B", "close:C"}));
    EXPECT_EQ(ui().FindWindow("D"), nullptr) << "the waiting open was dropped";
    EXPECT_TRUE(ui().OpenWinNames().empty());
}

TEST_F(UIManagerTest, ClosingTheDeckReopensTheRememberedWindowWithoutData) {
    ui().OpenPop(WinName::CardList, {}, 3);
    Settle();
    ui().Close(WinName::CardList);
    // The back order names the window to bring back when this one closes. CardList was opened with
    // 3 before, and the empty data after its return shows that the 3 is not repeated.
    ui().OpenPop(WinName::PickCardList, MakeBackOrder(std::string(WinName::CardList), EOpenType::Pop));
    Settle();
    journal.clear();
    ui().Close(WinName::PickCardList);
    // The remembered window shows between the hide and the close event, so listeners to the close
    // already find it on screen.
    EXPECT_EQ(journal, (Lines{"hide:UIPickCardList", "show:UICardList", "close:UIPickCardList"}));
    EXPECT_EQ(Win(WinName::CardList)->lastData.Count(), 0u);
    EXPECT_EQ(Win(WinName::PickCardList)->BackWin(), nullptr) << "a back order is used once";
    const int shows = Win(WinName::CardList)->shows;
    // Opened this time without a back order, so closing it must leave the show count of CardList
    // as it was.
    ui().Open(WinName::PickCardList);
    ui().Close(WinName::PickCardList);
    EXPECT_EQ(Win(WinName::CardList)->shows, shows);
}

TEST_F(UIManagerTest, AFailedTemplateLeavesTheOpenWindowsAndTheQueueGoesOn) {
    ui().Open("Missing");
    ui().Open("B");
    Settle();
    EXPECT_EQ(Events(), (Lines{"open:B"}));
    EXPECT_FALSE(ui().IsOpen("Missing"));
    EXPECT_FALSE(ui().IsOpening());
    const auto errors = TakeErrors();
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) { return e.find("Missing") != std::string::npos; }));
    // The failure is not remembered against the name, so the manager starts loading once more.
    ui().Open("Missing");
    EXPECT_TRUE(ui().IsOpening()) << "a later open tries the template again";
}

TEST_F(UIManagerTest, OnlyTheWindowThatMadeWayForAFailedOpenComesBackOnItsLayer) {
    ui().OpenPop("A");
    Shown({"B"});
    // A closes itself for a window that cannot be made: it comes back, on its own layer.
    ui().Close("A");
    ui().Open("Missing");
    Settle();
    EXPECT_TRUE(Active("A"));
    EXPECT_EQ(ui().FindWindow("A")->GetNode().Parent(), ui().LayerRoot(EOpenType::Pop));
    // B closed a frame before the open asked for nothing of it.
    ui().Close("B");
    // This single frame is the only difference from the case above: B's close no longer belongs to
    // the open that follows, so B stays closed.
    engine->Step();
    ui().Open("Missing");
    Settle();
    EXPECT_FALSE(ui().IsOpen("B"));
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_F(UIManagerTest, TheMaskLivesOnFixWhicheverCallMakesIt) {
    // Plain Open would put another window on Main, but the mask goes to Fix whichever call is
    // used.
    ui().Open(WinName::Mask);
    ui().OpenPop("A");
    Settle();
    EXPECT_EQ(ui().FindWindow(WinName::Mask)->GetNode().Parent(), ui().LayerRoot(EOpenType::Fix));
    EXPECT_EQ(ui().FindWindow("A")->GetNode().Parent(), ui().LayerRoot(EOpenType::Pop));
}

TEST_F(UIManagerTest, AWindowThatDestroysItselfInItsHideIsFreedAtTheFrameEndAndMadeAgain) {
    destroyOnHide.insert("A");
    ui().OpenPop("A");
    Settle();
    ui().FindWindow("A")->SetBackWin(MakeBackOrder("B", EOpenType::Main));
    // The handle watches the node without keeping it alive, so it shows when the node is really
    // freed.
    eng::Handle<eng::Node> node = ui().FindWindow("A")->GetNode().GetHandle();
    journal.clear();
    ui().Close("A");
    EXPECT_EQ(ui().FindWindow("A"), nullptr) << "gone from the manager at once";
    EXPECT_TRUE(node) << "but freed only at the end of the frame";
    Settle();
    EXPECT_FALSE(node);
    // B had never been made, so the back order sends it through a load and it is announced with an
    // open event.
    EXPECT_EQ(Events(), (Lines{"close:A", "open:B"})) << "its back order was still read after it destroyed itself";
    journal.clear();
    ui().Open("A");
    Settle();
    // A window that is already made is not announced again, so this event proves that a new one
    // was built.
    EXPECT_EQ(Events(), (Lines{"open:A"})) << "made anew from its template";
}

TEST_F(UIManagerTest, AToastThatClosesItselfFromItsRoutineStopsThatRoutineSafely) {
    ui().OpenFix(WinName::Toast, {}, "hello");
    Settle();
    journal.clear();
    // At 60 frames a second, 70 frames outlast the toast's one-second wait.
    engine->RunFrames(70);
    EXPECT_EQ(Events(), (Lines{"close:UIToast"}));
    EXPECT_FALSE(Active(WinName::Toast));
    ui().OpenFix(WinName::Toast, {}, "again");
    engine->RunFrames(70);
    // The journal was not cleared in between, so two lines mean one close for each showing; the
    // routine stopped the first time did not close the second toast early.
    EXPECT_EQ(Events(), (Lines{"close:UIToast", "close:UIToast"}));
}

}  // namespace
}  // namespace game
