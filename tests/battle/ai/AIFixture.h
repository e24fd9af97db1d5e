#pragma once
// The enemy's mind in a headless battle: the battle test's hero and enemy stand behind the AI's
// battle, sounds are recorded, tables are written as JSON into an in-memory asset store, and a
// board can be laid out for the intentions that act on it.

#include "battle/ai/AIManager.h"
#include "battle/board/LinkGame.h"
#include "engine/assets/AssetLoader.h"
#include "engine/widgets/UICanvas.h"

#include "battle/BattleFixture.h"
#include "battle/board/BoardFixture.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game::testing {

class AITest : public BattleTest, public IAIBattle {
public:
    // IAIBattle: the fixture's combatants and flags.
    Charactor* Enemy() override { return enemy.get(); }
    Charactor* Player() override { return player.get(); }
    int TurnCount() const override { return turnCount; }
    bool BattleEnable() const override { return battleEnable; }

protected:
    void SetUp() override {
        BattleTest::SetUp();
        turnCount = 1;
        intentChanges = 0;
        sounds.clear();
        AIManager::Instance().SetBattle(this);
        BattleHooks::Instance().PlaySound = [this](const std::string& item) { sounds.push_back(item); };
        memory = &eng::AssetLoader::Instance().UseMemory();
        EventManager::Instance().Binding(EventName::OnIntentChange, this, &AITest::OnIntentChange);
    }

    AIManager& AI() { return AIManager::Instance(); }

    /// The executor of an intention, from the manager's cache.
    IIntention& Executor(const AIIntention& intention) {
        IIntention* executor = AI().CollectIntention(intention.IntentionType, intention.Name);
        EXPECT_NE(executor, nullptr) << intention.Name;
        return *executor;
    }
    static AIIntention Action(std::string name, std::vector<int> ints = {}, std::vector<std::string> names = {},
                              ECharactorType target = ECharactorType::None) {
        return {EIntentionType::Action, target, std::move(name), std::move(names), std::move(ints)};
    }
    static AIIntention Grid(std::vector<std::string> names, std::vector<int> ints) {
        return {EIntentionType::Grid, ECharactorType::None, "", std::move(names), std::move(ints)};
    }

    /// Runs a task to its end, a frame at a time.
    void Run(eng::Task<> task) {
        for (int frame = 0; frame < 1200 && !task.IsDone(); ++frame) engine->Step();
        EXPECT_TRUE(task.IsDone()) << "the task never ended";
    }
    /// Carries out one intention, the enemy against the hero.
    void Excute(const AIIntention& intention) { Run(Executor(intention).Excute(*enemy, *player, intention)); }

    /// A minimal table: one step per entry of `groups`, each a single group of one intention.
    static nlohmann::json OneGroupSteps(const std::string& aiType, const std::vector<nlohmann::json>& groups) {
        nlohmann::json steps = nlohmann::json::array();
        for (const nlohmann::json& group : groups) steps.push_back({{"IntentionGroupList", {group}}});
        return {{"AIType", aiType}, {"StepList", steps}};
    }
    static nlohmann::json AttackGroup(const std::string& name, int damage) {
        return {{"Probility", 1},
                {"IntentionName", name},
                {"GroupType", "Attack"},
                {"IntentionList", {{{"IntentionType", "Action"}, {"Name", "Attack"}, {"IntParam", {damage}}}}}};
    }
    void PutTable(const std::string& file, const nlohmann::json& table) { memory->Put(file, table.dump()); }

    static EBlockType TypeOf(char letter) {
        switch (letter) {
            case 'A': return EBlockType::Attack;
            case 'S': return EBlockType::Shield;
            case 'P': return EBlockType::Power;
            case 'E': return EBlockType::Energy;
            case 'O': return EBlockType::Poison;
            case 'X': return EBlockType::Sacrifice;
            case 'C': return EBlockType::Cure;
            case 'H': return EBlockType::HurtBomb;
            case 'W': return EBlockType::Wound;
            case 'B': return EBlockType::Burn;
            default: return EBlockType::None;
        }
    }
    /// Lays the board out under the canvas: `rows` from the top row down, one letter a cell.
    void MakeBoard(const std::vector<std::string>& rows) {
        canvas = &eng::UICanvas::Install();
        board = &LinkGame::Create(canvas->Layer(eng::UILayer::Main));
        board->SetBattle(&boardBattle);
        board->SetEffects(&boardEffects);
        board->Initialize();
        board->SpawnBlockType = {EBlockType::Power, EBlockType::Energy};
        board->EnterGame();
        engine->RunFrames(12);
        for (int y = 0; y < LinkGame::GridY; ++y)
            for (int x = 0; x < LinkGame::GridX; ++x) {
                const char letter = rows[size_t(LinkGame::GridY - 1 - y)][size_t(x)];
                board->GetBlock(x, y)->ChangeBlock(TypeOf(letter));
            }
    }
    int CountOnBoard(EBlockType type) const {
        int count = 0;
        for (int x = 0; x < LinkGame::GridX; ++x)
            for (int y = 0; y < LinkGame::GridY; ++y)
                if (const LinkBlock* block = board->GetBlock(x, y); block && block->BlockType == type) ++count;
        return count;
    }

    int turnCount = 1;
    int intentChanges = 0;
    std::vector<std::string> sounds;
    eng::MemorySource* memory = nullptr;
    eng::UICanvas* canvas = nullptr;
    LinkGame* board = nullptr;
    board_test::FakeBattle boardBattle;
    board_test::FakeEffects boardEffects;

private:
    void OnIntentChange(const EventArg&) { ++intentChanges; }
};

}  // namespace game::testing
