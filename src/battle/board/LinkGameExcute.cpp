// Link execution: the release spends a link energy, destroys the linked blocks and whatever the
// explosion thresholds add, may leave a trail block, shows the destruction, starts the fall and
// hands the destroyed blocks to the battle. Also link energy itself and the player-turn hooks.

#include "battle/board/LinkGame.h"

#include "engine/core/Random.h"
#include "run/AchievementId.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/LogUtil.h"

#include <fmt/format.h>

namespace game {

namespace {

// The test is strictly greater, so 50 does not trigger the achievement and 51 does.
constexpr int HoardLinkEnergyAbove = 50;
constexpr int FullLine = 6;
/// From this many linked blocks the destruction shows five star bursts, not one per block.
constexpr int StarBurstFrom = 6;
constexpr int StarBursts = 5;
/// From this many the closing sound is the big one.
constexpr int LinkOverFrom = 10;
constexpr int PercentRange = 100;
constexpr int PointParticleType = 3;

/// Whether three cells in a row (x − 1, x, x + 1) are all in the set.
bool HasThreeInARow(const std::set<int>& cells) {
    // Each cell is tried as the middle of a run. {0, 1, 2, 4} succeeds at 1, while {0, 1, 3, 4}
    // has four cells but none with both neighbours.
    for (int c : cells)
        if (cells.contains(c - 1) && cells.contains(c + 1)) return true;
    return false;
}

}  // namespace

eng::Task<> LinkGame::Excute() {
    if (!IsLinkEnable() || mLinkEnergy == 0 || mLinkBlockType == EBlockType::None) co_return;
    // A single pressed block is no link: it is cancelled before any energy is spent.
    if (mLinkBlockList.size() == 1) {
        CancelLink();
        co_return;
    }
    ResetDestroyRowColumn();
    SetLinkEnergy(mLinkEnergy - 1);
    mPreLinkBlockType = mLinkBlockType;
    // The number identifies this destruction across the wait below. BeginBoardAction raises the
    // same counter, so EndBoardAction can tell whether another destruction has begun since.
    const uint64_t action = ++mActionSerial;
    ExcuteLink();
    // From here CancelLink returns at once. The link list keeps its released blocks until
    // EndBoardAction, and they must not get OnCancelLink.
    IsMouseDown = false;
    HideLinkCount();
    co_await FinishDestruction(action, mLinkBlockType, int(mLinkBlockList.size()));
}

// Shared ending of links and card destructions. Type and count come by value, because a
// destruction starting during the wait resets the members they were read from.
eng::Task<> LinkGame::FinishDestruction(uint64_t action, EBlockType linkType, int linkCount) {
    PlayDestroyParticle();
    MoveGrid();
    // Copied for the same reason: the battle gets this action's counts even if mLinkDestroyDict is
    // cleared meanwhile.
    BlockCountDict destroyed = mLinkDestroyDict;
    if (mBattle) co_await mBattle->Link(linkType, linkCount, std::move(destroyed));
    EndBoardAction(action);
}

// If a link has serial 4 and a card destruction raises it to 5 while the battle resolves, the
// link's call with 4 leaves everything alone and the card's call with 5 clears it.
void LinkGame::EndBoardAction(uint64_t action) {
    // A destruction that started meanwhile owns the shared state now and clears it itself.
    if (action != mActionSerial) return;
    mLinkBlockType = EBlockType::None;
    mLinkDestroyDict.clear();
    mLinkBlockList.clear();
    mLinkBlockPositions.clear();
    ResetDestroyRowColumn();
}

// Off means the full-line effect is not in force and must survive the reset. Otherwise 0 is
// waiting and 1 says a line was filled in this action.
void LinkGame::ResetDestroyRowColumn() {
    if (DestroyRow != Off) DestroyRow = 0;
    if (DestroyColumn != Off) DestroyColumn = 0;
}

void LinkGame::ExcuteLink() {
    const int n = int(mLinkBlockList.size());
    LastLinkCount = n;
    if (n == CellCount) TriggerAchievement(AchievementId::WholeBoardLink);
    mLinkDestroyDict.clear();
    mLinkRemainBlockCount.clear();
    // Counted before anything is released. The destroyed blocks are subtracted further down, so a
    // type with 9 blocks that loses 5 ends at 4, and BlockClear looks for 0.
    for (int x = 0; x < GridX; ++x)
        for (int y = 0; y < GridY; ++y)
            if (const LinkBlock* block = mBlockGrid[x][y]) ++mLinkRemainBlockCount[block->BlockType];

    // The blocks go back to the pool here; what is shown and tested later uses their cells.
    std::vector<GridCell> cells;
    mLinkBlockPositions.clear();
    for (LinkBlock* block : mLinkBlockList) {
        const GridCell cell = block->Grid;
        cells.push_back(cell);
        mLinkBlockPositions.push_back(block->GetNode().Position());
        AddDestroyBlock(block->BlockType);
        // Rows are keyed by y and hold the linked x values; columns are the reverse. Only linked
        // cells enter, so blocks taken by an explosion never set off another line.
        if (RowExplo != Off || DestroyRow != Off) mXBlockDict[cell.y].insert(cell.x);
        if (ColumnExplo != Off || DestroyColumn != Off) mYBlockDict[cell.x].insert(cell.y);
        if (At(cell.x, cell.y) == block) Cell(cell) = nullptr;
        block->OnRelease();
    }

    // Full lines are tested before the bombs run, since ExcuteRowBomb and ExcuteColumnBomb empty
    // these dictionaries.
    if (DestroyRow != Off)
        for (const auto& [y, xs] : mXBlockDict)
            if (int(xs.size()) == FullLine) DestroyRow = 1;
    if (DestroyColumn != Off)
        for (const auto& [x, ys] : mYBlockDict)
            if (int(ys.size()) == FullLine) DestroyColumn = 1;

    ExcuteRowBomb();
    ExcuteColumnBomb();
    ExcuteNearBomb();
    ExcuteSameBomb();

    for (const auto& [type, count] : mLinkDestroyDict) mLinkRemainBlockCount[type] -= count;

    // The trail takes the last linked cell. It comes after the explosions, which could destroy it,
    // and after the remaining counts, which leave it out; the fall starts later and can move it.
    if (!cells.empty()) SpawnTrail(cells.back());
    // Needed even after the bombs: with an explosion Off its method returns before clearing, and
    // old cells would count towards the next link.
    mXBlockDict.clear();
    mYBlockDict.clear();
}

// A percentage of 1 to 99 is rolled, 100 spawns without a roll, and 0 passes on to the next trail.
// With bomb 0, point 30 and choose 100, a roll of 30 or more spawns nothing.
void LinkGame::SpawnTrail(GridCell cell) {
    // Only the first trail in effect decides, also when its roll fails.
    const struct {
        int Percent;
        EBlockType Type;
    } trails[] = {{TrailBomb, EBlockType::HurtBomb}, {TrailPoint, EBlockType::Point}, {TrailChoose, EBlockType::Choose}};
    for (const auto& trail : trails) {
        if (trail.Percent >= 1 && trail.Percent < PercentRange) {
            if (BoardRandom().Range(0, PercentRange) < trail.Percent) SpawnLinkBlock(cell, trail.Type);
            return;
        }
        if (trail.Percent == PercentRange) {
            SpawnLinkBlock(cell, trail.Type);
            return;
        }
    }
}

// The three tallies live for different spans: mDestroyCount until the turn ends unless DestroyHold
// is set, TurnDestroyCount until the next player turn starts, mLinkDestroyDict for one action.
void LinkGame::AddDestroyBlock(EBlockType type) {
    SetDestroyCount(mDestroyCount + 1);
    ++TurnDestroyCount;
    ++mLinkDestroyDict[type];
}

// An emptied cell returns false, so overlapping explosions count a block once. The type is read
// before the release hands the block back to the pool.
bool LinkGame::DestroyAt(int x, int y) {
    LinkBlock* block = At(x, y);
    if (!block || !block->IsUsing()) return false;
    mBlockGrid[x][y] = nullptr;
    const EBlockType type = block->BlockType;
    block->OnRelease();
    AddDestroyBlock(type);
    return true;
}

void LinkGame::ExcuteRowBomb() {
    if (RowExplo == Off) return;
    std::vector<int> rows;
    for (const auto& [y, xs] : mXBlockDict)
        if (int(xs.size()) >= RowExplo && HasThreeInARow(xs)) rows.push_back(y);
    // An exploding row counts as a filled line, even if the link covered only part of it.
    if (DestroyRow == 0 && !rows.empty()) DestroyRow = 1;
    for (int y : rows)
        for (int x = 0; x < GridX; ++x) DestroyAt(x, y);
    mXBlockDict.clear();
}

void LinkGame::ExcuteColumnBomb() {
    if (ColumnExplo == Off) return;
    std::vector<int> columns;
    for (const auto& [x, ys] : mYBlockDict)
        if (int(ys.size()) >= ColumnExplo && HasThreeInARow(ys)) columns.push_back(x);
    if (DestroyColumn == 0 && !columns.empty()) DestroyColumn = 1;
    for (int x : columns)
        for (int y = 0; y < GridY; ++y) DestroyAt(x, y);
    mYBlockDict.clear();
}

// NearExplo is an upper limit, unlike the other thresholds: at 3, links of two or three blocks
// explode and a link of four does not. Neighbours of any type are destroyed.
void LinkGame::ExcuteNearBomb() {
    if (NearExplo == Off) return;
    const int n = int(mLinkBlockList.size());
    if (n < 1 || n > NearExplo) return;
    // The linked blocks are released already, but still hold their cells.
    for (const LinkBlock* linked : mLinkBlockList) {
        const GridCell cell = linked->Grid;
        LogUtil::Log(fmt::format("near explosion around cell ({}, {})", cell.x, cell.y));
        DestroyAt(cell.x - 1, cell.y);
        DestroyAt(cell.x, cell.y - 1);
        DestroyAt(cell.x, cell.y + 1);
        DestroyAt(cell.x + 1, cell.y);
    }
}

// Runs last, so it scans only what the other explosions left of the link's type.
void LinkGame::ExcuteSameBomb() {
    if (SameExplo == Off || int(mLinkBlockList.size()) < SameExplo) return;
    LogUtil::Log(fmt::format("same-kind explosion of block type {}", int(mLinkBlockType)));
    for (int x = 0; x < GridX; ++x)
        for (int y = 0; y < GridY; ++y)
            if (const LinkBlock* block = mBlockGrid[x][y]; block && block->BlockType == mLinkBlockType) DestroyAt(x, y);
}

// A random card destruction records no positions, so it gets the sound without bursts.
void LinkGame::PlayDestroyParticle() {
    const int n = int(mLinkBlockPositions.size());
    auto burst = [this](const std::string& name, eng::Vec3 at) {
        if (!mEffects) return;
        mEffects->PlayLinkParticle(name, at);
        mEffects->PlayDestroyBlockParticle(at);
    };
    if (n < StarBurstFrom) {
        for (const eng::Vec3 at : mLinkBlockPositions) burst("DestroyParticle", at);
        PlaySound("Break");
        return;
    }
    // Spreads the bursts evenly along the link by rounding i * n / 5 up: seven blocks burst at
    // indices 0, 2, 3, 5 and 6.
    for (int i = 0; i < StarBursts; ++i) burst("StunStarExplosion", mLinkBlockPositions[std::min((i * n + StarBursts - 1) / StarBursts, n - 1)]);
    PlaySound(n >= LinkOverFrom ? "LinkOver" : "Break");
}

// With GainPoint off a rise is dropped entirely, without an event, while spending still works.
void LinkGame::SetLinkEnergy(int value) {
    const bool rises = value > mLinkEnergy;
    if (rises && !GainPoint) return;
    mLinkEnergy = value;
    EventManager::Instance().Dispatch(EventName::LinkEnergyChange);
    if (value > HoardLinkEnergyAbove) TriggerAchievement(AchievementId::HoardLinkEnergy);
    if (rises && mEffects && mBattle)
        mEffects->AddBattleParticle(PointParticleType, "Point", "Point", mBattle->PlayerPosition());
}

void LinkGame::StartPlayerTurn() {
    // Added to what is left, not reset to MaxEnergy: 2 held over plus a maximum of 3 gives 5.
    SetLinkEnergy(mLinkEnergy + MaxEnergy);
    TurnDestroyCount = 0;
}

void LinkGame::EndPlayerTurn() {
    if (!EnergyHold) SetLinkEnergy(0);
    if (!DestroyHold) SetDestroyCount(0);
    mLinkDestroyDict.clear();
    ClearPollute();
}

void LinkGame::ClearPollute() {
    constexpr int ShownRemovals = 6;
    int removed = 0;
    for (int x = 0; x < GridX; ++x)
        for (int y = 0; y < GridY; ++y) {
            LinkBlock* block = mBlockGrid[x][y];
            if (!block || block->BlockType != EBlockType::Nothing) continue;
            mBlockGrid[x][y] = nullptr;
            // Only the first six removals show a burst, but all are counted and released. The
            // position is read while the block is still in use.
            if (removed < ShownRemovals && mEffects)
                mEffects->PlayLinkParticle("DestroyParticle", block->GetNode().Position());
            ++removed;
            block->OnRelease();
        }
    // Skipped when nothing was removed, since MoveGrid also refills the board if no block is
    // moving.
    if (removed > 0) MoveGrid();
}

void LinkGame::TriggerAchievement(AchievementId id) {
    if (mAchievements) mAchievements->TriggerAchievement(id);
}

}  // namespace game
