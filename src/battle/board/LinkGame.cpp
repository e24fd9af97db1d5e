// The board's model: start-up, the spawn list, the battle reset, the first fill and the refill.

#include "battle/board/LinkGame.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace game {

// Readies the board, keeps the spawn list and fills cells with blocks. Initialize must run before
// any spawning, since it sets up the pool, the cell list and the grid origin. EnterGame then
// resets the battle state and fills the grid by quota, while SpawnGrid fills only empty cells;
// both place blocks through SpawnLinkBlock. Random picks here share the Board stream, so adding or
// reordering a draw shifts the ones after it.
eng::Random& LinkGame::BoardRandom() { return eng::RandomStreams::Get(eng::RandomStream::Board); }

void LinkGame::OnAwake() {
    mFrameUpdate = eng::Scheduler::Instance().EveryFrame([this](float) { EveryFrame(); });
}

void LinkGame::OnDestroyed() { mFrameUpdate.Cancel(); }

void LinkGame::Initialize() {
    eng::Log::Info("board initialising");
    if (!LinkBlockPrefab || !LinkField) {
        eng::Log::Error("the board has no block template or no field; it cannot spawn blocks");
        return;
    }
    mLinkBlockPool.createMoreIfNeeded = true;
    mLinkBlockPool.Initialize(*LinkBlockPrefab, LinkField);
    // LinkBlock::Initialize uses the board pointer and pictures that Attach sets, without a null
    // check, so this must be registered before the first Collect.
    mLinkBlockPool.AddObjectCreationCallBack([this](LinkBlock& block) { block.Attach(*this); });
    mIndexGridList.clear();
    for (int x = 0; x < GridX; ++x)
        for (int y = 0; y < GridY; ++y) mIndexGridList.push_back({x, y});
    // The centre of cell (0,0). With 6 columns x runs from −2.5 to +2.5 grid distances, so the
    // grid is centred on x = 0 and, likewise, on CenterY.
    GridStartPosition = {-(GridX - 1) * 0.5f * GameConst::GridDistance,
                         CenterY - (GridY - 1) * 0.5f * GameConst::GridDistance};
    LoadBlockType();
    ResetGameData();
}

eng::Vec3 LinkGame::CellPosition(GridCell cell) const {
    return {GridStartPosition.x + GameConst::GridDistance * float(cell.x),
            GridStartPosition.y + GameConst::GridDistance * float(cell.y), 0};
}

void LinkGame::LoadBlockType() {
    if (mRun) SpawnBlockType = mRun->CellTypeList();
}

// Changes only the board's own list; SaveSpawnBlock hands it to the run.
void LinkGame::ResetBlockType() {
    SpawnBlockType.clear();
    AddBlockType(EBlockType::Shield);
    AddBlockType(EBlockType::Power);
    AddBlockType(EBlockType::Energy);
    if (mRun)
        if (const EBlockType extra = mRun->PlayerExtraBlock(); extra != EBlockType::None) AddBlockType(extra);
}

void LinkGame::AddBlockType(EBlockType type) {
    if (std::ranges::find(SpawnBlockType, type) == SpawnBlockType.end()) SpawnBlockType.push_back(type);
}

void LinkGame::DeleteBlockType(EBlockType type) {
    if (auto found = std::ranges::find(SpawnBlockType, type); found != SpawnBlockType.end())
        SpawnBlockType.erase(found);
}

EBlockType LinkGame::GetRandomSpawnBlockType() {
    if (SpawnBlockType.empty()) {
        eng::Log::Error("the spawn list is empty: no random spawn type");
        return EBlockType::None;
    }
    return SpawnBlockType[BoardRandom().Range(0, int(SpawnBlockType.size()))];
}

void LinkGame::SaveSpawnBlock() {
    if (mRun) mRun->SetCellTypeList(SpawnBlockType);
}

void LinkGame::EnterGame() {
    // Must precede the fill, because StartSpawnGrid overwrites cells without releasing the blocks
    // in them.
    ResetGameData();
    IsMouseDown = false;
    if (BoardPanel) BoardPanel->SetActive(true);
    StartSpawnGrid();
}

void LinkGame::ExitGame() {
    ResetGameData();
    IsMouseDown = false;
    if (BoardPanel) BoardPanel->SetActive(false);
}

void LinkGame::ResetGameData() {
    SetLinkEnergy(0);
    SetDestroyCount(0);
    // Walks the whole pool, not the grid, so blocks that stand in no cell are released too. It
    // comes before the clearing below because OnRelease still changes the counts.
    for (size_t i = 0; i < mLinkBlockPool.Count(); ++i)
        if (LinkBlock* block = mLinkBlockPool.At(i)) block->OnRelease();
    mLinkBlockList.clear();
    mLinkBlockPositions.clear();
    mXBlockDict.clear();
    mYBlockDict.clear();
    DisableTypeSet.clear();
    mLinkDestroyDict.clear();
    GridBlockTypeDict.clear();
    mLinkBlockType = EBlockType::None;
    mPreLinkBlockType = EBlockType::None;
    LastLinkCount = 0;
    TurnDestroyCount = 0;
    for (auto& column : mBlockGrid) column.fill(nullptr);
    // Releasing idle blocks counted stale types down; a reset board has no dirt and no moves.
    mDirtCount = 0;
    mMovingBlockCount = 0;
    mIsCheckMove = false;
    // An action begun before the reset now holds an outdated number, so its end cannot clear the
    // state of a later one.
    ++mActionSerial;
    HideLinkCount();
}

void LinkGame::StartSpawnGrid() {
    const int n = int(SpawnBlockType.size());
    if (n == 0) {
        eng::Log::Error("the spawn list is empty: the board stays empty");
        return;
    }
    // With 5 types the quota is 36 / 5 = 7, which covers 35 cells and leaves the last to a free
    // pick; with 4 types it is 9 and covers all 36.
    const int quota = CellCount / n;
    struct Candidate {
        EBlockType Type;
        int Remaining;
    };
    std::vector<Candidate> candidates;
    for (EBlockType type : SpawnBlockType) candidates.push_back({type, quota});
    for (int x = 0; x < GridX; ++x)
        for (int y = 0; y < GridY; ++y) {
            if (candidates.empty()) {
                SpawnLinkBlock({x, y}, SpawnBlockType[BoardRandom().Range(0, n)]);
                continue;
            }
            const int index = BoardRandom().Range(0, int(candidates.size()));
            SpawnLinkBlock({x, y}, candidates[index].Type);
            if (--candidates[index].Remaining == 0) candidates.erase(candidates.begin() + index);
        }
}

void LinkGame::SpawnGrid() {
    std::vector<EBlockType> candidates = SpawnBlockType;
    // The type in mPreLinkBlockType is left out unless the list has a single entry: Shield, Power
    // and Energy with Power held there leave Shield and Energy.
    if (candidates.size() != 1) std::erase(candidates, mPreLinkBlockType);
    if (candidates.empty()) {
        eng::Log::Error("the spawn list is empty: emptied cells stay empty");
        return;
    }
    for (int x = 0; x < GridX; ++x)
        for (int y = 0; y < GridY; ++y)
            if (!mBlockGrid[x][y])
                SpawnLinkBlock({x, y}, candidates[BoardRandom().Range(0, int(candidates.size()))]);
}

LinkBlock* LinkGame::SpawnLinkBlock(GridCell cell, EBlockType type) {
    if (!OnBoard(cell.x, cell.y)) {
        eng::Log::Error("no block spawned at ({}, {}): the cell is off the board", cell.x, cell.y);
        return nullptr;
    }
    LinkBlock* block = mLinkBlockPool.Collect(LinkField, CellPosition(cell), true);
    if (!block) {
        eng::Log::Error("the block pool gave no block for ({}, {})", cell.x, cell.y);
        return nullptr;
    }
    // An ID of −1 marks a block not yet initialised; it takes the pool's count as its ID and keeps
    // it on later spawns.
    if (block->ID == -1) block->Initialize(int(mLinkBlockPool.Count()), type, cell);
    else block->Initialize(type, cell);
    Cell(cell) = block;
    // Follows Initialize, which sets linkability by the fixed rule alone; this applies the disable
    // set on top.
    block->SetLinkable(!DisableTypeSet.contains(type));
    return block;
}

LinkBlock* LinkGame::GetBlock(int x, int y) const {
    if (!OnBoard(x, y)) {
        eng::Log::Error("GetBlock({}, {}): the cell is off the board", x, y);
        return nullptr;
    }
    return mBlockGrid[x][y];
}

void LinkGame::ClearGrid() {
    for (int x = 0; x < GridX; ++x)
        for (int y = 0; y < GridY; ++y)
            if (LinkBlock* block = std::exchange(mBlockGrid[x][y], nullptr)) block->OnRelease();
}

EBlockType LinkGame::FindRandomBlockType() {
    constexpr int Picks = 3;
    if (mIndexGridList.empty()) return EBlockType::None;
    EBlockType result = EBlockType::None;
    // A later valid pick replaces an earlier one. Types with more blocks are likelier, as cells
    // are drawn rather than types.
    for (int i = 0; i < Picks; ++i) {
        const GridCell cell = mIndexGridList[BoardRandom().Range(0, int(mIndexGridList.size()))];
        // A cell a fall has emptied counts as no pick.
        if (const LinkBlock* block = At(cell.x, cell.y); block && !block->IsDirt()) result = block->BlockType;
    }
    if (result != EBlockType::None) return result;
    // After three misses the whole grid is searched and the last match in cell order wins; None
    // remains only when no cell holds a block that is not dirt.
    for (const GridCell cell : mIndexGridList)
        if (const LinkBlock* block = At(cell.x, cell.y); block && !block->IsDirt()) result = block->BlockType;
    return result;
}

}  // namespace game
