// Loads the shipped tables from disk, as start-up does, and checks what the game relies on.

#include "engine/assets/SpriteAtlas.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameConst.h"
#include "shell/config/TextIds.h"

#include "shell/core/CoreFixture.h"

#include <set>

namespace game {
namespace {

// Loads the real tables before each test, so a test body can read ConfigManager directly and need
// not wait.
class ShippedTablesTest : public testing::CoreTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        ConfigManager::Instance().Initialize([this] { finished = true; },
                                             [this](const std::string& message) { failure = message; });
        // Nothing arrives while Initialize runs: every table comes on a later frame.
        EXPECT_FALSE(finished);
        // Waits for either outcome, with 10 as the limit. A refused table ends the wait at once,
        // and the assertion below prints its message.
        engine->RunUntil([this] { return finished || !failure.empty(); }, 10);
        ASSERT_TRUE(finished) << failure;
    }

    // Comparing neighbours is enough to prove the order of the whole table. The comparison is
    // strict, so a repeated ID fails too. Starting at 1 lets an empty or one-row table pass, and i
    // + 1 in the message counts rows from 1.
    template <class Row>
    static void ExpectIdsAscending(const ConfigTable<Row>& table, const char* name) {
        for (size_t i = 1; i < table.Rows().size(); ++i)
            EXPECT_LT(table.Rows()[i - 1].ID, table.Rows()[i].ID) << name << " row " << i + 1 << " is out of id order";
    }

    // Set on success alone; a failed load leaves it false and fills failure instead.
    bool finished = false;
    std::string failure;
};

// First collects the text ids that the constants and table rows refer to, then looks each one up
// in the language table.
TEST_F(ShippedTablesTest, RowsAreInIdOrderAndEveryTextTheyNameExists) {
    const ConfigManager& config = ConfigManager::Instance();
    ExpectIdsAscending(config.Language, "Language");
    ExpectIdsAscending(config.Equip, "Equip");
    ExpectIdsAscending(config.Buff, "Buff");
    ExpectIdsAscending(config.Charactor, "Charactor");
    ExpectIdsAscending(config.Enemy, "Enemy");
    ExpectIdsAscending(config.Card, "Card");
    ExpectIdsAscending(config.MapEvent, "MapEvent");
    ExpectIdsAscending(config.MapAction, "MapAction");
    ExpectIdsAscending(config.Level, "Level");
    ExpectIdsAscending(config.Achievement, "Achievement");

    // A set, so an id named by several sources is checked and reported once.
    std::set<int> needed;
    // Both ends are included: range(163, 165) adds 163, 164 and 165.
    auto range = [&](int first, int last) {
        for (int id = first; id <= last; ++id) needed.insert(id);
    };
    // These ids and the ranges after them are literal numbers, so a new fixed text must be added
    // here by hand to be covered.
    for (int id : {9, 11, 12, 20, 21, 109, 112, 113, 117, 141, 142, 186, 188}) needed.insert(id);
    range(44, 74), range(80, 97), range(130, 137), range(147, 160), range(163, 165), range(172, 174), range(177, 179);
    // The list leaves out 14, 15 and 20, so no name is demanded for those blocks.
    for (int block : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 21, 22, 23})
        needed.insert(TextOffset::BlockName + block);
    needed.insert(GameConst::HardLevelDesc.begin(), GameConst::HardLevelDesc.end());
    needed.insert(GameConst::MapStartTalk.begin(), GameConst::MapStartTalk.end());
    needed.insert(GameConst::MapStartExitText.begin(), GameConst::MapStartExitText.end());
    needed.insert(GameConst::EquipTitle.begin(), GameConst::EquipTitle.end());
    needed.insert({EffectTextId::HpLoss, EffectTextId::HpGain, EffectTextId::ShieldGain, EffectTextId::ShieldLoss,
                   EffectTextId::PowerGain, EffectTextId::EnergyGain, EffectTextId::PoisonGain, CardTypeTextId::Curse,
                   CardTypeTextId::Attack, CardTypeTextId::Skill, CardTypeTextId::Ability});
    using namespace TextOffset;
    // A row does not store its text ids; each is the row's ID plus a fixed offset. With hero 3 the
    // name is text 1003, so adding a row to a table also requires its language rows.
    for (const auto& row : config.Charactor) needed.insert({row.ID + CharactorName, row.ID + CharactorDesc});
    for (const auto& row : config.Enemy) needed.insert({row.ID + EnemyName, row.ID + EnemyDesc});
    // Equipment contributes a name and no description, unlike the tables around it.
    for (const auto& row : config.Equip) needed.insert(row.ID + EquipName);
    for (const auto& row : config.Card) needed.insert({row.ID + CardName, row.ID + CardDesc});
    for (const auto& row : config.MapAction) needed.insert({row.ID + MapActionDesc, row.ID + MapActionResult});
    for (const auto& row : config.MapEvent) needed.insert({row.ID + MapEventName, row.ID + MapEventDesc});
    for (const auto& row : config.Buff) needed.insert({row.ID + BuffName, row.ID + BuffDesc});
    for (const auto& row : config.Achievement) needed.insert({row.ID + AchievementName, row.ID + AchievementDesc});

    for (int id : needed) {
        const LanguageConfig* row = config.Language.Find(id);
        // Must be an assertion, because the next lines read through the pointer. It ends the test
        // at the first missing row, whereas empty texts are gathered over the whole loop.
        ASSERT_NE(row, nullptr) << "language row " << id << " is missing";
        EXPECT_FALSE(row->ZH.empty()) << "language row " << id << " has no ZH text";
        EXPECT_FALSE(row->EN.empty()) << "language row " << id << " has no EN text";
    }
}

// Checks the hero line-up, then that the level table asks for more experience than a whole run can
// pay.
TEST_F(ShippedTablesTest, FourHeroesTwoFreeTwoLockedAndLevelsForAWholeRun) {
    const ConfigManager& config = ConfigManager::Instance();
    ASSERT_EQ(config.Charactor.size(), 4u);
    int locked = 0;
    std::set<int> extraBlocks;
    for (const auto& hero : config.Charactor) {
        EXPECT_LT(hero.ID, 100);
        EXPECT_GT(hero.Hp, 0);
        // The comparison adds 1 for a locked hero and 0 for any other.
        locked += hero.Lock == 1;
        extraBlocks.insert(hero.ExtraBlock);
    }
    EXPECT_EQ(locked, 2);
    // Four heroes and four different values in the set mean that no two heroes share an extra
    // block.
    EXPECT_EQ(extraBlocks, (std::set<int>{int(EBlockType::Attack), int(EBlockType::Poison), int(EBlockType::Sacrifice),
                                          int(EBlockType::Cure)}));

    // A run of three maps of battles every stair cannot outgrow the table.
    const int battles = 3 * (GameConst::MaxStairIndex + 1);
    // Counts each stair of the three maps as a battle paying BossEnemyExp.
    const int mostExperience = battles * GameConst::BossEnemyExp;
    int needed = 0;
    for (const auto& level : config.Level) {
        // A level with no cost would add nothing to the sum below.
        EXPECT_GT(level.Exp, 0);
        needed += level.Exp;
    }
    // Strictly greater, so that even this much experience leaves the last level unfinished.
    EXPECT_GT(needed, mostExperience);
}

// Sprite names are built from IDs at run time, so a portrait absent from the atlas would not show
// up when the code is compiled.
TEST_F(ShippedTablesTest, EveryEnemyAndHeroHasItsPortraitAndEveryHeroItsIcon) {
    const ConfigManager& config = ConfigManager::Instance();
    // Loaded directly and used at once, with no callback and no frame to run.
    auto atlas = eng::SpriteAtlas::Load(eng::SpriteAtlas::AddressOf("Charactor"));
    ASSERT_NE(atlas, nullptr);
    // Names are collected instead of failing one by one, so a single run lists everything that is
    // absent.
    std::vector<std::string> missing;
    auto need = [&](const std::string& name) {
        if (!atlas->Find(name)) missing.push_back(name);
    };
    // Enemy portraits use the prefix "Charactor", so enemy 12 needs "Charactor12", while heroes
    // use "Player". The two kinds can therefore share an ID without sharing a sprite.
    for (const auto& enemy : config.Enemy) need("Charactor" + std::to_string(enemy.ID));
    for (const auto& hero : config.Charactor) {
        need("Player" + std::to_string(hero.ID));
        // Icon already holds the full sprite name and is looked up as it stands.
        need(hero.Icon);
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
}  // namespace game
