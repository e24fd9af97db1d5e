// Falls: blocks above emptied cells drop toward y = 0, and the refill fills the top once every
// started move has ended. Moves may overlap (a card's destruction landing inside a link's fall,
// a buff shuffling the board in the link's own resolution), so the board counts started moves
// rather than the moves of one scan, and a block moved again or released mid-move hands its
// pending move back.

#include "battle/board/LinkGame.h"

namespace game {

void LinkGame::MoveGrid() {
    mIsCheckMove = true;
    std::array<int, GridX> lowest;
    lowest.fill(-1);
    for (int y = 0; y < GridY; ++y)
        for (int x = 0; x < GridX; ++x) {
            LinkBlock* block = mBlockGrid[x][y];
            if (!block) {
                if (lowest[x] == -1) lowest[x] = y;
                continue;
            }
            if (lowest[x] == -1) continue;
            const GridCell target{x, lowest[x]};
            Cell(target) = block;
            mBlockGrid[x][y] = nullptr;
            ++lowest[x];
            block->DoMove(target);
        }
    mIsCheckMove = false;
    if (mMovingBlockCount == 0) SpawnGrid();
}

void LinkGame::OnMoveEnd() {
    --mMovingBlockCount;
    // A move that ends during the scan leaves the refill to the end of the scan.
    if (mMovingBlockCount == 0 && !mIsCheckMove) SpawnGrid();
}

void LinkGame::PlaceBlocks(const std::vector<LinkBlock*>& blocks, bool columnFirst) {
    for (auto& column : mBlockGrid) column.fill(nullptr);
    for (size_t k = 0; k < blocks.size(); ++k) {
        const int i = int(k);
        const GridCell cell = columnFirst ? GridCell{i / GridY, i % GridY} : GridCell{i % GridX, i / GridX};
        Cell(cell) = blocks[k];
    }
    mIsCheckMove = true;
    for (size_t k = 0; k < blocks.size(); ++k) {
        const int i = int(k);
        blocks[k]->DoMove(columnFirst ? GridCell{i / GridY, i % GridY} : GridCell{i % GridX, i / GridX});
    }
    mIsCheckMove = false;
    if (mMovingBlockCount == 0) SpawnGrid();
}

}  // namespace game
