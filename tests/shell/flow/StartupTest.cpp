/*
 * Runs the real start-up on the headless scene, from BuildGameScene through the table loads and
 * the start-up steps to the login and the lobby. The fixture hooks GameEntry's step observer and
 * notes each step with its frame, which shows both the order and any waiting. Tables and saves
 * have to be in place before BuildGameScene, since that starts the loads. Other tests cover broken
 * tables, the camera fit for tall screens and the safe area.
 */
#include "battle/deck/CardPickManager.h"
#include "cards/CardModel.h"
#include "engine/host/Engine.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UICanvas.h"
#include "shell/flow/FlowFixture.h"
#include "shell/flow/GameEntry.h"
#include "shell/flow/GameScene.h"
#include "run/EquipModel.h"
#include "run/PlayerModel.h"
#include "shell/core/Model.h"
#include "shell/flow/SafeArea.h"
#include "shell/save/GameDataManager.h"
#include "shell/save/SaveFile.h"
#include "shell/services/AdsManager.h"
#include "shell/services/GiftCodeManager.h"

#include <gmock/gmock.h>

#include <cmath>

namespace game::testing {
namespace {

using ::testing::HasSubstr;

// One start-up step as the observer saw it, with the engine frame it ran in.
struct StepSeen {
    std::string Step;
    uint64_t Frame;
};

class StartupTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        steps.clear();
        GameEntry::StepObserver = [this](std::string_view step) { steps.push_back({std::string(step), Frame()}); };
    }
    // The observer is shared by all GameEntry objects and captures this fixture, so it is cleared
    // first; left in place it would point to a destroyed test object.
    void TearDown() override {
        GameEntry::StepObserver = nullptr;
        FlowTest::TearDown();
    }

    std::vector<StepSeen> steps;
};

TEST_F(StartupTest, TheFifteenStepsRunInOneFrameAfterTheLastTableInAnyArrivalOrder) {
    struct Case {
        const char* Name;
        eng::MemorySource::Order Order;
        bool MixedLatency;
    };
    const Case cases[] = {
        {"forward", eng::MemorySource::Order::Request, false},
        {"reverse", eng::MemorySource::Order::Reverse, false},
        {"random", eng::MemorySource::Order::Shuffled, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Restarts the engine for each order, which also empties the steps and hooks the observer
        // again.
        TearDown();
        SetUp();
        memory->SetOrder(test.Order, 7);
        // The formula spreads the tables over 1 to 5 frames in the repeating pattern 4, 2, 5, 3,
        // 1, so they arrive out of step but well inside the 20 frames allowed below.
        int latency = 1;
        if (test.MixedLatency)
            for (std::string_view table : ConfigManager::TableNames)
                memory->SetLatencyFrames(ConfigManager::TableAddress(table), 1 + (latency++ * 3) % 5);

        GameEntry& entry = BuildGameScene();
        EXPECT_TRUE(steps.empty()) << "nothing but the loads starts before the tables are in";
        ASSERT_TRUE(engine->RunUntil([&] { return !steps.empty(); }, 20));
        EXPECT_EQ(ConfigManager::Instance().LoadCount(), 0);

        std::vector<std::string> names;
        for (const auto& seen : steps) {
            names.push_back(seen.Step);
            // Comparing with the first step's frame catches a step that put off its work, even
            // when the order is right.
            EXPECT_EQ(seen.Frame, steps.front().Frame) << seen.Step << " waited";
        }
        EXPECT_EQ(names, std::vector<std::string>(GameEntry::StartupSteps.begin(), GameEntry::StartupSteps.end()));
        EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::Login));
        EXPECT_EQ(PlatformManager::Instance().CharactorID, engine->DeviceId());
        ASSERT_NE(GiftCodeManager::Instance(), nullptr) << "the scene holds the gift-code service";
        ASSERT_NE(AdsManager::Instance(), nullptr);
        EXPECT_NE(AdsManager::Instance()->Provider(), nullptr) << "the ad service was started";
        EXPECT_EQ(entry.ExitCode(), 0);
    }
}

TEST_F(StartupTest, TheAgeCheckLeadsFromLoginToTheLobbyOnItsFirstPassOnly) {
    BuildGameScene();
    // The login window starts the age check when shown. Its pass hides the login, and hiding opens
    // the lobby and destroys the login window. The extra Step lets that destruction finish before
    // the window is looked up.
    ASSERT_TRUE(engine->RunUntil([&] { return Shown(WinName::Lobby); }, 30));
    engine->Step();
    EXPECT_EQ(windowEvents, (std::vector<std::string>{"open:UILogin", "close:UILogin", "open:UILobby"}));
    EXPECT_EQ(UIManager::Instance().FindWindow(WinName::Login), nullptr) << "the login window destroyed itself";
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});

    // The lobby is closed by hand first, since an open one would hide whether the repeated pass
    // opened it again.
    UIManager::Instance().Close(WinName::Lobby);
    PlatformManager::Instance().OnVerification(PlatformManager::EnterAllowedCode, "");
    engine->RunFrames(5);
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::Lobby)) << "a repeated pass opens nothing";
}

TEST_F(StartupTest, TheSavedUnlocksAndPlayerValuesReachTheModelsBeforeTheLogin) {
    // Replaces shipped tables with small ones. In each, the save unlocks one of the locked rows
    // and leaves another locked, so both outcomes can be seen.
    memory->Put(ConfigManager::TableAddress("Equip"),
                R"({"Value":[{"ID":301,"Rare":3,"Lock":1},{"ID":302,"Rare":3,"Lock":1},{"ID":303,"Rare":3}]})");
    // 207 is the card an event grants; the event table is refused without it.
    memory->Put(ConfigManager::TableAddress("Card"),
                R"({"Value":[{"ID":101,"Lock":1,"ClassName":"Slime"},{"ID":102,"Lock":1,"ClassName":"Slime"},{"ID":103,"ClassName":"Slime"},{"ID":207,"ClassName":"Slime"}]})");
    memory->Put(ConfigManager::TableAddress("Charactor"), R"({"Value":[{"ID":1},{"ID":3,"Lock":1},{"ID":4,"Lock":1}]})");
    GameData saved;
    saved.hasGame = true;
    saved.unlockEquipList = {302};
    saved.unlockCardList = {102};
    saved.unlockCharactor = {4};
    saved.playerLevel = 2;
    saved.playerExp = 9;
    saved.totalDamage = 1234;
    saved.shopDeleteCost = 125;
    saved.shopCardCost = {ShopCardCost{50, 0, false}, ShopCardCost{25, 0, true}};
    // Written straight to storage before the scene is built, so start-up finds it as an ordinary
    // save.
    ASSERT_TRUE(eng::Engine::Instance().GetStorage().WriteAtomic(SaveFile::Name, SaveFile::Encode(saved).value()));

    BuildGameScene();
    // Stops at the login, which shows that the values were handed over by then and not by a later
    // window.
    ASSERT_TRUE(engine->RunUntil([&] { return Shown(WinName::Login); }, 30));
    Model& models = Model::Instance();
    // Of the locked 301 and 302 the save frees 302, which joins the never locked 303 in both the
    // rarity and the drop lists.
    EXPECT_EQ(models.Equip().LockEquip, (std::vector<int>{301}));
    EXPECT_EQ(models.Equip().RareEquipDict.at(3), (std::vector<int>{302, 303}));
    EXPECT_EQ(models.Equip().DropEquipDict.at(3), (std::vector<int>{302, 303}));
    EXPECT_EQ(CardPickManager::Instance().LockCardList, (std::vector<int>{101}));
    EXPECT_FALSE(CardPickManager::Instance().IsCardLock(102));
    EXPECT_EQ(models.Player().LockCharactor, (std::vector<int>{3}));
    EXPECT_EQ(models.Player().PlayerLevel, 2);
    EXPECT_EQ(models.Player().PlayerExp, 9);
    EXPECT_EQ(models.Player().TotalDamage, 1234);
    EXPECT_EQ(models.Card().ShopDeleteCost, 125);
    EXPECT_EQ(models.Card().ShopCardCost, saved.shopCardCost);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

TEST_F(StartupTest, ABrokenTableStopsStartUpWithAMessageNamingItAndANonZeroExit) {
    struct Case {
        const char* Name;
        std::function<void(eng::MemorySource&)> Break;
        std::string File;
    };
    // The cases fail at different stages: the load itself, the parsing, a check within one table,
    // and a check between tables. In the last, event 1 names option 899, which has no row.
    const Case cases[] = {
        {"missing", [](eng::MemorySource& m) { m.SetFailing(ConfigManager::TableAddress("Card"), true); }, "Card.json"},
        {"not JSON", [](eng::MemorySource& m) { m.Put(ConfigManager::TableAddress("Buff"), "{\"Value\": ["); }, "Buff.json"},
        {"repeated id", [](eng::MemorySource& m) { m.Put(ConfigManager::TableAddress("Level"), R"({"Value":[{"ID":1},{"ID":1}]})"); },
         "Level.json"},
        {"an event option without a row",
         [](eng::MemorySource& m) {
             m.Put(ConfigManager::TableAddress("MapEvent"), R"({"Value":[{"ID":1,"MapID":0,"Leave":1,"Icon":"Event1","Options":[899]}]})");
         },
         "MapEvent.json: event 1: option 899"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        TearDown();
        SetUp();
        // The shipped tables are already in memory from SetUp, so this spoils one of them while
        // the others stay good.
        test.Break(*memory);
        GameEntry& entry = BuildGameScene();
        // On a broken table the host is asked to quit, so the wait is for that request and not for
        // a step, which would never come.
        ASSERT_TRUE(engine->RunUntil([&] { return headless->QuitRequested(); }, 20)) << "the headless host is asked to quit";
        EXPECT_EQ(entry.ExitCode(), 1);
        ASSERT_TRUE(entry.FatalError());
        EXPECT_THAT(*entry.FatalError(), HasSubstr(test.File));
        // The message is also put on screen, on the Fix layer, and has to name the same file as
        // FatalError.
        eng::Node* shown = eng::UICanvas::Instance().Layer(eng::UILayer::Fix).Find("FatalError/Message");
        ASSERT_NE(shown, nullptr);
        EXPECT_THAT(shown->GetComponent<eng::Text>()->GetText(), HasSubstr(test.File));
        EXPECT_TRUE(steps.empty());
        EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::Login));
    }
}

TEST_F(StartupTest, AutoScaleFitsScreensTallerThanSixteenByNine) {
    struct Case {
        int Width, Height;
        std::optional<ScreenFit> Fit;
    };
    // 2340 / 1080 is 1.21875 times 16:9, and 9.6 times that is 11.7. Exactly 16:9 is left alone,
    // while one more pixel of height already fits. A size of zero gives no fit, so nothing is
    // divided by it.
    const Case cases[] = {
        {1080, 2340, ScreenFit{11.7f, {1080, 2340}}},
        {1080, 1920, std::nullopt},
        {1080, 1921, ScreenFit{1921.0f / 1080 / GameEntry::WideAspect * 9.6f, {1080, 1921}}},
        {1920, 1080, std::nullopt},
        {0, 0, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.Width << "x" << test.Height);
        const auto fit = GameEntry::FitFor(test.Width, test.Height);
        // Compared before fit is read, so a missing fit cannot be dereferenced.
        ASSERT_EQ(fit.has_value(), test.Fit.has_value());
        if (!fit) continue;
        EXPECT_FLOAT_EQ(fit->OrthographicSize, test.Fit->OrthographicSize);
        EXPECT_FLOAT_EQ(fit->ReferenceResolution.x, test.Fit->ReferenceResolution.x);
        EXPECT_FLOAT_EQ(fit->ReferenceResolution.y, test.Fit->ReferenceResolution.y);
    }

    GameEntry& entry = BuildGameScene();
    EXPECT_FLOAT_EQ(entry.MainCamera.OrthographicSize, GameEntry::SceneOrthographicSize) << "1080 x 1920 keeps the scene's";
    // The fit is not made once and kept: the next frame picks up the new size and sets both
    // cameras and the canvas.
    headless->SetWindowPixels({1080, 2340});
    engine->Step();
    EXPECT_FLOAT_EQ(entry.MainCamera.OrthographicSize, 11.7f) << "a resize fits again";
    EXPECT_FLOAT_EQ(entry.TopCamera.OrthographicSize, 11.7f);
    EXPECT_FLOAT_EQ(entry.RootCanvas.ReferenceResolution.y, 2340);
}

TEST_F(StartupTest, ASafeAreaChangeIsFittedInTheNextFrameAndAnEmptyWindowIsSkipped) {
    BuildGameScene();
    SafeArea* area = eng::UICanvas::Instance().SafeArea().GetComponent<SafeArea>();
    ASSERT_NE(area, nullptr);
    // The area starts 96 pixels below the top edge. Anchors count upwards from the bottom as
    // fractions of the height, so the upper anchor becomes 1 - 96 / 1920 = 0.95.
    headless->SetSafeArea({0, 96, 1080, 1920 - 96});
    engine->Step();
    EXPECT_EQ(area->CurrentSafeArea(), (eng::Rect{0, 96, 1080, 1920 - 96}));
    const auto* rect = eng::RectTransform::Of(eng::UICanvas::Instance().SafeArea());
    EXPECT_FLOAT_EQ(rect->AnchorMax().y, 1 - 96.0f / 1920);

    // Dividing by a window of zero size would turn the anchors into NaN, so such a frame has to
    // leave them as they were.
    headless->SetWindowPixels({0, 0});
    headless->SetSafeArea({0, 0, 0, 0});
    engine->RunFrames(2);
    EXPECT_FALSE(std::isnan(rect->AnchorMin().x) || std::isnan(rect->AnchorMax().y));
}

}  // namespace
}  // namespace game::testing
