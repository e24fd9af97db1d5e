// The shipped enemies of the maps authored so far, loaded from disk as start-up does: the roster the pools draw from,
// both AI tables of every enemy parsing whole, the executors, walkers and group types they reach
// together, the buffs their intentions need, and the texts, portraits and achievements around them.

#include "battle/ai/AIData.h"
#include "engine/assets/SpriteAtlas.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/TextIds.h"

#include "support/HeadlessEngine.h"
#include "support/ShippedTables.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace game {
namespace {

/// The maps whose enemies are authored; each has the whole roster of a map.
const std::set<int> RosterMaps = {1, 2};

// Reads the file straight from the source tree, past the engine's loader. A file that cannot be
// opened yields an empty string, which the caller has to check for.
std::string ReadTable(int enemyId, bool hard) {
    const std::string path = std::string(RUNESTAIR_SOURCE_DIR) + "/Assets/GameData/AIData/AIData_" +
                             std::to_string(enemyId) + (hard ? "_1" : "") + ".json";
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The intentions by the executor that carries them out: the stem for Action, the type otherwise.
std::string ExecutorOf(const AIIntention& intention) {
    switch (intention.IntentionType) {
        case EIntentionType::Action: return intention.Name;
        case EIntentionType::Grid: return "Grid";
        case EIntentionType::AddBuff: return "AddBuff";
        case EIntentionType::Pollute: return "Pollute";
        // The question mark is not among the expected executors, so an intention of another type
        // fails the final comparison.
        default: return "?";
    }
}

/// Whether an intention can make the number a group of this type shows; the types whose number
/// is always 0 accept anything.
bool CanShow(EIntentionGroupType type, const AIIntention& intention) {
    const std::string executor = ExecutorOf(intention);
    const auto gridOf = [&](const char* kind) {
        // Just the first kind of a Grid intention is looked at, so a group showing its second kind
        // would not be accepted on that ground.
        return executor == "Grid" && !intention.StringParam.empty() && intention.StringParam[0] == kind;
    };
    switch (type) {
        case EIntentionGroupType::Attack:
        case EIntentionGroupType::AttackShield:
        case EIntentionGroupType::AttackBuff:
        case EIntentionGroupType::AttackDebuff: {
            // These are the executors whose record can carry damage. Copy, Lazy and Dementor come
            // up again below, because their records can carry a shield or a cure as well.
            static const std::set<std::string> damaging = {"Attack",  "AttackShield", "AttackBuff",      "AttackByShield",
                                                           "MoneyAttack", "PawPaw",  "PercentHpAttack", "Copy",
                                                           "Lazy",    "Dementor"};
            return damaging.contains(executor) || gridOf("Attack");
        }
        case EIntentionGroupType::Shield: return gridOf("Shield") || executor == "Copy" || executor == "Dementor";
        case EIntentionGroupType::Power: return gridOf("Power");
        case EIntentionGroupType::Cure:
            return gridOf("Cure") || executor == "CureHalf" || executor == "Lazy" || executor == "Dementor";
        case EIntentionGroupType::Poison: return gridOf("Poison") || executor == "Dementor";
        case EIntentionGroupType::Sacrifice: return gridOf("Sacrifice") || executor == "Dementor";
        default: return true;
    }
}

/// The buff stems an intention hands out (a Grid intention names a block type instead).
std::vector<std::string> StemsOf(const AIIntention& intention) {
    // The strings of a Grid intention are kinds of block, and looking them up among the buffs
    // would fail.
    if (intention.IntentionType == EIntentionType::Grid) return {};
    return intention.StringParam;
}

// Loads the shipped tables once for each test and gathers the enemies of the authored maps. The
// tests then hold the rows, the AI tables and the atlas against each other, so a mistake in the
// data shows up here by enemy ID and not in the middle of a battle.
class ShippedEnemiesTest : public testing_support::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        ASSERT_EQ(testing_support::LoadShippedTables(*engine), "");
        // These pointers lead into the configuration's own rows, so the tables must not be loaded
        // again while a test uses them.
        for (const EnemyConfig& row : ConfigManager::Instance().Enemy)
            if (RosterMaps.contains(row.Map)) enemies.push_back(&row);
        eng::Log::TakeCaptured();  // the tables' own checks have tests of their own
    }

    bool HasStem(const std::string& stem) const {
        for (const BuffConfig& row : ConfigManager::Instance().Buff)
            if (row.BuffTypeName == stem) return true;
        return false;
    }

    /// Warnings and errors logged since the last call: a shipped table draws neither.
    std::vector<std::string> TakeComplaints() {
        std::vector<std::string> complaints;
        // Taking the lines also clears them, so each call reports what came up since the one
        // before. This lets a complaint be pinned to the table just parsed.
        for (auto& line : eng::Log::TakeCaptured())
            if (line.Level != eng::LogLevel::Info) complaints.push_back(line.Text);
        return complaints;
    }

    std::vector<const EnemyConfig*> enemies;
};

TEST_F(ShippedEnemiesTest, EachMapHasItsRosterOnFreeIds) {
    // Counted by map and then by pool level.
    std::map<int, std::map<int, int>> normalsByLevel;
    std::map<int, int> elites, bosses;
    // IDs set aside for enemies met in events; a roster enemy must not take one.
    const std::set<int> eventIds = {10, 38, 42, 62, 63, 64, 66, 72, 76, 77};
    for (const EnemyConfig* row : enemies) {
        EXPECT_FALSE(eventIds.contains(row->ID)) << row->ID << " is kept for an event enemy";
        // Stops the test unless there are two values, because both are read by index on the next
        // line.
        ASSERT_EQ(row->Hp.size(), 2u) << row->ID;
        EXPECT_LT(row->Hp[0], row->Hp[1]) << row->ID << ": the range of maximum health is empty";
        switch (row->UnitType()) {
            case EUnitType::Normal: ++normalsByLevel[row->Map][row->PoolLevel]; break;
            case EUnitType::Elite: ++elites[row->Map]; break;
            case EUnitType::Boss: ++bosses[row->Map]; break;
            default: ADD_FAILURE() << row->ID << " is in no pool";
        }
    }
    for (int map : RosterMaps) {
        // The whole map is compared, so a normal enemy at an unexpected level fails as surely as a
        // missing one. Each map comes to 4 x 4 normals, 5 elites and 3 bosses, 24 enemies in all.
        EXPECT_EQ(normalsByLevel[map], (std::map<int, int>{{1, 4}, {2, 4}, {3, 4}, {4, 4}})) << "map " << map;
        EXPECT_EQ(elites[map], 5) << "map " << map;
        EXPECT_EQ(bosses[map], 3) << "map " << map;
    }
}

TEST_F(ShippedEnemiesTest, EveryEnemyHasBothTablesAndTogetherTheyReachEveryExecutorWalkerAndGroupType) {
    // These three sets are filled across all enemies and both difficulties, and are judged only
    // after the loop.
    std::set<std::string> executors;
    std::set<EAIType> walkers;
    std::set<EIntentionGroupType> groupTypes;
    for (const EnemyConfig* row : enemies) {
        std::set<std::string> rowBuffs(row->Buffs.begin(), row->Buffs.end());
        // The harder table has the same name with "_1" added, and each enemy needs both.
        for (bool hard : {false, true}) {
            const std::string asset = "AIData_" + std::to_string(row->ID) + (hard ? "_1" : "");
            const std::string text = ReadTable(row->ID, hard);
            ASSERT_FALSE(text.empty()) << asset << " is missing";
            const std::optional<AIData> table = AIData::Parse(text, asset);
            ASSERT_TRUE(table) << asset;
            // Taken right after parsing, so a warning is reported against the table that caused
            // it. A table may parse and still draw a warning, which fails here.
            EXPECT_EQ(TakeComplaints(), std::vector<std::string>{}) << asset;
            walkers.insert(table->AIType);
            for (const AIStepData& step : table->StepList)
                for (const AIIntentionGroup& group : step.IntentionGroupList) {
                    groupTypes.insert(group.GroupType);
                    bool shows = false;
                    for (const AIIntention& intention : group.IntentionList) {
                        const std::string executor = ExecutorOf(intention);
                        executors.insert(executor);
                        // One fitting intention is enough; the others in the group may do things
                        // that the number does not show.
                        shows = shows || CanShow(group.GroupType, intention);
                        for (const std::string& stem : StemsOf(intention))
                            EXPECT_TRUE(HasStem(stem)) << asset << " " << group.IntentionName << " gives " << stem;
                        // These are the executors that deal cards. Their first number is a card
                        // ID, and a negative rarity marks a curse. Plain Pollute is left out
                        // because its first number is a block type.
                        if (executor.starts_with("Pollute") && executor != "Pollute") {
                            const CardConfig* curse = ConfigManager::Instance().Card.Find(intention.IntParam.at(0));
                            EXPECT_TRUE(curse && curse->Rare < 0) << asset << " " << executor << " deals no curse";
                        }
                        // A Grid attack carries a number of hits but no strength, which comes from
                        // the enemy's attack. With an attack of 0, any number of hits deals
                        // nothing.
                        if (executor == "Grid" && intention.StringParam == std::vector<std::string>{"Attack"})
                            EXPECT_GT(row->Attack, 0) << asset << ": its hits would do nothing";
                        // Some executors depend on a buff the enemy holds from the start. Copy,
                        // for one, deals 0 without its buff, and Lazy subtracts what DestroyCount
                        // has counted.
                        static const std::map<std::string, std::vector<std::string>> needs = {
                            {"Lazy", {"DestroyCount", "LinkChangeAI"}},
                            {"Copy", {"Copy"}},
                            {"PawPaw", {"HurtChangeAI"}},
                            {"AttackByShield", {"ShieldChangeAI"}},
                        };
                        if (auto need = needs.find(executor); need != needs.end())
                            for (const std::string& stem : need->second)
                                EXPECT_TRUE(rowBuffs.contains(stem)) << row->ID << " uses " << executor << " without " << stem;
                    }
                    EXPECT_TRUE(shows) << asset << " " << group.IntentionName << " shows a number none of its intentions makes";
                }
        }
    }
    // The comparison works both ways: an executor that no shipped enemy uses fails, and so does a
    // name that is not expected.
    EXPECT_EQ(executors, (std::set<std::string>{
                             "Attack", "AttackShield", "AttackBuff", "AttackByShield", "MoneyAttack", "PawPaw",
                             "PercentHpAttack", "Copy", "Lazy", "CureHalf", "Dementor", "Grid", "AddBuff",
                             "ShieldBuff", "DoublePoison", "Erosion", "Sunder", "Pollute", "PollutePrepareCard",
                             "PolluteDropCard", "PollutePickCard"}));
    EXPECT_EQ(walkers, (std::set<EAIType>{EAIType::Line, EAIType::Condition, EAIType::Loop}));
    // Compared by number alone, so a new group type needs an enemy that uses it and a higher count
    // here.
    EXPECT_EQ(groupTypes.size(), 12u);
}

TEST_F(ShippedEnemiesTest, InnateBuffsTextsPortraitsAndAchievementsExist) {
    const ConfigManager& config = ConfigManager::Instance();
    // One atlas holds the portraits of enemies and heroes, so it is loaded once, before the loop.
    auto atlas = eng::SpriteAtlas::Load(eng::SpriteAtlas::AddressOf("Charactor"));
    ASSERT_TRUE(atlas);
    std::set<std::string> glyphs;
    for (const EnemyConfig* row : enemies) {
        // Buffs, levels and stacks are lists read side by side, so a shorter one would leave a
        // buff without its level or stack.
        EXPECT_EQ(row->Buffs.size(), row->BuffsLevel.size()) << row->ID;
        EXPECT_EQ(row->Buffs.size(), row->BuffsStack.size()) << row->ID;
        for (const std::string& stem : row->Buffs) EXPECT_TRUE(HasStem(stem)) << row->ID << " holds " << stem;
        for (int offset : {TextOffset::EnemyName, TextOffset::EnemyDesc}) {
            // A text's ID is the enemy's ID plus a fixed offset for the kind of text, and both
            // languages must be filled in.
            const LanguageConfig* text = config.Language.Find(row->ID + offset);
            ASSERT_TRUE(text) << row->ID << " has no text " << row->ID + offset;
            EXPECT_FALSE(text->ZH.empty() || text->EN.empty()) << row->ID + offset;
        }
        EXPECT_FALSE(row->Talk.empty()) << row->ID;
        for (const std::string& line : row->Talk) EXPECT_FALSE(line.empty()) << row->ID;
        const eng::SpriteDefinition* portrait = atlas->Find("Charactor" + std::to_string(row->ID));
        ASSERT_TRUE(portrait) << row->ID;
        // The figure is its largest layer; the pieces around it may repeat from one enemy to another.
        ASSERT_FALSE(portrait->Layers.empty()) << row->ID;
        // On equal scales the first layer wins. The check for an empty list has to come before
        // this, as there would be no layer to read.
        const auto figure = std::max_element(portrait->Layers.begin(), portrait->Layers.end(),
                                              [](const auto& a, const auto& b) { return a.Scale < b.Scale; });
        // Inserting reports false for a name already seen, so two enemies with the same figure are
        // caught even across maps.
        EXPECT_TRUE(glyphs.insert(figure->Name).second) << row->ID << " shares its figure";
        if (row->UnitType() == EUnitType::Boss) {
            // A boss's achievement is filed under the boss's own ID, and its name and description
            // follow by offset as the other texts do.
            EXPECT_TRUE(config.Achievement.Contains(row->ID)) << "boss " << row->ID << " has no achievement";
            EXPECT_TRUE(config.Language.Contains(row->ID + TextOffset::AchievementName)) << row->ID;
            EXPECT_TRUE(config.Language.Contains(row->ID + TextOffset::AchievementDesc)) << row->ID;
        }
    }
    for (const CharactorConfig& hero : config.Charactor)
        EXPECT_TRUE(atlas->Find("Player" + std::to_string(hero.ID))) << "hero " << hero.ID;
    // SetUp emptied the log, so an error found here came from loading the atlas or from the
    // lookups above.
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace game
