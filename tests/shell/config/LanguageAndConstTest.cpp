/*
 * Checks how text ids become language strings, how the game's constants behave in arithmetic, and
 * what deployment keys read as. The language tests put a small table straight into ConfigManager,
 * so no asset load is involved. Lookups then go through LanguageModel or through a config row that
 * adds its offset to its ID. Missing texts and keys read as empty strings instead of failing. The
 * game constants and the deployment values are shared by the whole process, so a test that changes
 * a constant has to put it back.
 */
#include "shell/config/ConfigManager.h"
#include "shell/config/Deployment.h"
#include "shell/config/GameConst.h"
#include "shell/config/LanguageModel.h"
#include "shell/config/TextIds.h"
#include "shell/config/WinName.h"
#include "shell/core/Utility.h"

#include "shell/core/CoreFixture.h"

#include <set>

namespace game {
namespace {

class LanguageTest : public testing::CoreTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        // The ids are chosen to meet the offsets the tests use: 7205 is the description of card
        // 205, and 72051 its upgraded form, 10 * 205 + 70001.
        ASSERT_TRUE(ConfigManager::Instance().StoreTable("Language", R"({"Value":[
            {"ID":1003,"ZH":"血契术士","EN":"Warlock"},
            {"ID":7205,"ZH":"造成 {0} 点伤害"},
            {"ID":72051,"ZH":"造成 {0} 点伤害，再造成 {1} 点"},
            {"ID":20042,"ZH":"毒"},
            {"ID":30,"ZH":"恢复 {0}% 生命"},
            {"ID":31,"ZH":"没有占位"}
        ]})"));
    }
};

TEST_F(LanguageTest, TextsByIdAndOffset) {
    EXPECT_EQ(LanguageModel::GetLanguage(0), "");
    EXPECT_EQ(LanguageModel::GetLanguage(31), "没有占位");
    CharactorConfig hero;
    hero.ID = 3;
    // The row supplies just its ID and the offset does the rest: hero 3 reads text 1003, and buff
    // 42 below reads 20042.
    EXPECT_EQ(hero.Name(), "血契术士");
    CardConfig card;
    card.ID = 205;
    EXPECT_EQ(card.Desc(), "造成 {0} 点伤害");
    BuffConfig buff;
    buff.ID = 42;
    EXPECT_EQ(buff.Name(), "毒");
    // The upgraded card description: ten times the level-1 description plus one, 10·ID + 70001.
    EXPECT_EQ(TextOffset::UpgradedDesc(205 + TextOffset::CardDesc), 205 * 10 + 70001);
    // 42 * 10 + 300001 = 300421, the buff counterpart of the card rule above.
    EXPECT_EQ(TextOffset::UpgradedDesc(42 + TextOffset::BuffDesc), 42 * 10 + 300001);
}

TEST_F(LanguageTest, FormatsValuesIntoPlaceholders) {
    EXPECT_EQ(LanguageModel::GetLanguage(7205, 7), "造成 7 点伤害");
    // A float is printed without trailing zeros.
    EXPECT_EQ(LanguageModel::GetLanguage(30, 12.5f), "恢复 12.5% 生命");
    // The strings fill {0} and {1} by position.
    EXPECT_EQ(LanguageModel::GetLanguage(72051, std::vector<std::string>{"6", "3"}), "造成 6 点伤害，再造成 3 点");
    // A text with no placeholder comes back unchanged, and the value is dropped.
    EXPECT_EQ(LanguageModel::GetLanguage(31, 7), "没有占位");
    EXPECT_EQ(LanguageModel::GetLanguage(999, 7), "");
}

TEST(GameConstTest, FractionsAreSinglePrecisionBeforeTheFloor) {
    // 1.3f is a little below 1.3, so single precision floors lower for some counts.
    EXPECT_EQ(GameConst::FloorTimes(GameConst::HardEnemyMaxHp, 90), 116);
    // The same sum in double precision gives 117, one more than the single-precision result above.
    EXPECT_EQ(int(std::floor(1.3 * 90)), 117);
    // The exact product of 1.3f and 100 is about 129.999995, but floats near 130 are about
    // 0.000015 apart, so it rounds to 130 before the floor. Multiplying in double would give 129.
    EXPECT_EQ(GameConst::FloorTimes(GameConst::HardEnemyMaxHp, 100), 130);
    EXPECT_EQ(GameConst::FloorTimes(GameConst::RestPercent, 75), 30);
    EXPECT_EQ(GameConst::FloorTimes(GameConst::HardRewardGoldPercent, 30), 22);
}

TEST(GameConstTest, TextListsLinkStepsAndWindowNames) {
    EXPECT_EQ(GameConst::HardLevelDesc.size(), size_t(GameConst::MaxHardLevel));
    EXPECT_EQ(GameConst::HardLevelDesc.front(), 179);
    EXPECT_EQ(GameConst::HardLevelDesc.back(), 188);

    // A diagonal neighbour and the cell itself have an entry; a cell two columns away does not and
    // gives null.
    ASSERT_NE(GameConst::FindLinkStep({1, -1}), nullptr);
    EXPECT_NE(GameConst::FindLinkStep({0, 0}), nullptr);
    EXPECT_EQ(GameConst::FindLinkStep({2, 0}), nullptr);

    EXPECT_EQ(WinName::Setting, "UISet");
    // The set drops duplicates, so a name listed twice would not count towards the 54.
    std::set<std::string_view> names(WinName::All.begin(), WinName::All.end());
    EXPECT_EQ(names.size(), 54u);
    for (std::string_view name : WinName::All) EXPECT_TRUE(name.starts_with("UI")) << name;
}

TEST(GameConstTest, StartChoicesKeepTheirShuffledOrder) {
    const std::vector<int> before = GameConst::StartNormalChoose;
    // Shuffles the shared list in place, not a copy.
    Utility::Shuffle(GameConst::StartNormalChoose);
    const std::vector<int> shuffled = GameConst::StartNormalChoose;
    EXPECT_NE(shuffled, before);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), before.begin(), before.end()));
    // The next run starts from this order, not from the declared one.
    EXPECT_EQ(GameConst::StartNormalChoose, shuffled);
    // Restores the declared order, since the list outlives this test and others may read it.
    GameConst::StartNormalChoose = before;
}

class DeploymentTest : public testing::CoreTest {};

TEST_F(DeploymentTest, ShippedEmptyAndMissingKeysReadEmpty) {
    EXPECT_EQ(GameConst::ChatGroup(), "");
    Deployment::Instance().Load(R"({"ChatGroup":"123456789","GiftCodeUrl":"https://example.invalid/redeem"})");
    EXPECT_EQ(GameConst::ChatGroup(), "123456789");
    EXPECT_EQ(Deployment::Instance().Get(Deployment::SponsorUrlKey), "");
    // Text that does not parse also drops the values loaded before it, so ChatGroup reads empty
    // again, and exactly one error is logged.
    Deployment::Instance().Load("not json");
    EXPECT_EQ(GameConst::ChatGroup(), "");
    EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace game
