#pragma once
// A headless board in a battle that is always the player's turn, driven by pointer events at
// the blocks' places in the window. The battle's resolution of a link is a stand-in that holds
// the battle's resolving count for as long as the record it stands for would wait.

#include "battle/board/LinkGame.h"
#include "engine/core/Random.h"
#include "engine/tasks/Wait.h"
#include "engine/widgets/UICanvas.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "support/HeadlessEngine.h"

#include <map>
#include <string>
#include <vector>

namespace board_test {

using game::BlockCountDict;
using game::EBlockType;
using game::GridCell;
using game::LinkGame;

/// One call of the battle's link resolution, with what the board showed at that moment.
struct LinkCall {
    EBlockType Type;
    int Count;
    BlockCountDict Blocks;
    int DestroyRow;
    int DestroyColumn;
};

class FakeBattle final : public game::IBoardBattle {
public:
    bool Enable = true;
    bool Pause = false;
    int ResolvingCount = 0;
    std::vector<LinkCall> Calls;
    /// How long a record of each link type holds the battle; by default a plain attack's 0.8 s.
    std::map<EBlockType, double> Waits{{EBlockType::Attack, 0.8}, {EBlockType::Shield, 0.6}};
    static constexpr double DefaultWait = 0.8;

    bool BattleEnable() const override { return Enable; }
    bool BattlePause() const override { return Pause; }
    bool Resolving() const override { return ResolvingCount > 0; }
    game::ETurnType TurnType() const override { return game::ETurnType::Player; }
    eng::Vec3 PlayerPosition() const override { return {-2, 3, 0}; }

    eng::Task<> Link(EBlockType type, int count, BlockCountDict destroyBlocks) override {
        const LinkGame& board = *LinkGame::Instance();
        Calls.push_back({type, count, destroyBlocks, board.DestroyRow, board.DestroyColumn});
        ++ResolvingCount;
        auto found = Waits.find(type);
        const double wait = found == Waits.end() ? DefaultWait : found->second;
        co_await eng::Seconds(wait);
        --ResolvingCount;
    }
};

class FakeEffects final : public game::IBoardEffects {
public:
    std::vector<std::string> Played;
    void PlayLinkParticle(const std::string& name, eng::Vec3) override { Played.push_back(name); }
    void PlayDestroyBlockParticle(eng::Vec3) override { Played.push_back("DestroyBlock"); }
    void AddBattleParticle(int, const std::string& name, const std::string&, eng::Vec3) override {
        Played.push_back("battle:" + name);
    }
};

/// Counts the board's events.
class EventCounter {
public:
    explicit EventCounter(std::vector<std::string_view> names) : mNames(std::move(names)) {
        for (auto name : mNames) game::EventManager::Instance().Binding(name, this, &EventCounter::On);
    }
    ~EventCounter() {
        if (game::EventManager::Exists())
            for (auto name : mNames) game::EventManager::Instance().Unbinding(name, this, &EventCounter::On);
    }
    int Total() const { return mCount; }
    game::EventArg Last;

private:
    void On(const game::EventArg& arg) {
        ++mCount;
        Last = arg;
    }
    std::vector<std::string_view> mNames;
    int mCount = 0;
};

class BoardTest : public testing_support::HeadlessEngineTest {
protected:
    static constexpr int FallFrames = 12;  // 0.2 s at 60 frames a second

    void SetUp() override {
        HeadlessEngineTest::SetUp();
        canvas = &eng::UICanvas::Install();
        board = &LinkGame::Create(canvas->Layer(eng::UILayer::Main));
        board->SetBattle(&battle);
        board->SetEffects(&effects);
        board->Initialize();
        board->SpawnBlockType = {EBlockType::Attack, EBlockType::Shield, EBlockType::Power};
        board->EnterGame();
        engine->RunFrames(FallFrames);  // the blocks pop in before they can be pressed
        board->SetLinkEnergy(2);
        effects.Played.clear();
    }

    /// Gives every cell a type: `rows` from the top row (y = 5) down, one letter a cell:
    /// A Attack, S Shield, P Power, E Energy, O Poison, C Cure, W Wound, N Nothing.
    void Layout(const std::vector<std::string>& rows) {
        for (int y = 0; y < LinkGame::GridY; ++y)
            for (int x = 0; x < LinkGame::GridX; ++x)
                board->GetBlock(x, y)->ChangeBlock(TypeOf(rows[size_t(LinkGame::GridY - 1 - y)][size_t(x)]));
    }
    static EBlockType TypeOf(char letter) {
        switch (letter) {
            case 'A': return EBlockType::Attack;
            case 'S': return EBlockType::Shield;
            case 'P': return EBlockType::Power;
            case 'E': return EBlockType::Energy;
            case 'O': return EBlockType::Poison;
            case 'C': return EBlockType::Cure;
            case 'W': return EBlockType::Wound;
            case 'N': return EBlockType::Nothing;
            default: return EBlockType::None;
        }
    }

    /// The window pixel over a cell's block (or any world point).
    eng::Vec2 WindowAt(eng::Vec3 world) const { return canvas->CanvasToWindow(canvas->WorldToCanvas(world)); }
    eng::Vec2 WindowAt(GridCell cell) const { return WindowAt(board->LinkField->TransformPoint(board->CellPosition(cell))); }

    void Pointer(eng::PointerEvent::Kind kind, eng::Vec2 window, int pointer = 0, int button = 1) {
        headless->Inject(eng::PointerEvent{kind, pointer, button, window});
        engine->Step();
    }
    void Press(GridCell cell) { Pointer(eng::PointerEvent::Kind::Down, WindowAt(cell)); }
    void MoveTo(GridCell cell) { Pointer(eng::PointerEvent::Kind::Move, WindowAt(cell)); }
    void Release(GridCell cell) { Pointer(eng::PointerEvent::Kind::Up, WindowAt(cell)); }
    /// Press on the first cell, drag through the rest and release on the last.
    void Drag(const std::vector<GridCell>& path) {
        Press(path.front());
        for (size_t i = 1; i < path.size(); ++i) MoveTo(path[i]);
        Release(path.back());
    }

    /// Blocks in use and where they stand, with every invariant a still board keeps.
    void ExpectSettledBoard() {
        EXPECT_EQ(board->MovingBlockCount(), 0);
        int sum = 0;
        for (const auto& [type, count] : board->GridBlockTypeDict) sum += count;
        EXPECT_EQ(sum, LinkGame::CellCount);
        int inUse = 0;
        for (size_t i = 0; i < board->LinkBlockPool().Count(); ++i) inUse += board->LinkBlockPool().At(i)->IsUsing();
        EXPECT_EQ(inUse, LinkGame::CellCount);
        for (int x = 0; x < LinkGame::GridX; ++x)
            for (int y = 0; y < LinkGame::GridY; ++y) {
                const game::LinkBlock* block = board->GetBlock(x, y);
                ASSERT_NE(block, nullptr) << x << "," << y;
                EXPECT_TRUE(block->IsUsing());
                EXPECT_EQ(block->Grid, (GridCell{x, y}));
                const eng::Vec3 at = block->GetNode().LocalPosition();
                const eng::Vec3 cell = board->CellPosition({x, y});
                EXPECT_NEAR(at.x, cell.x, 1e-4) << x << "," << y;
                EXPECT_NEAR(at.y, cell.y, 1e-4) << x << "," << y;
                EXPECT_FALSE(block->IsLink);
            }
    }

    eng::UICanvas* canvas = nullptr;
    LinkGame* board = nullptr;
    FakeBattle battle;
    FakeEffects effects;
};

}  // namespace board_test
