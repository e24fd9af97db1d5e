#pragma once
// The battle test world with a card table: plain cards of every `Once`, the real basic attack and
// shield, probe cards whose effect the test chooses, and a recorder of the pile events, the windows
// asked for and the sounds.

#include "battle/BattleFixture.h"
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
