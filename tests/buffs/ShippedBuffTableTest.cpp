// The shipped buff table, loaded from disk as start-up does: every row has its class, passes the
// row checker, shows an icon that exists and has its two texts.

#include "buffs/BuffModel.h"
#include "buffs/BuffRowRules.h"
#include "engine/assets/SpriteAtlas.h"
#include "run/RuleModels.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/TextIds.h"
#include "shell/core/Model.h"
#include "shell/save/GameDataManager.h"

#include "support/HeadlessEngine.h"
#include "support/ShippedTables.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace game {
namespace {

// Works on the headless engine without the battle fixture. Each test loads the shipped tables,
// then GameDataManager's data, then registers the rule models and initializes them, in that order,
// since the models are built over the loaded configuration.
class ShippedBuffTableTest : public testing_support::HeadlessEngineTest {
protected:
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        // The maker is static and would otherwise carry over into later tests in the same process;
        // it goes after the base class has taken its own things down.
        Model::SetMaker(nullptr);
    }
};

TEST_F(ShippedBuffTableTest, EveryRowWorksAsItsClassNeeds) {
    // An empty string means the tables loaded. An assert, because the checks below would otherwise
    // fail for want of rows, or pass over an empty table.
    ASSERT_EQ(testing_support::LoadShippedTables(*engine), "");
    GameDataManager::Instance().LoadData();
    RegisterRuleModels();
    Model::Instance().Initialize();
    // Taken after Initialize, so it covers errors from the loading steps as well as from building
    // the models.
    EXPECT_TRUE(TakeErrors().empty());

    const ConfigManager& config = ConfigManager::Instance();
    // Rows are checked by themselves and against each other, such as a buff that gives another one
    // without a row.
    EXPECT_TRUE(BuffRowRules::Check(config).empty());
    EXPECT_TRUE(Model::Instance().Buff().RowsWithoutClass().empty());
    auto atlas = eng::SpriteAtlas::Load(eng::SpriteAtlas::AddressOf("BuffIcon"));
    // Must stop here if the atlas did not load, since the loop dereferences it.
    ASSERT_TRUE(atlas);
    for (const BuffConfig& row : config.Buff) {
        EXPECT_TRUE(atlas->Find(row.Icon)) << row.BuffTypeName << " shows the missing icon " << row.Icon;
        // Text IDs are the row ID plus an offset for name or description, so renumbering a row
        // means moving both texts too.
        EXPECT_TRUE(config.Language.Contains(row.ID + TextOffset::BuffName)) << row.BuffTypeName;
        EXPECT_TRUE(config.Language.Contains(row.ID + TextOffset::BuffDesc)) << row.BuffTypeName;
    }
    // Named one by one because the loop above only sees rows that exist; a row dropped from the
    // table would slip past it. GetBuffIDByName gives 0 for a stem without a row.
    for (const char* stem : {"Poison", "Bleed", "Weak", "Fragile", "HarmMore", "ExtraHarm", "ShieldBonus", "Iron",
                             "SelfCure", "Thorns", "TempAttack", "Attack", "Muscle", "Life", "NoCure", "LastPower",
                             "SuckBlood", "TempShield", "DelayEnergy", "DelayPoint", "AutoEnergy", "Blind", "Disarm",
                             "Hard", "Ghost", "Ginger", "Radish", "Pummel", "Strong", "MedicineClassic", "Bandage",
                             "GeckoTail", "RapidHeal", "ProteinBar"})
        EXPECT_NE(Model::Instance().Buff().GetBuffIDByName(stem), 0) << stem << " has no row";
    // And every class has a row to be made from; the probes of other tests live in the same registry.
    BuffModel::Registry().ForEachName([](const std::string& stem) {
        // Skips this one stem, not the walk: the return leaves only the lambda.
        if (stem.starts_with("Probe")) return;
        EXPECT_NE(Model::Instance().Buff().GetBuffIDByName(stem), 0) << stem << " has a class but no row";
    });
}

TEST_F(ShippedBuffTableTest, EveryHandAndPileBuffHasARowAndAnIconOfItsOwn) {
    ASSERT_EQ(testing_support::LoadShippedTables(*engine), "");
    GameDataManager::Instance().LoadData();
    RegisterRuleModels();
    Model::Instance().Initialize();
    const ConfigManager& config = ConfigManager::Instance();
    auto atlas = eng::SpriteAtlas::Load(eng::SpriteAtlas::AddressOf("BuffIcon"));
    ASSERT_TRUE(atlas);
    for (const char* stem : {"Assault", "BattleStartPick", "BlackWhistle", "Charger", "CompletePick", "DestroyPick",
                             "FirstDamagePick", "Joke", "Master", "NextDouble", "Sacrifice", "Salve", "SoulRing",
                             "TurnStartPick"}) {
        EXPECT_TRUE(BuffModel::Registry().Contains(stem)) << stem;
        const int id = Model::Instance().Buff().GetBuffIDByName(stem);
        // Stops here on 0, as the row lookup below would have nothing to find; stems after it are
        // then not checked in this run.
        ASSERT_NE(id, 0) << stem << " has no row";
        const BuffConfig* row = config.Buff.Find(id);
        ASSERT_TRUE(row);
        // The icon has to bear the stem's own name, so a row that borrows another buff's icon
        // fails even though the picture exists.
        EXPECT_EQ(row->Icon, stem) << "an icon of its own";
        EXPECT_TRUE(atlas->Find(row->Icon)) << stem;
    }
}

/// The stems of the battle rule, board, enemy mind and hand and pile families, by family.
struct FamilyStems {
    // Only used in the failure trace, to tell where a stem belongs.
    const char* Family;
    std::vector<const char*> Stems;
};

// The lists are kept by hand, so a stem that is not entered here escapes the check by family,
// though the loops over the whole table and registry still cover it. The hand and pile stems also
// stand in the icon test above, so a change to them must be made in both places.
const std::vector<FamilyStems> RuleAndBoardFamilies = {
    {"battle rules",
     {"AttackCount", "BlackIron", "BottledLight", "Column", "CounterAttack", "DestroyCount", "EnergyHold", "Eyepatch",
      "Imprison", "LimitCore", "LuckyLottery", "PetCage", "Poor", "Row", "Scroll", "Veil", "Weakness"}},
    {"the board",
     {"AttackClear", "AttackClearShield", "BurnAttack", "ClearRewardEnergy", "CollectEnergy", "Disturb", "EmptyBottle",
      "EnergyClear", "Exhausted", "Launch", "LinkCurse", "NeckRing", "PoisonClear", "RandomChangeGrid", "SacrificeClear",
      "ShieldGridClear", "Sprout", "Tingle", "ColumnBomb", "CureGrid", "Decisive", "NearBomb", "PoisonGrid", "RowBomb",
      "SacrificeGrid", "SameBomb", "TrailBomb", "TrailChoose", "TrailPoint", "BurnCore", "WoundCore", "Charm",
      "DestroyLimit", "Interference", "LinkPoint", "RepeatAttackPoint", "RandomBanGrid", "TheWorld", "WhiteList",
      "Sundial", "Transformer"}},
    {"enemy minds",
     {"ArmorHate", "Contort", "Copy", "EnergyChangeAI", "HurtAttack", "HurtChangeAI", "LinkChangeAI", "ShieldChangeAI"}},
    {"hand and pile",
     {"Assault", "BattleStartPick", "BlackWhistle", "Charger", "CompletePick", "DestroyPick", "FirstDamagePick", "Joke",
      "Master", "NextDouble", "Sacrifice", "Salve", "SoulRing", "TurnStartPick"}},
};

/// The families that act in the resolution's passes.
const std::vector<FamilyStems> PassFamilies = {
    {"damage raising",
     {"Amplifier", "Baptism", "BattleWill", "CurseAttack", "ExtremeOffense", "FakeFace", "FirstAttack", "HolyLight",
      "LinkDamage", "ManaDamage", "PowerEvolution", "Preemption", "SelfIgnite", "TempLinkDouble", "ThirdBash",
      "TurnBomb", "Unstoppable"}},
    {"strength granting",
     {"Agile", "AllClearPower", "Armed", "AttackPrefer", "BearAttack", "Charge", "DivinePower", "EnergyTransfer",
      "GridClearPick", "GrowAttack", "GrowingThorn", "Power", "PowerPrefer", "Slingshot", "StartExtraHarm",
      "StartShieldBonus", "StartThorns", "Stong", "Target", "Trebuchet", "WarDrum", "WarRoar"}},
    {"shields and cuts",
     {"Alloy", "ArcaneArmor", "Automation", "BloodArmor", "CompleteShield", "CurlUp", "DemonShield",
      "DestroyShield", "EvilShield", "FirstDamageImmu", "LinkShield", "LivingArmor", "Pliable", "Reflection",
      "SecondTurnShield", "ThirdTurnShield", "Wing"}},
    {"healing, life and drain",
     {"BattleBless", "BattleEndCure", "Belief", "Bloodthirsty", "BraveHeart", "CompleteCure", "Courage", "Danger",
      "DeathHarvest", "EvilBelief", "Feast", "GoodCharm", "KillGainMaxHp", "Meat", "PoisonKill", "Safety",
      "ThirdAttackHeal", "TimeTravel", "Unfear", "WaitKill"}},
    {"afflictions",
     {"Armorize", "Barb", "BleedAttack", "Even", "FragileLink", "Funnel", "Hungry", "Intimidate", "Odd",
      "Offensive", "PoisonedKnife", "PoisonousFog", "ReboundHarmMore", "Sentry", "SharpBlade", "TearWound",
      "Threaten", "WeakAttack"}},
    {"retaliation",
     {"BloodRage", "BodyBomb", "Confront", "Demand", "DestroyHarm", "Enrage", "Frozen", "Leakage", "LinkGrow",
      "LinkHarm", "Punish", "RabidDog", "Rage", "Struggle", "Tough", "Unyield"}},
    {"energy, power and dispel",
     {"Absorb", "Anger", "BloodSacrifice", "Disperse", "Gyro", "LimitEnergy", "Mimosa", "Pill", "Recharge",
      "RedLightning", "Tyrannical"}},
};

/// Every stem of the families has a registered class and a row that the checker finds no fault in.
void ExpectEachStemHasAClassAndARow(const std::vector<FamilyStems>& families) {
    // One check of the whole table serves all stems; its messages are searched for each stem
    // below.
    const std::vector<std::string> problems = BuffRowRules::Check(ConfigManager::Instance());
    for (const FamilyStems& family : families)
        for (const char* stem : family.Stems) {
            // Failures inside this scope name the stem and its family, since the checks themselves
            // say only what is lacking.
            SCOPED_TRACE(fmt::format("{} of {}", stem, family.Family));
            // Expectations, not asserts, so one bad stem does not hide the others.
            EXPECT_TRUE(BuffModel::Registry().Contains(stem)) << "no class";
            EXPECT_NE(Model::Instance().Buff().GetBuffIDByName(stem), 0) << "no row";
            // The parentheses make the match exact: the checker writes buff 1 (Poison), so (Power)
            // does not hit a message about (PowerPrefer). Messages with no parenthesized stem,
            // such as "equipment 8: no buff Gone", are not caught here.
            const std::string tag = fmt::format("({})", stem);
            for (const std::string& problem : problems) EXPECT_EQ(problem.find(tag), std::string::npos) << problem;
        }
}

TEST_F(ShippedBuffTableTest, EveryStemOfTheRuleAndBoardFamiliesHasAClassAndARowTheCheckerAccepts) {
    ASSERT_EQ(testing_support::LoadShippedTables(*engine), "");
    GameDataManager::Instance().LoadData();
    RegisterRuleModels();
    Model::Instance().Initialize();
    // Runs last: the helper reads the singletons that the steps above fill.
    ExpectEachStemHasAClassAndARow(RuleAndBoardFamilies);
}

TEST_F(ShippedBuffTableTest, EveryStemOfThePassFamiliesHasAClassAndARowTheCheckerAccepts) {
    ASSERT_EQ(testing_support::LoadShippedTables(*engine), "");
    GameDataManager::Instance().LoadData();
    RegisterRuleModels();
    Model::Instance().Initialize();
    ExpectEachStemHasAClassAndARow(PassFamilies);
}

}  // namespace
}  // namespace game
