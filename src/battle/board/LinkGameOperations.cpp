// What cards, buffs, intentions and windows do to the board: read its counts, spend or grant its
// two currencies, change block types, pollute, disable types, rearrange the blocks and destroy
// blocks outside a link. A destruction or rearrangement cancels a link being drawn first, so no
// block stays drawn as linked after the link's list was taken from it.

#include "battle/board/LinkGame.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Utility.h"

#include <algorithm>

namespace game {

namespace {

constexpr int FullLine = 6;
/// A random destruction of fewer blocks cannot fill a line, so it does not count them.
constexpr int RandomLineCountFrom = 6;

}  // namespace

// An unchanged value sends no event, so ending a turn with a count of 0 stays silent. SetPickPoint
// has no such test and always dispatches.
void LinkGame::SetDestroyCount(int value) {
    if (value == mDestroyCount) return;
    mDestroyCount = value;
    EventManager::Instance().Dispatch(EventName::OnDestroyCountChange);
}

void LinkGame::SetPickPoint(int value) {
    mPickPoint = value;
    EventManager::Instance().Dispatch(EventName::OnPickPointChange);
}

int LinkGame::GetBlockCount(EBlockType type) const {
    int count = 0;
    // The comparison adds 1 or 0; an empty cell adds 0.
    for (const auto& column : mBlockGrid)
        for (const LinkBlock* block : column) count += block && block->BlockType == type;
    return count;
}

int LinkGame::GetBlockTypeCount() const {
    std::set<EBlockType> types;
    for (const auto& column : mBlockGrid)
        for (const LinkBlock* block : column)
            if (block) types.insert(block->BlockType);
    return int(types.size());
}

// Answers for the last link or card destruction, not for the board as it is now. A type without an
// entry gives false, so one that was absent before a link is not reported as cleared by it.
bool LinkGame::BlockClear(EBlockType type) const {
    auto found = mLinkRemainBlockCount.find(type);
    return found != mLinkRemainBlockCount.end() && found->second == 0;
}

void LinkGame::PolluteGrid(int n, EBlockType type) {
    if (!blocktype::IsDirt(type)) {
        eng::Log::Error("PolluteGrid with {}, which is no dirt type: nothing polluted", int(type));
        return;
    }
    // Limits the request to cells not yet dirty: with 3 left and n = 5, k is 3. At 0 or less the
    // method ends without sound or event.
    const int k = std::min(CellCount - mDirtCount, n);
    if (k <= 0) return;
    // Walking a shuffled list of cells picks at random without hitting a cell twice. Empty and
    // already dirty cells are passed over and do not use up the count.
    Utility::Shuffle(mIndexGridList, BoardRandom());
    int changed = 0;
    for (size_t i = 0; i < mIndexGridList.size() && changed < k; ++i) {
        LinkBlock* block = At(mIndexGridList[i].x, mIndexGridList[i].y);
        if (!block || block->IsDirt()) continue;
        block->ChangeBlock(type);
        ++mDirtCount;
        ++changed;
        // At most two bursts show: on the first shuffled cell, if it was changed, and on the last
        // block changed.
        if ((i == 0 || changed == k) && mEffects) mEffects->PlayLinkParticle("DestroyParticle", block->GetNode().Position());
    }
    PlaySound("Break");
    // Listeners get the requested n, which can be larger than the number of blocks changed.
    EventManager::Instance().Dispatch(EventName::OnGridPollute, type, n);
}

void LinkGame::ChangeGrid(int n, EBlockType type) {
    if (n <= 0) return;
    Utility::Shuffle(mIndexGridList, BoardRandom());
    int changed = 0;
    // Blocks that already have the type do not count. If fewer than n others exist, the walk ends
    // with the list and changes those.
    for (size_t i = 0; i < mIndexGridList.size() && changed < n; ++i) {
        LinkBlock* block = At(mIndexGridList[i].x, mIndexGridList[i].y);
        if (!block || block->BlockType == type) continue;
        block->ChangeBlock(type);
        ++changed;
        if ((i == 0 || changed == n) && mEffects) mEffects->PlayLinkParticle("DestroyParticle", block->GetNode().Position());
    }
    PlaySound("Break");
}

void LinkGame::PolluteTypeGrid(EBlockType from, EBlockType to) {
    std::vector<LinkBlock*> changed;
    // A dirt type as source changes nothing; the sound below plays regardless. The list keeps the
    // order of its last shuffle, which decides the two blocks that burst.
    if (!blocktype::IsDirt(from))
        for (const GridCell cell : mIndexGridList)
            if (LinkBlock* block = At(cell.x, cell.y); block && block->BlockType == from) {
                block->ChangeBlock(to);
                changed.push_back(block);
            }
    if (!changed.empty() && mEffects) {
        mEffects->PlayLinkParticle("DestroyParticle", changed.front()->GetNode().Position());
        if (changed.size() > 1) mEffects->PlayLinkParticle("DestroyParticle", changed.back()->GetNode().Position());
    }
    PlaySound("Break");
}

void LinkGame::ChangeBlockAllType(EBlockType type) {
    for (const auto& column : mBlockGrid)
        for (LinkBlock* block : column)
            if (block && block->BlockType != type) block->ChangeBlock(type);
}

void LinkGame::AddDisableBlockType(EBlockType type) {
    DisableTypeSet.insert(type);
    for (const auto& column : mBlockGrid)
        for (LinkBlock* block : column)
            if (block) block->SetLinkable(!DisableTypeSet.contains(block->BlockType));
}

void LinkGame::DeleteDisableBlockType(EBlockType type) {
    DisableTypeSet.erase(type);
    // Every block is tested against the whole set, so types disabled by another call stay
    // unlinkable.
    for (const auto& column : mBlockGrid)
        for (LinkBlock* block : column)
            if (block) block->SetLinkable(!DisableTypeSet.contains(block->BlockType));
}

// The grid is emptied while collecting and refilled column by column from the bottom, so no gap
// remains below a block.
void LinkGame::ShuffleGrid() {
    CancelLink();
    std::vector<LinkBlock*> blocks;
    for (auto& column : mBlockGrid)
        for (LinkBlock*& block : column)
            if (block) blocks.push_back(std::exchange(block, nullptr));
    Utility::Shuffle(blocks, BoardRandom());
    PlaceBlocks(blocks, true);
}

void LinkGame::SortGrid() {
    CancelLink();
    std::vector<LinkBlock*> blocks;
    for (auto& column : mBlockGrid)
        for (LinkBlock*& block : column)
            if (block) blocks.push_back(std::exchange(block, nullptr));
    // Stable: blocks of one type keep the order they were collected in, so replays agree.
    std::ranges::stable_sort(blocks, {}, [](const LinkBlock* block) { return int(block->BlockType); });
    // Filled row by row from y = 0, so equal types lie side by side, the lowest type values at the
    // bottom.
    PlaceBlocks(blocks, false);
}

// Unlike DestroyAt this adds to no destroy count, and it starts no fall: the cell stays empty
// until a later fall or refill.
void LinkGame::DeleteBlock(int x, int y) {
    if (!OnBoard(x, y)) {
        eng::Log::Error("DeleteBlock({}, {}): the cell is off the board", x, y);
        return;
    }
    LinkBlock* block = mBlockGrid[x][y];
    if (!block) return;
    // Cancelled only once there is a block to delete, and before its release, as the block may be
    // part of the link being drawn.
    CancelLink();
    mBlockGrid[x][y] = nullptr;
    block->OnRelease();
}

// CancelLink comes first because it needs the link list. It does nothing for a link already
// executing, so the list and the type are cleared here as well. The new serial keeps that link's
// EndBoardAction from wiping this action's state.
uint64_t LinkGame::BeginBoardAction() {
    CancelLink();
    ResetDestroyRowColumn();
    mLinkBlockList.clear();
    mLinkBlockPositions.clear();
    mLinkDestroyDict.clear();
    mLinkBlockType = EBlockType::None;
    mLinkRemainBlockCount.clear();
    return ++mActionSerial;
}

// Only blocks really destroyed are counted, so a row with one empty cell reaches 5 and fills no
// line. A flag changes only from 0, which leaves Off untouched.
void LinkGame::DestroyCells(const std::vector<GridCell>& cells, bool armsFullLines) {
    std::array<int, GridY> perRow{};
    std::array<int, GridX> perColumn{};
    for (const GridCell cell : cells)
        if (DestroyAt(cell.x, cell.y)) {
            ++perRow[cell.y];
            ++perColumn[cell.x];
        }
    if (!armsFullLines) return;
    if (DestroyRow == 0 && std::ranges::find(perRow, FullLine) != perRow.end()) DestroyRow = 1;
    if (DestroyColumn == 0 && std::ranges::find(perColumn, FullLine) != perColumn.end()) DestroyColumn = 1;
}

eng::Task<> LinkGame::ExcuteCardDestroyBlock(EBlockType type) {
    const uint64_t action = BeginBoardAction();
    mPreLinkBlockType = type;
    // Set directly, as all blocks of the type are about to go. BlockClear then holds for this type
    // even if none was on the board.
    mLinkRemainBlockCount[type] = 0;
    // Row by row from the bottom; the destroyed blocks stand in the link list for their bursts.
    std::vector<GridCell> cells;
    for (int y = 0; y < GridY; ++y)
        for (int x = 0; x < GridX; ++x)
            if (LinkBlock* block = mBlockGrid[x][y]; block && block->IsUsing() && block->BlockType == type) {
                cells.push_back({x, y});
                mLinkBlockList.push_back(block);
                // Positions are taken before DestroyCells, which returns the blocks to the pool.
                mLinkBlockPositions.push_back(block->GetNode().Position());
            }
    DestroyCells(cells, true);
    // No link type and a count of 0 go to the battle, since no link was made; the destroyed blocks
    // reach it through the dictionary.
    co_await FinishDestruction(action, EBlockType::None, 0);
}

eng::Task<> LinkGame::ExcuteCardRandomDestroy(int n) {
    if (n > CellCount) {
        eng::Log::Warning("a random destruction of {} blocks destroys the {} cells of the board", n, CellCount);
        n = CellCount;
    }
    const uint64_t action = BeginBoardAction();
    mPreLinkBlockType = EBlockType::None;
    Utility::Shuffle(mIndexGridList, BoardRandom());
    // Picks cells, not blocks: an empty cell among them is not replaced, so fewer than n blocks
    // may go. A negative n picks none.
    const std::vector<GridCell> cells(mIndexGridList.begin(), mIndexGridList.begin() + std::max(n, 0));
    DestroyCells(cells, n >= RandomLineCountFrom);
    co_await FinishDestruction(action, EBlockType::None, 0);
}

}  // namespace game
