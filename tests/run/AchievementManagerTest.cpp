/*
 * Checks that reaching an achievement pays its diamonds once, is remembered in the player
 * preferences and opens its pop-up in turn with others. The tests trigger achievements through the
 * manager, run the engine for some seconds of frames and then compare the diamonds, the finish
 * state and the list that PopupWin fills. SetUp builds what those checks rest on in order: canvas,
 * window template, achievement table, save data, models and last the manager.
 */
#include "run/AchievementManager.h"

#include "engine/templates/Templates.h"
#include "engine/widgets/UICanvas.h"
#include "run/PlayerModel.h"
#include "run/RuleModels.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/WinName.h"
#include "shell/core/Model.h"
#include "shell/core/PlayerPrefManager.h"
#include "shell/save/GameDataManager.h"
#include "shell/windows/UIManager.h"

#include "shell/core/CoreFixture.h"

namespace game {
namespace {

/// The pop-up: records the achievement it was opened for and the game time it showed.
std::vector<std::pair<int, double>> shown;

// The window is registered by type, so a test cannot hand it a log and it writes to the file-level
// list instead. It closes at once, so the gap between two entries comes from the manager's pacing.
class PopupWin : public UIBoxBase {
public:
    void OnShow(const EventArg& datas) override {
        shown.emplace_back(datas.Get<int>(0), eng::Scheduler::Instance().Time());
        Close();
    }
};

class AchievementTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        shown.clear();
        eng::UICanvas::Install();
        // The name has to match the script attribute in the template text below, which ties the
        // template to this class.
        UIManager::RegisterWindow<PopupWin>("PopupWin");
        eng::Templates::Instance().AddText(std::string(WinName::Achievement), R"(<Window script="PopupWin"/>)");
        UIManager::Instance().Initialize();
        // The rows are not in ID order, so the sorted list that the first test expects is the
        // manager's doing.
        ASSERT_TRUE(ConfigManager::Instance().StoreTable("Achievement", R"({"Value":[
            {"ID":16,"Reward":20},{"ID":12,"Reward":10},{"ID":15,"Reward":5},{"ID":10,"Reward":40},
            {"ID":1004,"Reward":60},{"ID":111,"Reward":80}]})"));
        GameDataManager::Instance().LoadData();
        RegisterRuleModels();
        Model::Instance().Initialize();
        AchievementManager::Instance().Initialize();
        player().SetDiamond(0);
    }
    void TearDown() override {
        CoreTest::TearDown();
        // SetMaker is static, so what it holds would last into later tests if it were not reset.
        Model::SetMaker(nullptr);
    }

    static PlayerModel& player() { return Model::Instance().Player(); }
    static AchievementManager& achievements() { return AchievementManager::Instance(); }
    // Sixty frames make one second, and a fraction of a frame is cut off.
    void Run(double seconds) { engine->RunFrames(int(seconds * 60)); }
};

TEST_F(AchievementTest, FinishesOncePaysOnceAndListsSorted) {
    EXPECT_EQ(achievements().AchievementList, (std::vector<int>{10, 12, 15, 16, 111, 1004}));
    EXPECT_FALSE(achievements().GetFinishState(15));

    achievements().TriggerAchievement(15);
    achievements().TriggerAchievement(15);
    Run(6);
    EXPECT_EQ(player().Diamond(), 5);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(achievements().GetFinishState(15));
    EXPECT_TRUE(PlayerPrefManager::Instance().GetBool("achievement15", false));

    // A later process reads the preference, not this process's cache.
    achievements().FinishDict.clear();
    // With the cache empty, only the stored achievement15 flag can stop a second payment.
    achievements().TriggerAchievement(15);
    Run(3);
    EXPECT_EQ(player().Diamond(), 5);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(AchievementTest, PopupsReachedTogetherFollowOneAnother) {
    achievements().TriggerAchievement(12);
    achievements().TriggerAchievement(16);
    Run(6);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, 12);
    EXPECT_EQ(shown[1].first, 16);
    // The tolerance of 0.05 seconds is three frames.
    EXPECT_NEAR(shown[1].second - shown[0].second, AchievementManager::PopupSeconds, 0.05);
    EXPECT_FALSE(achievements().Showing());
    EXPECT_EQ(player().Diamond(), 30);
}

TEST_F(AchievementTest, OnlyTheNormalModeFinishesAchievements) {
    for (EGameMode mode : {EGameMode::Challenge, EGameMode::Edit}) {
        player().GameMode = mode;
        // Achievements 12 and 111, the latter for difficulty 11, have rows in the table, so it is
        // the mode and not a missing row that holds them back.
        achievements().TriggerAchievement(12);
        achievements().OnBossDie(16);
        achievements().OnHardLevelFinish(11);
    }
    Run(3);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(player().Diamond(), 0);
    EXPECT_FALSE(achievements().GetFinishState(12));
}

TEST_F(AchievementTest, DifficultyTenWithAHeroFinishesTheHeroFirst) {
    GameDataManager::Instance().Record("test")->playerID = 3;
    // Difficulty 10 finishes two achievements, 1004 for hero 3 and then 10, while difficulty 11
    // adds 111 alone.
    achievements().OnHardLevelFinish(10);
    achievements().OnHardLevelFinish(11);
    Run(9);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, 1004);
    EXPECT_EQ(shown[1].first, 10);
    EXPECT_EQ(shown[2].first, 111);
}

TEST_F(AchievementTest, AnIdWithoutARowIsLoggedAndLeftUnfinished) {
    achievements().TriggerAchievement(19);
    Run(3);
    const auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("19"), std::string::npos);
    EXPECT_FALSE(PlayerPrefManager::Instance().GetBool("achievement19", false)) << "a later row can still pay it";
    EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace game
