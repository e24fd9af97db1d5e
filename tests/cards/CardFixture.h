#pragma once
// The battle test world with a card table: plain cards of every `Once`, the real basic attack and
// shield, probe cards whose effect the test chooses, and a recorder of the pile events, the windows
// asked for and the sounds. For cards that read the board or the piles, a real battle on a real
// board that notes the records the cards resolve.

#include "battle/BattleFixture.h"
#include "battle/BattleGameFixture.h"
#include "battle/BattleGame.h"
#include "battle/deck/CardPickManager.h"
#include "cards/CardBase.h"
#include "cards/CardModel.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/tasks/Wait.h"

#include <stdexcept>

namespace game::testing {

/// A card whose effect a test picks: it does nothing, fails, hands its end to a window, or
/// fails in its drop.
class ProbeCard final : public CardBase {
public:
    enum class Mode { End, Throw, Window };
    static inline Mode mode = Mode::End;
    static inline bool dropThrows = false;
    static inline int effects = 0;

    eng::Task<> ExcuteAsync(CardArgs) override {
        ++effects;
        if (mode == Mode::Throw) throw std::runtime_error("the probe's effect failed");
        if (mode == Mode::Window) HandEndToWindow();
        co_return;
    }
    eng::Task<> OnDropAsync() override {
        if (dropThrows) throw std::runtime_error("the probe's drop failed");
        co_return;
    }
};

/// Card ids of the test table.
struct TestCard {
    static constexpr int Curse = 1;
    static constexpr int HurtCurse = 2;  // the real curse: 4 health lost when dropped
    static constexpr int Attack = 101;
    static constexpr int Normal = 11;        // Once 0
    static constexpr int Exhaust = 12;       // Once 1
    static constexpr int FirstLevelOnly = 13;  // Once 2
    static constexpr int Ethereal = 14;      // Once 3
    static constexpr int Ability = 15;       // Once 1, an ability
    static constexpr int Shield = 201;
    static constexpr int MaxHp = 20;
};

class CardTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        CardModel::Registry().Add<ProbeCard>("Probe");
        ProbeCard::mode = ProbeCard::Mode::End;
        ProbeCard::dropThrows = false;
        ProbeCard::effects = 0;
        ASSERT_TRUE(ConfigManager::Instance().StoreTable("Card", CardRows())) << ::testing::PrintToString(TakeErrors());
        CardPickManager::Instance().Initialize();
        BattleHooks& hooks = BattleHooks::Instance();
        hooks.PlaySound = [this](const std::string& sound) { Note("sound " + sound); };
        hooks.PlayParticle = [this](const std::string& name, const std::string&, eng::Vec3) { Note("particle " + name); };
        EventManager& bus = EventManager::Instance();
        for (std::string_view name : {EventName::OnPrepareCardChange, EventName::OnChooseCardChange, EventName::OnDropCardChange,
                                      EventName::OnDestroyCardChange, EventName::OnShuffle, EventName::OnPickCard,
                                      EventName::OnUpgradeCard, EventName::OnDeleteCard}) {
            taps.push_back(std::make_unique<Tap>(Tap{std::string(name), this}));
            bus.Binding(name, taps.back().get(), &Tap::On);
        }
        bus.Binding(EventName::OnCardDestroy, this, &CardTest::OnCardDestroy);
        bus.Binding(EventName::OnExcuteCard, this, &CardTest::OnExcuteCard);
        TakeErrors();
    }

    virtual std::string CardRows() const {
        return R"({"Value":[
{"ID":1,"Rare":-1,"CardTypeInt":0,"Once":0,"Point":1,"UpgradePoint":1,"ClassName":"Probe","Value":[3],"UpgradeValue":[0]},
{"ID":2,"Rare":-1,"CardTypeInt":0,"Once":0,"Point":1,"UpgradePoint":1,"ClassName":"Hurt","Value":[4],"UpgradeValue":[0]},
{"ID":11,"Rare":1,"CardTypeInt":2,"Once":0,"Point":1,"UpgradePoint":1,"ClassName":"Probe","Value":[4,2],"UpgradeValue":[2,-1]},
{"ID":12,"Rare":1,"CardTypeInt":2,"Once":1,"Point":1,"UpgradePoint":1,"ClassName":"Probe"},
{"ID":13,"Rare":1,"CardTypeInt":2,"Once":2,"Point":1,"UpgradePoint":1,"ClassName":"Probe"},
{"ID":14,"Rare":1,"CardTypeInt":2,"Once":3,"Point":1,"UpgradePoint":1,"ClassName":"Probe"},
{"ID":15,"Rare":2,"CardTypeInt":3,"Once":1,"Point":1,"UpgradePoint":1,"ClassName":"Probe"},
{"ID":20,"Rare":0,"CardTypeInt":2,"Once":0,"Point":1,"UpgradePoint":1,"ClassName":"MaxHp","Value":[10],"UpgradeValue":[0]},
{"ID":101,"Rare":0,"CardTypeInt":1,"Once":0,"Point":3,"UpgradePoint":3,"ClassName":"Attack","Value":[6],"UpgradeValue":[3]},
{"ID":201,"Rare":0,"CardTypeInt":2,"Once":0,"Point":3,"UpgradePoint":3,"ClassName":"Shield","Value":[5],"UpgradeValue":[3]}]})";
    }

    CardPickManager& Cards() { return CardPickManager::Instance(); }
    CardModel& Model_() { return Model::Instance().Card(); }

    /// A new copy, as the deck would hold it.
    CardRef Copy(int id, int level = 1) { return std::make_shared<CardData>(Model_().CollectCardData(id, level)); }
    CardList Copies(int id, int count) {
        CardList made;
        for (int i = 0; i < count; ++i) made.push_back(Copy(id));
        return made;
    }
    static std::vector<int> Ids(const CardList& cards) {
        std::vector<int> ids;
        for (const CardRef& card : cards) ids.push_back(card->ID);
        return ids;
    }
    static std::vector<int> Uids(const CardList& cards) {
        std::vector<int> uids;
        for (const CardRef& card : cards) uids.push_back(card->UID);
        return uids;
    }

    /// A battle object in the scene: the end-of-card step files the pending card. Its two sides
    /// are made only when a test wants records to be active.
    BattleGame& Battle(bool sides = false) {
        if (!battleGame) battleGame = &eng::Scene::Instance().CreateRoot("BattleGame").AddComponent<BattleGame>();
        if (sides) {
            battleGame->Player.Initialize(HeroId, ECharactorType::Player);
            battleGame->Enemy.Initialize(EnemyId, ECharactorType::Enemy);
        }
        return *battleGame;
    }

    std::vector<std::string> TakeNotes() { return std::exchange(notes, {}); }
    void Note(std::string text) { notes.push_back(std::move(text)); }

    BattleGame* battleGame = nullptr;
    std::vector<std::string> notes;
    std::vector<CardList> destroyedLists;
    std::vector<bool> destroyedBurn;

private:
    /// Notes the name of one event.
    struct Tap {
        std::string name;
        CardTest* owner;
        void On(const EventArg&) { owner->Note(name); }
    };
    std::vector<std::unique_ptr<Tap>> taps;

    void OnExcuteCard(const EventArg& arg) {
        Note("OnExcuteCard " + std::to_string(arg.Get<int>(0)) + " " + std::to_string(arg.Get<int>(1)) + " " +
             std::to_string(arg.Get<int>(2)));
    }
    void OnCardDestroy(const EventArg& arg) {
        destroyedLists.push_back(arg.Get<CardList>(0));
        destroyedBurn.push_back(arg.Get<bool>(1));
        Note("OnCardDestroy");
    }
};

}  // namespace game::testing

namespace game::testing {

/// What the player's first buff pass sees of a record of a card's effect: the link type, the
/// hit, what the record gives the player, and the buffs it queues ("ST Poison 4@1" for 4 stacks of
/// "Poison" at level 1 on the enemy).
struct SeenRecord {
    EBlockType LinkBlockType = EBlockType::Attack;
    int Damage = 0;
    int Shield = 0;
    int Cure = 0;
    int Energy = 0;
    int SelfDamage = 0;
    std::vector<std::string> Buffs = {};
    bool operator==(const SeenRecord&) const = default;
};

inline void PrintTo(const SeenRecord& seen, std::ostream* out) {
    *out << "{type " << int(seen.LinkBlockType) << ", damage " << seen.Damage << ", shield " << seen.Shield << ", cure "
         << seen.Cure << ", energy " << seen.Energy << ", self " << seen.SelfDamage << ", buffs [";
    for (const std::string& buff : seen.Buffs) *out << buff << ";";
    *out << "]}";
}

/// A real battle on a real board against an enemy that lasts, for cards whose effects read the
/// board and the piles or end the battle. A test's cards are played from the hand as the hand
/// plays them, and every record of their effects is noted as the player's first buff pass sees it.
class CardBattleTest : public BattleGameTest {
public:
    using Lines = std::vector<std::string>;
    static constexpr int Filler = 101;

    void SetUp() override {
        BuffModel::Registry().Add<ProbeBuff>("Probe");
        BattleGameTest::SetUp();
        ConfigManager::Instance().Card.Clear();
        ASSERT_TRUE(ConfigManager::Instance().StoreTable("Card", CardRows())) << ::testing::PrintToString(TakeErrors());
        ProbeBuff::OnPass = [this](ProbeBuff&, char pass, DamageInfo& record) {
            if (pass != 'S' || record.PreDamage) return;
            triggers.push_back(record.TriggerType);
            if (record.TriggerType != EBuffTriggerType::OnBattle) return;
            SeenRecord seen{record.LinkBlockType, record.EndDamage, record.Shield, record.Cure, record.Energy, record.SelfDamage};
            for (const auto& [side, queue] : {std::pair{"SS", &record.SSBuffs}, std::pair{"ST", &record.STBuffs}})
                for (const auto& [stem, buff] : *queue)
                    seen.Buffs.push_back(fmt::format("{} {} {}@{}", side, stem, buff->StackCount(), buff->Level()));
            records.push_back(seen);
        };
    }
    void TearDown() override {
        ProbeBuff::OnPass = nullptr;
        BattleGameTest::TearDown();
    }

    /// The test's card rows; the filler plain attack fills the deck.
    virtual std::string CardRows() const = 0;

    CardPickManager& Cards() { return CardPickManager::Instance(); }
    CardRef Copy(int id, int level = 1) {
        return std::make_shared<CardData>(Model::Instance().Card().CollectCardData(id, level));
    }

    /// A run's battle against the lasting enemy, its first turn open, the hand empty, and the
    /// player watched by the probe.
    void StartBattle() {
        NewRun();
        Cards().PickCardList.clear();
        for (int i = 0; i < 6; ++i) Cards().PickCardList.push_back(Copy(Filler));
        StartAndOpen(TestEnemy::Sturdy);
        ClearHand();
        BuffBase* probe = Model::Instance().Buff().CollectBuff("Probe", 1, 1);
        battle->Player.Buff()->AddBuff(probe, &battle->Player, &battle->Player);
        records.clear();
        triggers.clear();
    }
    /// The hand goes to the discard pile as a turn's end leaves it.
    void ClearHand() { Cards().OnPlayerTurnEnd(); }
    /// Puts cards in the hand as a draw would show them.
    void SetHand(CardList hand) {
        Cards().ChooseCardList = std::move(hand);
        EventManager::Instance().Dispatch(EventName::OnChooseCardChange);
    }

    /// Plays a copy from the hand as the hand does, paid for, and steps until its play has ended
    /// (or has been handed to a window).
    CardRef PlayFromHand(int id, int level = 1) {
        const CardRef card = Copy(id, level);
        Cards().ChooseCardList.push_back(card);
        board->SetDestroyCount(99);
        EXPECT_TRUE(Controller().PlayCard(int(Cards().ChooseCardList.size()) - 1)) << "card " << id;
        EXPECT_TRUE(StepUntil([this] { return !Cards().UseCardData() || UIManager::Instance().IsOpen(WinName::CardList); }))
            << "card " << id << ": the play never ended";
        return card;
    }

    /// Plays this copy from the hand as the hand does, paid for, and steps until its play has
    /// ended.
    void PlayFromHand(const CardRef& card) {
        Cards().ChooseCardList.push_back(card);
        board->SetDestroyCount(99);
        EXPECT_TRUE(Controller().PlayCard(int(Cards().ChooseCardList.size()) - 1)) << "card " << card->ID;
        EXPECT_TRUE(StepUntil([this] { return !Cards().UseCardData(); })) << "card " << card->ID << ": the play never ended";
    }

    /// The battle is left and the next one against the lasting enemy begins, the hand empty.
    void NextBattle() {
        battle->ExitBattle();
        StartAndOpen(TestEnemy::Sturdy);
        ClearHand();
        BuffBase* probe = Model::Instance().Buff().CollectBuff("Probe", 1, 1);
        battle->Player.Buff()->AddBuff(probe, &battle->Player, &battle->Player);
        records.clear();
        triggers.clear();
    }

    int StacksOf(const Charactor& holder, const std::string& stem) const {
        const BuffBase* buff = holder.Buff()->FindBuff(stem);
        return buff ? buff->StackCount() : 0;
    }

    /// Gives a combatant stacks of a buff of the table.
    void Give(Charactor& holder, const std::string& stem, int stacks) {
        holder.Buff()->AddBuff(Model::Instance().Buff().CollectBuff(stem, 1, stacks), &holder, &holder);
    }

    /// Makes the board show `first` on `count` cells and `second` on the rest.
    void FillBoard(EBlockType first, int count, EBlockType second) {
        int made = 0;
        for (int x = 0; x < LinkGame::GridX; ++x)
            for (int y = 0; y < LinkGame::GridY; ++y) board->GetBlock(x, y)->ChangeBlock(made++ < count ? first : second);
    }

    std::vector<SeenRecord> records;
    /// The triggers of every record the player is the source of, the begin and end of plays too.
    std::vector<EBuffTriggerType> triggers;
};

}  // namespace game::testing
