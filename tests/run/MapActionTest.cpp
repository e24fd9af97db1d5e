/*
 * Runs map actions from a made-up table and checks what they do to the hero, the deck, the worn
 * equipment, the pools and the windows asked for. Collect builds an action from its row, with its
 * follow-up if it has one; the action can then be asked for its condition, value and text, and
 * Excute applies it. Prices and the card to trade are settled on collecting, so a test that
 * changes gold, deck or pools collects again afterwards. Errors, notes and seen changes gather in
 * shared logs, which the tests drain before the step they measure.
 */
#include "run/actions/MapActionBase.h"
#include "run/actions/MapActionModel.h"

#include "battle/combatant/CharactorBag.h"
#include "run/EquipBase.h"
#include "run/EquipModel.h"
#include "shell/config/WinName.h"
#include "shell/windows/UIManager.h"

#include "cards/CardFixture.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <set>

namespace game::testing {
namespace {

/// The rows and texts of the test's actions, one line per row: id, class, params, and the rest.
constexpr const char* ActionRows = R"({"Value":[
{"ID":-7,"ClassName":"Gold","Params":[7]},{"ID":-6,"ClassName":"Gold","Params":[6]},{"ID":-5,"ClassName":"Gold","Params":[5]},
{"ID":-4,"ClassName":"Gold","Params":[4]},{"ID":-3,"ClassName":"Hp","Params":[-4]},{"ID":-2,"ClassName":"Gold","Params":[-1]},
{"ID":1,"ClassName":"Gold","Params":[10],"Negative":-3,"NegativeValue":15},
{"ID":2,"ClassName":"Gold","Params":[10],"Negative":1},
{"ID":3,"ClassName":"Gold","Params":[30]},{"ID":4,"ClassName":"Gold","Params":[-1]},
{"ID":5,"ClassName":"RandomGold","Params":[10,12]},{"ID":6,"ClassName":"Gamble","Params":[50,40,120]},
{"ID":7,"ClassName":"Hp","Params":[-5]},{"ID":8,"ClassName":"PercentHp","Params":[-10]},
{"ID":9,"ClassName":"MaxHp","Params":[-5]},{"ID":10,"ClassName":"MaxHp","Params":[5]},
{"ID":11,"ClassName":"PercentMaxHp","Params":[10]},{"ID":12,"ClassName":"GetCard","Params":[11]},
{"ID":13,"ClassName":"GetRandomCard","Params":[2]},{"ID":14,"ClassName":"PickCard","Params":[1]},
{"ID":15,"ClassName":"Curse","Params":[0]},{"ID":16,"ClassName":"Curse","Params":[9]},
{"ID":17,"ClassName":"DeleteAllCurse"},{"ID":18,"ClassName":"ChooseUpgradeCard"},
{"ID":19,"ClassName":"ChooseDeleteCard"},{"ID":20,"ClassName":"ChooseChangeCard"},
{"ID":21,"ClassName":"ChooseCopyCard"},{"ID":22,"ClassName":"ManyChooseCard"},
{"ID":23,"ClassName":"RandomUpgradeCard","Params":[1]},{"ID":24,"ClassName":"UpgradeAllCard"},
{"ID":25,"ClassName":"UpgradeBasic"},{"ID":26,"ClassName":"GetEquip","Params":[301]},
{"ID":27,"ClassName":"GetRandomEquip","Params":[4]},{"ID":28,"ClassName":"GetRandomEquip","Params":[9]},
{"ID":29,"ClassName":"ProbilityGetEquip","Params":[100]},{"ID":30,"ClassName":"ProbilityGetEquip","Params":[0]},
{"ID":31,"ClassName":"HalfFace"},{"ID":32,"ClassName":"LoseEquip","Params":[301]},
{"ID":33,"Condition":6,"ClassName":"RandomCardEquip"},{"ID":34,"ClassName":"RandomGoldEquip","Params":[100]},
{"ID":35,"ClassName":"TriggerBattle","Params":[2]},
{"ID":36,"ClassName":"Nonesuch"},
{"ID":40,"Condition":1,"ConditionValue":50,"ClassName":"Gold","Params":[0]},
{"ID":41,"Condition":2,"ConditionValue":16,"ClassName":"Gold","Params":[0]},
{"ID":42,"Condition":3,"ConditionValue":50,"ClassName":"Gold","Params":[0]},
{"ID":43,"Condition":4,"ConditionValue":2,"ClassName":"Gold","Params":[0]},
{"ID":44,"Condition":5,"ClassName":"Gold","Params":[0]},
{"ID":45,"Condition":6,"ClassName":"Gold","Params":[0]},
{"ID":46,"Condition":7,"ConditionValue":301,"ClassName":"Gold","Params":[0]},
{"ID":47,"Condition":8,"ConditionValue":301,"ClassName":"Gold","Params":[0]},
{"ID":48,"Condition":9,"ClassName":"Gold","Params":[0]},
{"ID":50,"ClassName":"Gold","Params":[1],"Negative":-51},{"ID":-51,"ClassName":"Gold","Params":[1],"Negative":-52},
{"ID":-52,"ClassName":"Gold","Params":[1],"Negative":-51}]})";

// Starts each test with three cards, no gold and equipment pools filled by hand. Among the rows,
// 40 to 48 carry one condition each and give 0 gold, so they serve to test MatchCondition alone;
// -7 to -2 are the drawbacks a random follow-up draws from; 50, -51 and -52 lead into a loop.
class MapActionTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        // Supplies the class for the buff row that FamilyRows adds, which CardActions later gives
        // to the hero.
        BuffModel::Registry().Add<ProbeBuff>("PoisonEgg");
        ConfigManager& config = ConfigManager::Instance();
        ASSERT_TRUE(config.StoreTable("MapAction", ActionRows));
        ASSERT_TRUE(config.StoreTable("Equip", R"({"Value":[{"ID":104,"Rare":1},{"ID":105,"Rare":1},{"ID":106,"Rare":1},
            {"ID":107,"Rare":1},{"ID":108,"Rare":1},{"ID":301,"Rare":3},{"ID":302,"Rare":3},{"ID":401,"Rare":4},
            {"ID":402,"Rare":4},{"ID":505,"Rare":5}]})"));
        // Texts of the follow-ups and of the options whose text a test reads.
        nlohmann::json texts = nlohmann::json::array();
        // fmt turns the doubled braces into single ones, so the text stored for -3 is "[-3:{0}]",
        // whose placeholder GetDesc fills in.
        for (int id = -7; id <= -2; ++id) texts.push_back({{"ID", id + TextOffset::MapActionDesc}, {"ZH", fmt::format("[{}:{{0}}]", id)}});
        texts.push_back({{"ID", 1 + TextOffset::MapActionDesc}, {"ZH", "得到10金币"}});
        texts.push_back({{"ID", 2 + TextOffset::MapActionDesc}, {"ZH", "得到10金币"}});
        texts.push_back({{"ID", 34 + TextOffset::MapActionDesc}, {"ZH", "花{0}金币"}});
        ASSERT_TRUE(config.StoreTable("Language", nlohmann::json{{"Value", texts}}.dump()));
        Cards().ResetCardGroup();
        UIManager::Instance().Initialize();
        EquipModel& equip = Model::Instance().Equip();
        // The pools hold only rarities 3 to 5. The pieces 104 to 108 are in none of them, so a
        // draw cannot give one, and rarity 9, which action 28 asks for, has no pool at all.
        equip.DropEquipDict.clear();
        equip.DropEquipDict[3] = {301, 302};
        equip.DropEquipDict[4] = {401, 402};
        equip.DropEquipDict[5] = {505};
        Cards().PickCardList = {Copy(TestCard::Attack), Copy(TestCard::Shield), Copy(TestCard::Normal)};
        Hero().SetGold(0);
        // Drops what the setup itself logged, so that the tests count from zero.
        TakeErrors();
        TakeNotes();
    }
    std::vector<Row> FamilyRows() const override { return {{70, "PoisonEgg"}}; }
    std::string CardRows() const override {
        std::string rows = CardTest::CardRows();
        // The new rows end in a comma and so must stand before an existing row. Card 11 has to be
        // in the base table: without it find returns npos and insert throws.
        rows.insert(rows.find("{\"ID\":11,"), R"({"ID":4,"Rare":-1,"ClassName":"Probe"},{"ID":5,"Rare":-1,"ClassName":"Probe"},
{"ID":6,"Rare":-1,"ClassName":"Probe"},{"ID":7,"Rare":-1,"ClassName":"Probe"},{"ID":9,"Rare":-1,"ClassName":"Probe"},
)");
        return rows;
    }

    std::unique_ptr<IMapAction> Collect(int id) { return Model::Instance().MapAction().CollectMapAction(id); }
    // Runs the action without asking MatchCondition, so a test can also take one whose condition
    // fails. A failed ASSERT leaves only this helper, not the calling test.
    void Take(int id) {
        std::unique_ptr<IMapAction> action = Collect(id);
        ASSERT_TRUE(action) << id;
        action->Excute();
    }
    EquipModel& Equip() { return Model::Instance().Equip(); }
    std::vector<int> DeckIds() { return Ids(Cards().PickCardList); }
    // Keeps the order of the bag; the tests count on the newest piece coming last.
    std::vector<int> Worn() {
        std::vector<int> ids;
        for (EquipBase* piece : player->Bag()->EquipList()) ids.push_back(piece->ID());
        return ids;
    }
    /// The windows asked for since the last call: none of them has a template yet, so each open
    /// ends in the manager's report of a window that could not be opened.
    std::set<std::string> WindowsAsked() {
        engine->Step();
        // An opening may last several frames. The limit of 2000 ends the wait if a window never
        // finishes.
        for (int frame = 0; frame < 2000 && UIManager::Instance().IsOpening(); ++frame) engine->Step();
        std::set<std::string> names;
        // Cuts the name out of the report: the 7 characters of "window " are skipped and the text
        // up to the colon is kept. Taking the errors also discards those that are not about
        // windows, so a test that needs them must read them before this call.
        for (const std::string& error : TakeErrors())
            if (error.starts_with("window UI")) names.insert(error.substr(7, error.find(':') - 7));
        return names;
    }
    GameData& SaveRecord() { return *GameDataManager::Instance().Record("test"); }
    void SetHp(int hp, int maxHp) {
        // The maximum goes first, so that hit points up to the new maximum already fit when they
        // are set.
        Hero().SetMaxHp(maxHp);
        Hero().SetHp(hp);
    }
};

TEST_F(MapActionTest, TheFactoryKnowsEveryClassAndRefusesUnknownOnes) {
    const char* stems[] = {"Gold", "RandomGold", "Gamble", "Hp", "PercentHp", "MaxHp", "PercentMaxHp", "GetCard",
                           "GetRandomCard", "PickCard", "Curse", "DeleteAllCurse", "ChooseUpgradeCard", "ChooseDeleteCard",
                           "ChooseChangeCard", "ChooseCopyCard", "ManyChooseCard", "RandomUpgradeCard", "UpgradeAllCard",
                           "UpgradeBasic", "GetEquip", "GetRandomEquip", "ProbilityGetEquip", "HalfFace", "LoseEquip",
                           "RandomCardEquip", "RandomGoldEquip", "TriggerBattle"};
    for (const char* stem : stems) EXPECT_TRUE(MapActionModel::Registry().Contains(stem)) << stem;
    // Together with the loop above, this means that exactly these names are registered. A new
    // action class makes the test fail until its name joins the list.
    EXPECT_EQ(MapActionModel::Registry().Count(), std::size(stems));
    // Only builds the actions and runs none of them; a null result or a logged error would point
    // to a row its class cannot read.
    for (int id = 3; id <= 35; ++id) EXPECT_TRUE(Collect(id)) << id;
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_FALSE(Collect(36)) << "a class that does not exist";
    EXPECT_FALSE(Collect(999)) << "a row that does not exist";
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(MapActionTest, AFixedFollowUpTakesItsParentsValueAndRunsAfterIt) {
    // 50 of 80 leaves room for the whole 15 points the follow-up gives.
    SetHp(50, 80);
    std::unique_ptr<IMapAction> action = Collect(1);
    IMapAction* followUp = action->NegativeAction();
    ASSERT_TRUE(followUp);
    EXPECT_EQ(followUp->ID(), -3);
    // Row -3 holds -4 itself; the NegativeValue of row 1 replaces it.
    EXPECT_EQ(followUp->GetValue(0), 15);
    EXPECT_EQ(followUp->GetValue(3), 15) << "the value stands for every parameter";
    EXPECT_EQ(followUp->GetDesc(), "[-3:15]");
    EXPECT_EQ(action->GetDesc(), "得到10金币") << "a fixed follow-up's text is not the option's";
    // Drops the changes made by SetHp, so that the list below holds only those of the action, in
    // the order they happened.
    TakeSeen();
    action->Excute();
    std::vector<std::string> changes;
    for (const Seen& seen : TakeSeen()) changes.push_back(seen.What);
    EXPECT_EQ(changes, (std::vector<std::string>{"P Gold 10", "P Hp 15"}));
}

TEST_F(MapActionTest, ARandomFollowUpIsADrawbackFromMinusSevenToMinusTwo) {
    Hero().SetGold(40);
    std::set<int> drawn;
    // Enough draws for all six drawbacks to turn up: with equal chances, missing one is far less
    // likely than one in a billion.
    for (int i = 0; i < 200; ++i) {
        std::unique_ptr<IMapAction> action = Collect(2);
        ASSERT_TRUE(action->NegativeAction());
        const int id = action->NegativeAction()->ID();
        drawn.insert(id);
        // Each drawback's text is filled from its own row: Gold -1 names the gold held now, a Hp
        // loss its size, a Gold row the amount it takes.
        const std::string expected = id == -2 ? "[-2:40]" : id == -3 ? "[-3:4]" : fmt::format("[{}:{}]", id, id);
        // Unlike a fixed follow-up, a drawn one adds its text to the option's: with 40 gold held,
        // drawback -2 gives "得到10金币[-2:40]".
        EXPECT_EQ(action->GetDesc(), "得到10金币" + expected);
    }
    EXPECT_EQ(drawn, (std::set<int>{-7, -6, -5, -4, -3, -2}));

    // The drawback "lose all gold" runs after the option's gain.
    std::unique_ptr<IMapAction> action = Collect(2);
    while (action->NegativeAction()->ID() != -2) action = Collect(2);
    // 40 gold and the gain of 10 make 50, all of which is then lost. In the opposite order the
    // hero would end with 10.
    action->Excute();
    EXPECT_EQ(Hero().Gold(), 0);
}

TEST_F(MapActionTest, AFollowUpCycleIsCutAndLogged) {
    // The chain runs 50, -51, -52 and back to -51. The repeat is cut with one error and the action
    // is still returned; without the cut, building it would never end.
    EXPECT_TRUE(Collect(50));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(MapActionTest, ConditionsReadTheHeroTheDeckAndTheRecord) {
    struct Case {
        int action;
        std::function<void()> arrange;
        bool expected;
    };
    // These helpers return a function that runs later, in the loop, so they capture their
    // arguments by copy; the parameters are gone by then.
    auto gold = [this](int value) { return [this, value] { Hero().SetGold(value); }; };
    auto hp = [this](int value) { return [this, value] { SetHp(value, 80); }; };
    auto deck = [this](std::vector<std::pair<int, int>> cards) {
        return [this, cards] {
            Cards().PickCardList.clear();
            for (auto [id, level] : cards) Cards().PickCardList.push_back(Copy(id, level));
        };
    };
    auto unlocked = [this](IntList ids) { return [this, ids] { SaveRecord().unlockEquipList = ids; }; };
    auto nothing = [] {};
    // The cases run in order on one hero and nothing is undone between them, so for actions 41 and
    // 47 the untouched case must come before the one that gives the buff or the piece. An empty
    // deck meets the conditions of 43 and 44 but not that of 45.
    const Case cases[] = {
        {40, gold(49), false},
        {40, gold(50), true},
        {41, nothing, false},
        {41, [this] { Give(*player, "Thorns", 1); }, true},
        {42, hp(49), false},
        {42, hp(50), true},
        {43, deck({{TestCard::Normal, 1}}), false},
        {43, deck({{TestCard::Normal, 1}, {TestCard::Ability, 1}}), true},
        {43, deck({}), true},
        {44, deck({{TestCard::Normal, 2}}), false},
        {44, deck({{TestCard::Normal, 2}, {TestCard::Attack, 1}}), true},
        {44, deck({}), true},
        {45, deck({}), false},
        {45, deck({{TestCard::Attack, 1}}), true},
        {46, unlocked({}), true},
        {46, unlocked({302}), false},
        {46, unlocked({302, 301}), true},
        {47, nothing, true},
        {47, [this] { player->Bag()->PutEquip(301); }, false},
        {48, nothing, true},
    };
    for (const Case& c : cases) {
        c.arrange();
        // Collected only after arrange, so the action is built in the state it is tested in.
        EXPECT_EQ(Collect(c.action)->MatchCondition(), c.expected) << "action " << c.action;
    }
}

TEST_F(MapActionTest, GoldAndHitPointActions) {
    struct Case {
        int action;
        int gold, hp, maxHp;
        std::vector<std::pair<int, int>> outcomes;  // gold, hp
        int maxHpAfter;
        int gainMaxHp;
    };
    // Action 4 takes all the gold. Action 5 gives 10 or 11, as the upper bound 12 is left out.
    // Action 6 stakes 50: 200 falls to 150, or rises to 270 when the 120 is paid out. Actions 10
    // and 11 raise the hit points along with the maximum, by 5 and by 8, a tenth of 80.
    const Case cases[] = {
        {3, 50, 80, 80, {{80, 80}}, 80, 0},
        {4, 50, 80, 80, {{0, 80}}, 80, 0},
        {5, 50, 80, 80, {{60, 80}, {61, 80}}, 80, 0},
        {6, 200, 80, 80, {{270, 80}, {150, 80}}, 80, 0},
        {7, 0, 80, 80, {{0, 75}}, 80, 0},
        {8, 0, 75, 75, {{0, 67}}, 75, 0},   // floor(-7.5) is -8
        {9, 0, 80, 80, {{0, 75}}, 75, -5},
        {10, 0, 70, 80, {{0, 75}}, 85, 5},
        {11, 0, 70, 80, {{0, 78}}, 88, 8},
    };
    for (const Case& c : cases) {
        std::set<std::pair<int, int>> seen;
        // Each try starts from the same state. Sixty of them let both results of actions 5 and 6
        // appear, and comparing whole sets also rules out any other result.
        for (int i = 0; i < 60; ++i) {
            Hero().SetGold(c.gold);
            SetHp(c.hp, c.maxHp);
            // Set back each time, so that the check below sees the change of a single action.
            Run().GainMaxHp = 0;
            Take(c.action);
            seen.insert({Hero().Gold(), Hero().Hp()});
            EXPECT_EQ(Hero().MaxHp(), c.maxHpAfter) << "action " << c.action;
            EXPECT_EQ(Run().GainMaxHp, c.gainMaxHp) << "action " << c.action;
        }
        const std::set<std::pair<int, int>> expected(c.outcomes.begin(), c.outcomes.end());
        EXPECT_EQ(seen, expected) << "action " << c.action;
    }
    // Drops the notes left by the loop. Action 3 then gains 30 gold and action 4 loses it, and
    // only the first may leave a note.
    TakeNotes();
    Hero().SetGold(0);
    Take(3);
    Take(4);
    EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"particle GoldParticle.prefab"})) << "only a gain sparkles";
}

TEST_F(MapActionTest, CardActions) {
    // Replaces the whole deck with fresh copies, so that upgrades made by an earlier step do not
    // carry over.
    auto deckOf = [&](std::vector<std::pair<int, int>> cards) {
        Cards().PickCardList.clear();
        for (auto [id, level] : cards) Cards().PickCardList.push_back(Copy(id, level));
    };
    auto levels = [&] {
        std::vector<std::pair<int, int>> held;
        for (const CardRef& card : Cards().PickCardList) held.push_back({card->ID, card->Level});
        return held;
    };

    deckOf({});
    Take(12);
    // Nothing takes the egg away again in this test, so the later checks on gained cards compare
    // ids and not levels.
    Give(*player, "PoisonEgg", 1);
    Take(12);
    EXPECT_EQ(levels(), (std::vector<std::pair<int, int>>{{11, 1}, {11, 2}})) << "the egg upgrades a skill";

    deckOf({});
    Take(13);
    EXPECT_EQ(DeckIds(), std::vector<int>{15}) << "the one card of rarity 2 that is not locked";

    Take(14);
    EXPECT_FALSE(Cards().RewardCardList.empty());
    EXPECT_TRUE(WindowsAsked().contains(std::string(WinName::CardPick)));

    std::set<int> curses;
    // With 0 as its parameter the action draws a curse, with another number it gives that card.
    // Card 9 has the same rarity as 4 to 7 but must not come up in the draw; action 16 gives it by
    // id.
    for (int i = 0; i < 80; ++i) {
        deckOf({});
        Take(15);
        curses.insert(DeckIds().at(0));
    }
    EXPECT_EQ(curses, (std::set<int>{4, 5, 6, 7}));
    deckOf({});
    Take(16);
    EXPECT_EQ(DeckIds(), std::vector<int>{9});

    // Cards 2 and 4 stand side by side, which would catch a loop that skips the card after a
    // removed one.
    deckOf({{1, 1}, {11, 1}, {2, 1}, {4, 1}});
    Take(17);
    EXPECT_EQ(DeckIds(), std::vector<int>{11});

    const std::pair<int, ECardCellShowType> choices[] = {{18, ECardCellShowType::Forge}, {19, ECardCellShowType::Delete},
                                                         {20, ECardCellShowType::Change}, {21, ECardCellShowType::Copy},
                                                         {22, ECardCellShowType::ManyPick}};
    // The five actions open the same card list and differ in the mode they set, so the mode is
    // checked after each one and the window once at the end.
    for (auto [action, mode] : choices) {
        Take(action);
        EXPECT_EQ(Cards().CardCellShowType(), mode) << action;
    }
    EXPECT_TRUE(WindowsAsked().contains(std::string(WinName::CardList)));

    // Action 23 picks among cards with an id above 100 that are still at level 1. This deck has
    // none, so nothing changes; the next deck has just 101, which makes the random pick certain.
    deckOf({{11, 1}, {101, 2}, {2, 1}});
    Take(23);
    EXPECT_EQ(levels(), (std::vector<std::pair<int, int>>{{11, 1}, {101, 2}, {2, 1}})) << "below 100 or upgraded: none";
    deckOf({{11, 1}, {101, 1}, {201, 2}});
    Take(23);
    EXPECT_EQ(levels(), (std::vector<std::pair<int, int>>{{11, 1}, {101, 2}, {201, 2}}));
    deckOf({{11, 1}, {101, 2}, {201, 1}});
    // Upgrading all cards has no such limit on the id: 11 rises too, and 101, already at level 2,
    // stays there.
    Take(24);
    EXPECT_EQ(levels(), (std::vector<std::pair<int, int>>{{11, 2}, {101, 2}, {201, 2}}));
    deckOf({{11, 1}, {101, 1}, {201, 1}, {101, 2}});
    // The basic cards here are both 101 and 201; 11 is left out and the 101 at level 2 does not
    // rise again.
    Take(25);
    EXPECT_EQ(levels(), (std::vector<std::pair<int, int>>{{11, 1}, {101, 2}, {201, 2}, {101, 2}}));
    // Takes the reports of windows the actions may have asked for, which would otherwise count as
    // errors below.
    WindowsAsked();
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(MapActionTest, EquipmentGrantsSkipWhatTheHeroWears) {
    Take(26);
    Take(26);
    EXPECT_EQ(Worn(), std::vector<int>{301});
    EXPECT_EQ(Equip().PickEquipList, std::vector<int>{301}) << "a second grant of a worn piece gives nothing";
    EXPECT_EQ(Equip().DropEquipDict[3], std::vector<int>{302});

    Take(27);
    EXPECT_EQ(Worn().size(), 2u);
    EXPECT_TRUE(Worn()[1] == 401 || Worn()[1] == 402);
    // Row 27 has no condition of its own, so the refusal comes from the action, which looks at its
    // pool. Taking it anyway gives nothing and logs nothing.
    Equip().DropEquipDict[4].clear();
    EXPECT_FALSE(Collect(27)->MatchCondition()) << "an empty pool cannot be drawn from";
    Take(27);
    EXPECT_EQ(Worn().size(), 2u) << "an empty pool gives nothing";
    EXPECT_TRUE(TakeErrors().empty());
    // Rarity 9 has no entry in the pools at all, and this, unlike an empty pool, is reported.
    Take(28);
    EXPECT_EQ(TakeErrors().size(), 1u) << "a rarity without a pool is logged";
    EXPECT_EQ(Worn().size(), 2u);

    // A chance of 0 comes first and must leave the count at two; the chance of 100 then draws from
    // what is left, 302 or 505.
    Take(30);
    EXPECT_EQ(Worn().size(), 2u);
    Take(29);
    EXPECT_EQ(Worn().size(), 3u) << "a certain chance gives a piece, from a pool that still has one";

    // The masks: one the hero lacks, then nothing once it wears them all.
    for (int mask : {104, 105, 106, 107}) player->Bag()->PutEquip(mask);
    Take(31);
    EXPECT_EQ(Worn().back(), 108);
    const size_t worn = Worn().size();
    Take(31);
    EXPECT_EQ(Worn().size(), worn);

    // A full copy taken before the loss. Were 301 returned to its pool, the comparison would fail
    // and the hero could draw it again.
    const auto pools = Equip().DropEquipDict;
    Take(32);
    EXPECT_FALSE(player->Bag()->HasEquip(301));
    EXPECT_EQ(Equip().DropEquipDict, pools) << "losing a piece leaves the pools alone";
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(MapActionTest, PaidEquipmentFixesItsPriceAndChargesOnlyForAPiece) {
    // 90 gold is less than the lowest price of 100, so the offer cannot be taken, yet its text
    // still names 100.
    Hero().SetGold(90);
    std::unique_ptr<IMapAction> dear = Collect(34);
    EXPECT_FALSE(dear->MatchCondition());
    EXPECT_EQ(dear->GetDesc(), "花100金币");

    std::set<int> prices;
    for (int i = 0; i < 300; ++i) {
        // With 250 gold the price lies between 100 and 249, always below what the hero holds.
        Hero().SetGold(250);
        std::unique_ptr<IMapAction> offer = Collect(34);
        ASSERT_TRUE(offer->MatchCondition());
        prices.insert(offer->Value());
        // Text and value are read separately and must agree, so the price cannot be rolled anew on
        // each call.
        EXPECT_EQ(offer->GetDesc(), fmt::format("花{}金币", offer->Value()));
    }
    EXPECT_GE(*prices.begin(), 100);
    EXPECT_LE(*prices.rbegin(), 249);
    // Among 150 possible prices, more than 50 different ones show that the price is really drawn
    // and not picked from a few.
    EXPECT_GT(prices.size(), 50u);

    Hero().SetGold(250);
    std::unique_ptr<IMapAction> offer = Collect(34);
    // Read before the purchase; the gold afterwards must match it exactly, so Excute has to charge
    // the price that was shown.
    const int price = offer->Value();
    offer->Excute();
    EXPECT_EQ(Hero().Gold(), 250 - price);
    EXPECT_EQ(Worn().size(), 1u);

    // The card trade takes the card chosen when it was shown.
    std::unique_ptr<IMapAction> trade = Collect(33);
    ASSERT_TRUE(trade->MatchCondition());
    // Copies the deck, because the trade removes a card from the original.
    const CardList before = Cards().PickCardList;
    trade->Excute();
    EXPECT_EQ(Cards().PickCardList.size(), before.size() - 1);
    EXPECT_EQ(Worn().size(), 2u);

    // With every pool of common to rare empty, neither can be taken, and taking one anyway costs
    // nothing.
    for (int rare : {3, 4, 5}) Equip().DropEquipDict[rare].clear();
    Hero().SetGold(250);
    // Both are collected again with the pools empty. 250 gold and a deck with cards are there, so
    // only the missing pieces can explain the refusals.
    offer = Collect(34);
    trade = Collect(33);
    EXPECT_FALSE(offer->MatchCondition());
    EXPECT_FALSE(trade->MatchCondition());
    offer->Excute();
    trade->Excute();
    EXPECT_EQ(Hero().Gold(), 250);
    EXPECT_EQ(Cards().PickCardList.size(), before.size() - 1);
    EXPECT_TRUE(TakeErrors().empty());

    Cards().PickCardList.clear();
    // Fills a pool again, so that the refusal is down to the empty deck and not to a lack of
    // equipment.
    Equip().DropEquipDict[3] = {302};
    EXPECT_FALSE(Collect(33)->MatchCondition()) << "an empty deck has no card to trade";
}

TEST_F(MapActionTest, ABattleActionFightsTheEnemyNamed) {
    BattleGame& battle = Battle();
    Take(35);
    // Stops here if no enemy was set up, since the next line reads through this pointer. The 2
    // expected there is the parameter of row 35.
    ASSERT_TRUE(battle.Enemy.Data());
    EXPECT_EQ(battle.Enemy.Data()->CharactorID, 2);
}

}  // namespace
}  // namespace game::testing
