// The defence, heal and buff cards, one case per class: what the play's record carries as it
// resolves (link type, damage, shield, heal, energy and the queued buffs with stacks and levels),
// what it leaves on the combatants, and that every play ends once. Then the texts the classes
// tell themselves.

#include "cards/CardFamilyFixture.h"

#include <functional>

namespace game::testing {
namespace {

// The numbers must match the `ID` fields in `FamilyCards`, since a case finds its class through
// the row.
struct Card {
    static constexpr int Shield = 921;
    static constexpr int ShieldAddBuff = 922;
    static constexpr int ShieldChangeCure = 923;
    static constexpr int ShieldDouble = 924;
    static constexpr int ShieldPick = 925;
    static constexpr int ShieldPollute = 926;
    static constexpr int EmergencyArmor = 927;
    static constexpr int Tenacity = 928;
    static constexpr int Spread = 929;
    static constexpr int Cure = 930;
    static constexpr int BleedCure = 931;
    static constexpr int Energy = 932;
    static constexpr int Pray = 933;
    static constexpr int AddBuff = 934;
    static constexpr int AddTrailBuff = 935;
    static constexpr int Baptism = 936;
    static constexpr int HolyLight = 937;
    static constexpr int Master = 938;
    static constexpr int SelfIgnite = 939;
    static constexpr int DoubleBuffStack = 940;
};

// A case goes through `Play`, after which `resolved` holds the records of the effect and `ends`
// the number of times the play ended. The helpers below put the combatants in a known state first.
class DefenceCardsTest : public CardFamilyTest {
public:
    // Returns a bare run of rows with no brackets and no comma after the last one, so keep that
    // shape when adding a card. A value at level n is `Value` plus n - 1 times `UpgradeValue`:
    // ShieldAddBuff at level 2 gives 4 + 2 = 6 shield, 2 + 1 = 3 Thorns and 1 + 0 = 1 Weak. For
    // the buff cards, `Target` 1 puts the buff on the player and 0 on the enemy, as the HolyLight
    // and Master cases show.
    std::string FamilyCards() const override {
        return R"(
{"ID":921,"Rare":1,"Target":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"Shield","Value":[5],"UpgradeValue":[3]},
{"ID":922,"Rare":1,"Target":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"ShieldAddBuff","Buffs":["Thorns","Weak"],"Value":[4,2,1],"UpgradeValue":[2,1,0]},
{"ID":923,"Rare":1,"Target":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"ShieldChangeCure"},
{"ID":924,"Rare":1,"Target":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"ShieldDouble"},
{"ID":925,"Rare":1,"Target":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"ShieldPick","Value":[4,1],"UpgradeValue":[2,0]},
{"ID":926,"Rare":1,"Target":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"ShieldPollute","Value":[6,2,8],"UpgradeValue":[2,0,0]},
{"ID":927,"Rare":1,"Target":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"EmergencyArmor","Value":[7],"UpgradeValue":[3]},
{"ID":928,"Rare":1,"Target":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"Tenacity"},
{"ID":929,"Rare":1,"Target":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"Spread","Value":[3,2,4],"UpgradeValue":[0,0,1]},
{"ID":930,"Rare":1,"Target":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"Cure","Value":[5],"UpgradeValue":[2]},
{"ID":931,"Rare":1,"Target":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"BleedCure"},
{"ID":932,"Rare":1,"Target":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"Energy","Value":[2],"UpgradeValue":[1]},
{"ID":933,"Rare":1,"Target":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"Pray"},
{"ID":934,"Rare":1,"Target":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"AddBuff","Buffs":["Thorns"],"Value":[2],"UpgradeValue":[1]},
{"ID":935,"Rare":1,"Target":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"AddTrailBuff","Buffs":["Thorns"],"Value":[1],"UpgradeValue":[0]},
{"ID":936,"Rare":1,"Target":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"Baptism","Buffs":["Baptism"],"Value":[1],"UpgradeValue":[0]},
{"ID":937,"Rare":1,"Target":0,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"HolyLight","Buffs":["Thorns"],"Value":[3],"UpgradeValue":[1]},
{"ID":938,"Rare":1,"Target":0,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"Master","Buffs":["Weak"],"Value":[2],"UpgradeValue":[0]},
{"ID":939,"Rare":1,"Target":1,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"SelfIgnite","Buffs":["Thorns"],"Value":[1],"UpgradeValue":[1]},
{"ID":940,"Rare":1,"Target":0,"CardTypeInt":2,"Point":1,"UpgradePoint":1,"ClassName":"DoubleBuffStack","Buffs":["Poison","Bleed"],"Value":[2,3],"UpgradeValue":[1,0]})";
    }
    // A card's text id is 7000 plus its card id, and a 1 added at the end marks the separate
    // upgraded text: 7936 and 79361 both belong to card 936. The placeholders take the card's
    // values in order. As with the rows, the last entry has no comma after it.
    std::string FamilyTexts() const override {
        return R"(
{"ID":7921,"ZH":"护盾{0}"},{"ID":7929,"ZH":"护盾{0}，摧毁{1}再加{2}"},{"ID":7935,"ZH":"留痕"},{"ID":7936,"ZH":"洗礼{0}"},
{"ID":79361,"ZH":"升级洗礼"},{"ID":7937,"ZH":"圣光{0}"},{"ID":79371,"ZH":"升级圣光"},{"ID":7938,"ZH":"大师{0}"},
{"ID":7939,"ZH":"燃烧{0}"})";
    }

    CharactorData& Hero() { return *battle->Player.Data(); }
    // The buff is given at level 1, which leaves the stack count as the one thing a case has to
    // choose.
    void Give(Charactor& side, const std::string& stem, int stacks) {
        side.Buff()->AddBuff(Model::Instance().Buff().CollectBuff(stem, 1, stacks), &side, &side);
    }
    // A buff that is not held counts as 0, so "removed" and "never given" can be checked in the
    // same way.
    int Stacks(Charactor& side, std::string_view stem) {
        const BuffBase* buff = side.Buff()->FindBuff(stem);
        return buff ? buff->StackCount() : 0;
    }
    // Sets both numbers outright, so the health and shield left by an earlier case have no
    // influence.
    void SetHero(int hp, int shield) {
        Hero().SetHp(hp);
        Hero().SetShield(shield);
    }
};

TEST_F(DefenceCardsTest, EachClassResolvesTheRecordOfItsRuleAndEndsItsPlayOnce) {
    using Check = std::function<void(DefenceCardsTest&)>;
    using B = EBlockType;
    // `before` prepares the state and `after` looks at what the play left; either may be null.
    // `records` is the complete list expected from the play, so an empty one means that no record
    // may resolve.
    struct Case {
        const char* what;
        int id;
        int level;
        Check before;
        std::vector<Resolved> records;
        Check after;
    };
    // Holds the number of wounds before ShieldPollute is played. The case's two functions share it
    // by reference, which is why it must be declared before the table and outlive it.
    int mark = 0;
    // Fields not named in a record keep their defaults and are compared too, so an unexpected heal
    // or link type fails the case. Some numbers: Spread at level 2 gives 3 + (4 + 1) = 8 once two
    // blocks fell, and at level 1 with one block just 3. EmergencyArmor still works at a shield of
    // 7, equal to its value, but not at 8. DoubleBuffStack has the factor 2 for Poison, so 4
    // stacks need a record adding 4 to reach 8; Bleed is not held and adds no entry.
    const Case cases[] = {
        {"Shield gives V0", Card::Shield, 2, nullptr, {{.Shield = 8}}, nullptr},
        {"ShieldAddBuff gives V0 and each buff with V(i+1) stacks at level 1", Card::ShieldAddBuff, 2, nullptr,
         {{.Shield = 6, .Buffs = {"player Thorns 3@1", "player Weak 1@1"}}}, nullptr},
        {"ShieldChangeCure turns the shield into health", Card::ShieldChangeCure, 1, [](DefenceCardsTest& t) { t.SetHero(60, 12); },
         {{.Cure = 12}},
         [](DefenceCardsTest& t) {
             // The whole shield is spent and returns as health: 60 + 12 = 72.
             EXPECT_EQ(t.Hero().Shield(), 0);
             EXPECT_EQ(t.Hero().Hp(), 72);
         }},
        {"ShieldChangeCure without a shield does nothing", Card::ShieldChangeCure, 1, [](DefenceCardsTest& t) { t.SetHero(60, 0); },
         {}, [](DefenceCardsTest& t) { EXPECT_EQ(t.Hero().Hp(), 60); }},
        {"ShieldDouble gives the shield held", Card::ShieldDouble, 1, [](DefenceCardsTest& t) { t.SetHero(60, 7); }, {{.Shield = 7}},
         [](DefenceCardsTest& t) { EXPECT_EQ(t.Hero().Shield(), 14); }},
        {"ShieldDouble without a shield gives nothing", Card::ShieldDouble, 1, [](DefenceCardsTest& t) { t.SetHero(60, 0); },
         {{.Shield = 0}}, [](DefenceCardsTest& t) { EXPECT_EQ(t.Hero().Shield(), 0); }},
        {"ShieldPick draws V1, then gives V0 as a shield link", Card::ShieldPick, 2,
         [&](DefenceCardsTest& t) {
             // The hand is moved to the discard pile rather than thrown away, so there are still
             // cards to draw from. With the hand empty at the start, the one card found afterwards
             // must be the card drawn. The shield is 4 + 2 = 6 at level 2.
             t.SetHero(60, 0);
             for (const CardRef& card : t.Cards().ChooseCardList) t.Cards().DropCardList.push_back(card);
             t.Cards().ChooseCardList.clear();
         },
         {{.LinkBlockType = B::Shield, .Shield = 6}}, [](DefenceCardsTest& t) { EXPECT_EQ(t.Cards().ChooseCardList.size(), 1u); }},
        {"ShieldPollute gives V0 as a shield link and turns V1 blocks into type V2", Card::ShieldPollute, 1,
         [&](DefenceCardsTest& t) { mark = t.board->GetBlockCount(B::Wound); }, {{.LinkBlockType = B::Shield, .Shield = 6}},
         [&](DefenceCardsTest& t) { EXPECT_EQ(t.board->GetBlockCount(B::Wound), mark + 2); }},
        {"EmergencyArmor gives V0 while the shield is no more", Card::EmergencyArmor, 1, [](DefenceCardsTest& t) { t.SetHero(60, 7); },
         {{.LinkBlockType = B::Shield, .Shield = 7}}, nullptr},
        {"EmergencyArmor gives nothing to a larger shield", Card::EmergencyArmor, 1, [](DefenceCardsTest& t) { t.SetHero(60, 8); }, {},
         [](DefenceCardsTest& t) { EXPECT_EQ(t.Hero().Shield(), 8); }},
        {"Tenacity gives the health lost", Card::Tenacity, 1, [](DefenceCardsTest& t) { t.SetHero(50, 0); }, {{.Shield = 30}}, nullptr},
        {"Tenacity at full health gives nothing", Card::Tenacity, 1, [](DefenceCardsTest& t) { t.SetHero(t.Hero().MaxHp(), 0); },
         {{.Shield = 0}}, [](DefenceCardsTest& t) { EXPECT_EQ(t.Hero().Shield(), 0); }},
        {"Spread adds V2 once exactly V1 blocks fell this turn", Card::Spread, 2, [](DefenceCardsTest& t) { t.board->TurnDestroyCount = 2; },
         {{.LinkBlockType = B::Shield, .Shield = 8}}, nullptr},
        {"Spread below V1 gives V0 alone", Card::Spread, 1, [](DefenceCardsTest& t) { t.board->TurnDestroyCount = 1; },
         {{.LinkBlockType = B::Shield, .Shield = 3}}, nullptr},
        {"Cure heals V0", Card::Cure, 2, [](DefenceCardsTest& t) { t.SetHero(50, 0); }, {{.Cure = 7}}, nullptr},
        {"BleedCure heals and strikes by the enemy's bleeding, then stops it", Card::BleedCure, 1,
         [](DefenceCardsTest& t) { t.Give(t.battle->Enemy, "Bleed", 4); }, {{.LinkBlockType = B::Cure, .Damage = 4, .Cure = 4}},
         [](DefenceCardsTest& t) { EXPECT_EQ(t.Stacks(t.battle->Enemy, "Bleed"), 0); }},
        {"BleedCure against no bleeding only ends", Card::BleedCure, 1, nullptr, {}, nullptr},
        {"Energy gives V0", Card::Energy, 2, nullptr, {{.Energy = 3}}, nullptr},
        {"Pray dispels the hero's buffs and halves his health", Card::Pray, 1,
         [](DefenceCardsTest& t) {
             // An odd health shows the rounding: half of 7 is 3.5 and the hero is left with 3.
             t.SetHero(7, 0);
             t.Give(t.battle->Player, "ProbeScaled", 2);
         },
         {},
         [](DefenceCardsTest& t) {
             // Both effects are read from the hero himself, because Pray works directly and its
             // list of records is empty.
             EXPECT_EQ(t.Hero().Hp(), 3);
             EXPECT_EQ(t.Stacks(t.battle->Player, "ProbeScaled"), 0);
         }},
        {"AddBuff puts Vi stacks at the card's level", Card::AddBuff, 2, nullptr, {{.Buffs = {"player Thorns 3@2"}}}, nullptr},
        {"AddTrailBuff is the buff routine", Card::AddTrailBuff, 1, nullptr, {{.Buffs = {"player Thorns 1@1"}}}, nullptr},
        {"Baptism is the buff routine", Card::Baptism, 2, nullptr, {{.Buffs = {"player Baptism 1@2"}}}, nullptr},
        {"HolyLight puts its buff on the enemy when the row says so", Card::HolyLight, 1, nullptr, {{.Buffs = {"enemy Thorns 3@1"}}}, nullptr},
        {"Master is the buff routine", Card::Master, 1, nullptr, {{.Buffs = {"enemy Weak 2@1"}}}, nullptr},
        {"SelfIgnite is the buff routine", Card::SelfIgnite, 2, nullptr, {{.Buffs = {"player Thorns 2@2"}}}, nullptr},
        {"DoubleBuffStack multiplies what the side holds and skips what it does not", Card::DoubleBuffStack, 1,
         [](DefenceCardsTest& t) { t.Give(t.battle->Enemy, "Poison", 4); }, {{.Buffs = {"enemy Poison 4@1"}}},
         [](DefenceCardsTest& t) { EXPECT_EQ(t.Stacks(t.battle->Enemy, "Poison"), 8); }},
    };
    // The cases share one battle and run in table order, so each must either set what it depends
    // on or rely on the clean-up at the end of the loop.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Many cases have no preparation, and calling an empty `std::function` throws.
        if (test.before) test.before(*this);
        // Each case gets a new copy, so a level never carries over from another case of the same
        // card.
        EXPECT_TRUE(Play(Copy(test.id, test.level)));
        // Expected in every case, also where no record resolves: a card that finds nothing to do
        // must still end its play, and one that acts must not end it twice.
        EXPECT_EQ(ends, 1);
        // Compares the whole list in order. This keeps apart two kinds of "nothing": ShieldDouble
        // without a shield still resolves one record of 0, while ShieldChangeCure without one
        // resolves none.
        EXPECT_EQ(resolved, test.records);
        // Has to run before `NextCase`, while the state the play left is still in place.
        if (test.after) test.after(*this);
        EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
        NextCase();
        // Several cases give the hero Thorns, and they would stay on him for the cases that
        // follow.
        battle->Player.Buff()->DeleteBuff("Thorns");
        // DoubleBuffStack works from what the enemy holds, so leftover Poison would change the
        // result of any later case that gives it again.
        battle->Enemy.Buff()->DeleteBuff("Poison");
    }
}

TEST_F(DefenceCardsTest, TheClassesTellTheirOwnTexts) {
    // The same object as `board`, seen through the type that carries the `Lucky` flag. Setting it
    // here changes the battle the cards are shown in.
    BoardModifiers& luck = *board;
    // `lucky` and `view` are the two outside conditions of a text: the luck on the board, and
    // whether the card is shown plainly or in battle.
    struct Case {
        const char* what;
        int id;
        int level;
        bool lucky;
        ECardDescType view;
        std::string text;
    };
    // The chance suffixes are built from the language table with 25 and 50, so the test checks
    // which chance is shown and does not depend on the wording around it.
    const std::string trail = LanguageModel::GetLanguage(157, 25);
    const std::string half = LanguageModel::GetLanguage(157, 50);
    // Exactly the second value of Spread at level 1, the point at which its bonus counts. Its
    // battle text must then announce 3 + 4 = 7.
    board->TurnDestroyCount = 2;
    // Luck doubles a chance, and at 100 the suffix disappears: 25 becomes 50 for the first level
    // of AddTrailBuff, while its upgrade and Master go from 50 to certain. SelfIgnite shows 5 and
    // 7 although its row gives 1 and 2, so those numbers do not come from the values. Baptism at
    // level 2 and HolyLight at level 3 both use the separate text, so it serves more than one
    // upgraded level.
    const Case cases[] = {
        {"a trail's quarter chance at the first level", Card::AddTrailBuff, 1, false, ECardDescType::Normal, "留痕" + trail},
        {"half above it", Card::AddTrailBuff, 2, false, ECardDescType::Battle, "留痕" + half},
        {"luck doubles the first level's chance", Card::AddTrailBuff, 1, true, ECardDescType::Normal, "留痕" + half},
        {"luck makes the upgrade certain", Card::AddTrailBuff, 2, true, ECardDescType::Normal, "留痕"},
        {"the master's even chance", Card::Master, 1, false, ECardDescType::Normal, "大师2" + half},
        {"no chance under luck", Card::Master, 1, true, ECardDescType::Normal, "大师2"},
        {"Baptism at the first level", Card::Baptism, 1, false, ECardDescType::Normal, "洗礼1"},
        {"Baptism's own upgraded text", Card::Baptism, 2, false, ECardDescType::Battle, "升级洗礼"},
        {"HolyLight's own upgraded text", Card::HolyLight, 3, false, ECardDescType::Normal, "升级圣光"},
        {"the burn of 5 at the first level", Card::SelfIgnite, 1, false, ECardDescType::Normal, "燃烧5"},
        {"and 7 above, whatever the values", Card::SelfIgnite, 2, false, ECardDescType::Battle, "燃烧7"},
        {"the spread's values", Card::Spread, 1, false, ECardDescType::Normal, "护盾3，摧毁2再加4"},
        {"and in battle what it gives now, at exactly V1", Card::Spread, 1, false, ECardDescType::Battle,
         "护盾3，摧毁2再加4" + LanguageModel::GetLanguage(160, 7)},
    };
    for (const Case& test : cases) {
        // Set for every case, in both directions, so a lucky case does not affect the next one.
        luck.Lucky = test.lucky;
        EXPECT_EQ(Live(Copy(test.id, test.level)).GetDesc(test.view), test.text) << test.what;
    }
    // Returns the board to its normal state before the shield previews, whatever the last case in
    // the table used.
    luck.Lucky = false;
    // Under a buff that takes half of every shield, the shield cards preview the loss.
    Give(battle->Player, "Fragile", 1);
    // Half of 5 is 2.5 and the preview shows 2, so the fraction is dropped. The buff sits on the
    // player, and the card itself is unchanged.
    EXPECT_EQ(Live(Copy(Card::Shield)).GetDesc(ECardDescType::Battle), "护盾2");
    // The plain view leaves the holder's buffs out and keeps the row's 5, even while the battle is
    // running.
    EXPECT_EQ(Live(Copy(Card::Shield)).GetDesc(ECardDescType::Normal), "护盾5");
    // Checked once at the end, so it covers every text asked for in this test. A single preview
    // that kept its record would leave the count above zero.
    EXPECT_EQ(DamageSystem::Instance().UsingCount(), 0u) << "previews give their records back";
}

}  // namespace
}  // namespace game::testing
