// The run deck: the starting decks, the reward pools, the offers drawn from them with a seeded run
// stream, upgrades and deletions, unlocks, and continuing a run from the save.

#include "cards/CardFixture.h"
#include "shell/config/GameConst.h"
#include "shell/config/WinName.h"
#include "shell/core/Utility.h"

#include <fstream>
#include <set>
#include <sstream>

namespace game::testing {
namespace {

constexpr int HeroOnlyCard = 1105;  // an attack only hero 2 may get
// Its row has Lock set, which keeps it out of the pools until it is unlocked.
constexpr int LockedCard = 1106;
constexpr int BanningCard = 2105;   // bans 1101 and 3201

// Replaces the fixture's card table with a small regular one, so that a test can read a card's
// type and rarity from its id. Each test starts as hero 1 with the pools already built.
class RunDeckTest : public CardTest {
protected:
    /// Cards of every type and rarity: ids are type × 1000 + rarity × 100 + n.
    std::string CardRows() const override {
        std::ostringstream rows;
        rows << R"({"Value":[{"ID":1,"Rare":-1,"CardTypeInt":0,"Point":1,"ClassName":"Probe"})";
        // Indexed by type, then by rarity; row 0 and column 0 are fillers. Type 3 has a single
        // common card, 3101, and the first rare card of type 2 is 2301. The three rows added by
        // hand below use numbers just past these counts, so no id appears twice.
        const int counts[4][4] = {{}, {0, 4, 3, 3}, {0, 4, 3, 3}, {0, 1, 2, 2}};
        for (int type = 1; type <= 3; ++type)
            for (int rare = 1; rare <= 3; ++rare)
                for (int n = 1; n <= counts[type][rare]; ++n)
                    rows << R"(,{"ID":)" << type * 1000 + rare * 100 + n << R"(,"Rare":)" << rare << R"(,"CardTypeInt":)"
                         << type << R"(,"Point":1,"UpgradePoint":1,"ClassName":"Probe"})";
        rows << R"(,{"ID":1105,"Rare":1,"CardTypeInt":1,"ChooseTypeInt":2,"Point":1,"ClassName":"Probe"})";
        rows << R"(,{"ID":1106,"Lock":1,"Rare":1,"CardTypeInt":1,"Point":1,"ClassName":"Probe"})";
        rows << R"(,{"ID":2105,"Rare":1,"CardTypeInt":2,"Point":1,"ClassName":"Probe","BanCard":[1101,3201]})";
        rows << "]}";
        return rows.str();
    }

    void SetUp() override {
        CardTest::SetUp();
        // The hero has to be set before the pools are built, because the pools leave out cards of
        // other heroes.
        RecordOf().playerID = 1;
        Cards().ResetCardGroup();
    }

    GameData& RecordOf() { return *GameDataManager::Instance().Record("test"); }
    // Restarts the run stream, so that the same seed gives the same offers again.
    static void Seed(uint32_t seed) { eng::RandomStreams::Get(eng::RandomStream::Run).Seed(seed); }
    static const ConfigTable<CardConfig>& Table() { return ConfigManager::Instance().Card; }
    static bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    static bool Distinct(const std::vector<int>& ids) { return std::set<int>(ids.begin(), ids.end()).size() == ids.size(); }
    /// The card windows asked for since the errors were last taken: the test world has no window
    /// layers, so every open is reported with the window's name.
    std::vector<std::string> CardWindows() {
        // TakeErrors empties the record, so errors that name neither window are lost here as well.
        // Some tests call this only to clear what came before.
        std::vector<std::string> names;
        for (const std::string& error : TakeErrors())
            for (std::string_view name : {WinName::CardGetResult, WinName::CardForgeResult})
                if (error.find(name) != std::string::npos) names.emplace_back(name);
        return names;
    }
};

TEST_F(RunDeckTest, TheStartingDeckFollowsTheHeroAndTheDifficulty) {
    // The starting decks name ids of the game's own table, such as 101 and 337, which the small
    // table lacks. The shipped file is therefore loaded in its place.
    std::ifstream file(std::string(RUNESTAIR_SOURCE_DIR) + "/Assets/Configs/Card.json");
    std::stringstream shipped;
    shipped << file.rdbuf();
    ConfigManager::Instance().Card.Clear();
    ASSERT_TRUE(ConfigManager::Instance().StoreTable("Card", shipped.str()));
    struct Case {
        int hero, hard;
        std::vector<int> deck;
    };
    // A high difficulty appends card 1: hero 4 has it at 11 but not at 4, and hero 1 already has
    // it at 5.
    const Case cases[] = {
        {3, 1, {101, 201, 337, 203, 218, 207}},
        {1, 5, {101, 201, 204, 1}},
        {2, 2, {101, 201, 109}},
        {4, 4, {101, 201, 230, 314}},
        {4, 11, {101, 201, 230, 314, 1}},
    };
    for (const Case& test : cases) {
        RecordOf().playerID = test.hero;
        RecordOf().hardlevel = test.hard;
        // A leftover offer is planted so that the check below can show ResetCard emptying it.
        Cards().RewardCardList = {Copy(101)};
        Cards().ResetCard();
        EXPECT_EQ(Ids(Cards().PickCardList), test.deck) << "hero " << test.hero << " at difficulty " << test.hard;
        EXPECT_EQ(Cards().PickCardList.front()->UID, 0) << "unique ids start again with a run";
        for (const CardRef& card : Cards().PickCardList) EXPECT_EQ(card->Level, 1);
        EXPECT_TRUE(Cards().RewardCardList.empty());
    }
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(RunDeckTest, ThePoolsHoldWhatTheHeroMayBeOfferedAndABanLastsUntilTheyAreBuilt) {
    CardPickManager& cards = Cards();
    // Refers into the pools as they are now. After ResetCardGroup the checks look the pool up
    // again instead of using this.
    const auto& rare1 = cards.RareCardDict.at(1);
    EXPECT_FALSE(Contains(rare1, HeroOnlyCard)) << "another hero's card";
    EXPECT_FALSE(Contains(rare1, LockedCard));
    EXPECT_TRUE(cards.IsCardLock(LockedCard));
    EXPECT_TRUE(cards.RareCardDict.contains(-1)) << "curses have a pool too";
    EXPECT_FALSE(Contains(cards.AllCardList, 1)) << "but are never offered";
    EXPECT_EQ(cards.AllCardList.front(), 1101) << "table order";

    RecordOf().playerID = 2;
    // Building the pools reads both the hero and the unlocks, so both are changed before
    // ResetCardGroup.
    cards.UnlockCard(LockedCard);
    cards.ResetCardGroup();
    EXPECT_TRUE(Contains(cards.RareCardDict.at(1), HeroOnlyCard));
    EXPECT_TRUE(Contains(cards.RareCardDict.at(1), LockedCard));
    EXPECT_FALSE(cards.IsCardLock(LockedCard));
    EXPECT_EQ(RecordOf().unlockCardList, std::vector<int>{LockedCard});
    // Drops the record held in memory, so that the list checked next can only come from the save.
    GameDataManager::Instance().gameData.reset();
    GameDataManager::Instance().LoadData();
    EXPECT_EQ(RecordOf().unlockCardList, std::vector<int>{LockedCard}) << "an unlock is written at once";

    cards.AddPickCard(Copy(BanningCard));
    EXPECT_TRUE(Contains(cards.RareCardDict.at(1), 1101)) << "taking an offered copy bans nothing";
    // Adding by id applies the new card's bans, while the overload above, which takes a finished
    // copy, does not. A ban removes the card from the rarity pool and the type pool but leaves
    // AllCardList alone. 3201 is an ability of rarity 2, hence the lookup two lines down.
    cards.AddPickCard(BanningCard, 1, 1);
    EXPECT_FALSE(Contains(cards.RareCardDict.at(1), 1101));
    EXPECT_FALSE(Contains(cards.TypeCardDict.at(ECardType::Attack).at(1), 1101));
    EXPECT_FALSE(Contains(cards.TypeCardDict.at(ECardType::Ability).at(2), 3201));
    EXPECT_TRUE(Contains(cards.AllCardList, 1101)) << "the 20-card pick still has it";
    // Bans live only in the built pools, so rebuilding them brings 1101 back although the banning
    // card is still in the deck.
    cards.ResetCardGroup();
    EXPECT_TRUE(Contains(cards.RareCardDict.at(1), 1101));
    TakeErrors();
    cards.UnlockCard(9999);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(RunDeckTest, OffersAreDistinctAndShapedByTheirRoom) {
    CardPickManager& cards = Cards();
    int upgradedOnMap3 = 0;
    // Offers are random, so the rules are checked over 60 seeds. The seed goes into the failure
    // messages to let a bad offer be repeated.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Seed(seed);
        cards.GenerateRewardCard(EMapCellType::NormalEnemy, 1);
        EXPECT_EQ(cards.RewardCardList.size(), 3u);
        EXPECT_TRUE(Distinct(Ids(cards.RewardCardList))) << seed;
        for (const CardRef& card : cards.RewardCardList) EXPECT_EQ(card->Level, 1) << "map 1 never upgrades";

        cards.GenerateRewardCard(EMapCellType::BossEnemy, 1);
        ASSERT_EQ(cards.RewardCardList.size(), 3u);
        EXPECT_TRUE(Distinct(Ids(cards.RewardCardList)));
        for (const CardRef& card : cards.RewardCardList) EXPECT_EQ(Table()[card->ID].Rare, 3) << seed;

        cards.GenerateRewardCard(EMapCellType::BossEnemy, 3);
        for (const CardRef& card : cards.RewardCardList) upgradedOnMap3 += card->Level == 2;

        cards.GenerateRewardCard(EMapCellType::Shop, 3);
        ASSERT_EQ(cards.RewardCardList.size(), 5u);
        EXPECT_TRUE(Distinct(Ids(cards.RewardCardList)));
        // Counts the cards per type; slot 0 would be the curses and is left out of the split.
        std::vector<int> perType(4);
        for (const CardRef& card : cards.RewardCardList) {
            const CardConfig& row = Table()[card->ID];
            ++perType[size_t(row.CardTypeInt)];
            EXPECT_EQ(card->Level, 1) << "a shop upgrades only for an egg";
            EXPECT_FALSE(row.CardType() == ECardType::Ability && row.Rare == 1) << "no common ability in a shop";
        }
        std::vector<int> split(perType.begin() + 1, perType.end());
        std::sort(split.begin(), split.end());
        // Five cards over three types come out as 2, 2 and 1. Sorting makes it irrelevant which
        // type gets the single card.
        EXPECT_EQ(split, (std::vector<int>{1, 2, 2})) << seed;
    }
    // 60 seeds with 3 cards each make 180 chances, so about 90 upgrades are expected. The bounds
    // are wide enough that only a badly wrong chance fails.
    EXPECT_GT(upgradedOnMap3, 40) << "about half of 180 boss cards on map 3";
    EXPECT_LT(upgradedOnMap3, 140);

    // The value is added to the usual offer of 3: 2 gives five cards and -2 gives one.
    cards.BuildPickCount = 2;
    cards.GenerateRewardCard(EMapCellType::EliteEnemy, 2);
    EXPECT_EQ(cards.RewardCardList.size(), 5u);
    cards.BuildPickCount = -2;
    cards.GenerateRewardCard(EMapCellType::EliteEnemy, 2);
    EXPECT_EQ(cards.RewardCardList.size(), 1u);
    // A spring offers no cards, and the single card of the previous offer must not stay behind.
    cards.GenerateRewardCard(EMapCellType::Spring, 2);
    EXPECT_TRUE(cards.RewardCardList.empty());
}

TEST_F(RunDeckTest, APoolTooSmallForTheOfferGivesFewerCardsAndNeverHangs) {
    // Two cards are left, one common attack and one rare skill. An offer of three distinct cards
    // cannot be filled, so a draw that repeats until it finds a new card would never end.
    ConfigManager::Instance().Card.Clear();
    ASSERT_TRUE(ConfigManager::Instance().StoreTable("Card", R"({"Value":[
        {"ID":1101,"Rare":1,"CardTypeInt":1,"Point":1,"ClassName":"Probe"},
        {"ID":2301,"Rare":3,"CardTypeInt":2,"Point":1,"ClassName":"Probe"}]})"));
    CardPickManager& cards = Cards();
    cards.ResetCardGroup();
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Seed(seed);
        for (EMapCellType room : {EMapCellType::NormalEnemy, EMapCellType::EliteEnemy, EMapCellType::BossEnemy}) {
            cards.GenerateRewardCard(room, 1);
            EXPECT_EQ(Ids(cards.RewardCardList).size(), 2u) << "every other rarity stands in";
            EXPECT_TRUE(Distinct(Ids(cards.RewardCardList)));
        }
        cards.GenerateRewardCard(EMapCellType::Shop, 1);
        // The shop also has to split its cards by type, so only an upper bound is checked.
        EXPECT_LE(cards.RewardCardList.size(), 2u);
        EXPECT_TRUE(Distinct(Ids(cards.RewardCardList)));
        // No card has rarity 2 in this table, yet both cards are offered.
        cards.GenerateEventRewardCard(2);
        EXPECT_EQ(Ids(cards.RewardCardList).size(), 2u);
    }
    TakeErrors();
    cards.PickCardList.clear();
    cards.PickRandomRareCard(2, 1);
    EXPECT_TRUE(cards.PickCardList.empty()) << "no uncommon card to give";
    EXPECT_EQ(TakeErrors().size(), 1u);
    // A rarity of -1 asks for a random one, which has to settle on a pool that holds cards. The
    // second argument is the level of the card given.
    cards.PickRandomRareCard(-1, 2);
    ASSERT_EQ(cards.PickCardList.size(), 1u) << "a random rarity finds what there is";
    EXPECT_EQ(cards.PickCardList[0]->Level, 2);
}

TEST_F(RunDeckTest, AnEventOfferIsTheHeadOfItsShuffledPool) {
    CardPickManager& cards = Cards();
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        // The pool is copied anew for each seed, because GenerateEventRewardCard shuffles the pool
        // itself and leaves it in that order.
        std::vector<int> expected = cards.RareCardDict.at(2);
        Seed(seed);
        Utility::Shuffle(expected, eng::RandomStreams::Get(eng::RandomStream::Run));
        expected.resize(3);
        // Seeding again puts the stream back where the test's own shuffle began, so both shuffles
        // make the same draws.
        Seed(seed);
        cards.GenerateEventRewardCard(2);
        EXPECT_EQ(Ids(cards.RewardCardList), expected) << seed;
    }
    // An offer cut to nothing by the buffs still shuffles its pool, so the draws after it stay put.
    std::vector<int> expected = cards.RareCardDict.at(2);
    Seed(9);
    Utility::Shuffle(expected, eng::RandomStreams::Get(eng::RandomStream::Run));
    Seed(9);
    // This cancels the usual number of cards exactly, leaving an offer of 0.
    cards.BuildPickCount = -GameConst::BuildPickCount;
    cards.GenerateEventRewardCard(2);
    EXPECT_TRUE(cards.RewardCardList.empty());
    // The pool's new order is the only sign that the shuffle took place. Skipping it for an empty
    // offer would change what later draws of the same run give.
    EXPECT_EQ(cards.RareCardDict.at(2), expected);
}

TEST_F(RunDeckTest, ContinuingAfterARestartGivesNoTwoCardsOneUid) {
    // What the run keeps in its record before each state: the deck saved at the map, then the
    // state's offer made and saved.
    for (const char* state : {"Shop", "Reward", "Event"}) {
        CardPickManager& cards = Cards();
        Model_().CardUID = 0;
        cards.PickCardList = Copies(1101, 6);
        // The deck is saved before the offer exists, so its record knows nothing of the unique ids
        // the offer takes afterwards.
        cards.SavePickCard();
        if (std::string(state) == "Shop") cards.GenerateRewardCard(EMapCellType::Shop, 1);
        else if (std::string(state) == "Reward") cards.GenerateRewardCard(EMapCellType::NormalEnemy, 1);
        else cards.SetCardCellShowType(ECardCellShowType::ManyPick);
        cards.SaveRewardCard();
        ASSERT_FALSE(RecordOf().rewardCardList.empty()) << state;

        // The game restarts: the counter begins at 0 and the lists are gone.
        Model_().CardUID = 0;
        cards.PickCardList.clear();
        cards.RewardCardList.clear();
        cards.LoadPickCard();
        cards.LoadRewardCard();
        EXPECT_EQ(cards.PickCardList.size(), 6u);
        std::vector<int> uids = Uids(cards.PickCardList);
        const std::vector<int> offer = Uids(cards.RewardCardList);
        // The record holds plain card data while Uids takes a list of references, so the saved
        // cards are wrapped first.
        EXPECT_EQ(offer, Uids([&] {
                      CardList saved;
                      for (const CardData& card : RecordOf().rewardCardList) saved.push_back(std::make_shared<CardData>(card));
                      return saved;
                  }()))
            << state << ": the offer keeps its unique ids";
        uids.insert(uids.end(), offer.begin(), offer.end());
        // The counter was put back to 0, so loading must move it past the ids of both lists.
        // Otherwise this new card would repeat the id of a deck card or of an offered one.
        uids.push_back(Model_().CollectCardData(1101, 1).UID);
        EXPECT_TRUE(Distinct(uids)) << state;
    }
    TakeErrors();
    // Six valid cards and one unknown id are in the record now. Getting 6 also shows that loading
    // replaces the list, which still held six cards from the last round.
    RecordOf().pickCardList.push_back(CardData(9999, 500, 1));
    Cards().LoadPickCard();
    EXPECT_EQ(Cards().PickCardList.size(), 6u) << "a card the table no longer has is left out";
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(RunDeckTest, UpgradesAndDeletionsFindDeckCardsByUid) {
    CardPickManager& cards = Cards();
    const CardRef curse = Copy(1);
    const CardRef a = Copy(1101);
    const CardRef b = Copy(2101);
    const CardRef done = Copy(2102, 2);
    // One card for each case: a curse, two cards that can be upgraded and one already at level 2.
    cards.PickCardList = {curse, a, b, done};
    TakeNotes();
    CardWindows();
    cards.UpgradeCard(12345);
    EXPECT_EQ(TakeNotes(), std::vector<std::string>{"OnUpgradeCard"}) << "a missing card still reports";
    EXPECT_TRUE(CardWindows().empty()) << "but shows no forge result";
    cards.UpgradeCard(std::vector<int>{12345});
    EXPECT_EQ(CardWindows(), std::vector<std::string>{std::string(WinName::CardForgeResult)})
        << "a list of unique ids shows its result, also when none was in the deck";
    // The same id is listed twice, and the level must still stop at 2.
    cards.UpgradeCard(std::vector<int>{a->UID, a->UID});
    EXPECT_EQ(a->Level, 2) << "each listed card once";
    a->Level = 1;
    for (int round = 0; round < 10; ++round) {
        // Five upgrades are asked for but only two cards qualify, so both reach level 2 and their
        // sum is 4. The levels are put back after each round to make them eligible again.
        cards.RandomUpgradeCard(5);
        EXPECT_EQ(curse->Level, 1) << "the curse is never picked";
        EXPECT_EQ(a->Level + b->Level, 4);
        a->Level = b->Level = 1;
    }
    cards.UpgradeCardByType(ECardType::Skill);
    EXPECT_EQ(b->Level, 2);
    EXPECT_EQ(a->Level, 1);
    // Upgrading everything includes the curse, which the random upgrade passes over.
    cards.UpgradeAllCard();
    EXPECT_EQ((std::vector<int>{curse->Level, a->Level, b->Level, done->Level}), (std::vector<int>{2, 2, 2, 2}));
    CardWindows();
    // Nothing is left to upgrade, yet the result window is still asked for.
    cards.UpgradeAllCard();
    EXPECT_EQ(curse->Level, 2) << "an upgraded card is not upgraded again";
    EXPECT_EQ(CardWindows(), std::vector<std::string>{std::string(WinName::CardForgeResult)});

    TakeNotes();
    cards.DeletePickCard(a);
    EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"OnDeleteCard", "OnCardDestroy"}));
    // The list overload removes both cards in one call. The upgraded card and the curse can be
    // deleted like others.
    cards.DeletePickCard(CardList{curse, done});
    EXPECT_EQ(cards.PickCardList, CardList{b});
}

TEST_F(RunDeckTest, TheCardListShowsThePileItsViewNames) {
    CardPickManager& cards = Cards();
    const CardRef plain = Copy(1101);
    // The piles have 3, 1, 2 and 0 cards, so showing the wrong one cannot pass unnoticed.
    cards.PickCardList = {Copy(1), plain, Copy(2101, 2)};
    cards.PrepareCardList = {Copy(1101)};
    cards.DropCardList = {Copy(1101), Copy(1101)};
    cards.DestroyCardList = {};
    cards.SetCardCellShowType(ECardCellShowType::Forge);
    EXPECT_EQ(cards.ShowCardList, CardList{plain}) << "neither curses nor upgraded cards";
    cards.SetCardCellShowType(ECardCellShowType::BattleCopy);
    EXPECT_EQ(cards.ShowCardList, cards.DropCardList);
    cards.SetCardCellShowType(ECardCellShowType::PickDestroy);
    EXPECT_TRUE(cards.ShowCardList.empty());
    cards.SetCardCellShowType(ECardCellShowType::Delete);
    // Deletion shows the whole deck, including the curse and the upgraded card that the forge
    // leaves out.
    EXPECT_EQ(cards.ShowCardList, cards.PickCardList);
    EXPECT_EQ(cards.CardCellShowType(), ECardCellShowType::Delete);

    cards.SetCardCellShowType(ECardCellShowType::ManyPick);
    // The table offers hero 1 26 cards, so 20 distinct ones can be found.
    ASSERT_EQ(cards.RewardCardList.size(), 20u);
    EXPECT_TRUE(Distinct(Ids(cards.RewardCardList)));
    EXPECT_EQ(RecordOf().rewardCardList.size(), 20u) << "saved at once";
    const CardList first = cards.RewardCardList;
    cards.SetCardCellShowType(ECardCellShowType::ManyPick);
    // The lists compare references, so these have to be the same card objects and not a new pick
    // that happens to have equal ids.
    EXPECT_EQ(cards.ShowCardList, first) << "the pick is kept until it is taken";
}

}  // namespace
}  // namespace game::testing
