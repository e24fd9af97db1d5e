#pragma once
// The board: the 6 x 6 grid of typed blocks on which the player draws links, and everything that
// happens to it. It owns the grid and the block pool, the spawn list, the per-type counts that
// cards and buffs read, the two currencies (link energy and destroyed blocks), and the board
// modifiers that buffs set. One component on the board's node, for the whole process.
//
// The class is one idea told in several files: the model, spawning and refill (LinkGame.cpp), the
// falls (LinkGameFall.cpp), link input (LinkGameInput.cpp), link execution with its explosions and
// trails (LinkGameExcute.cpp), the operations of cards, buffs and intentions
// (LinkGameOperations.cpp), and its look (LinkGameView.cpp).

#include "battle/board/BoardModifiers.h"
#include "battle/board/BoardSeams.h"
#include "battle/board/LinkBlock.h"
#include "engine/tasks/Scheduler.h"
#include "shell/config/GameConst.h"
#include "shell/core/Pooling.h"
#include "shell/core/Singleton.h"

#include <array>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace eng {
class Random;
class Text;
}

namespace game {

class PlayMouse;

class LinkGame final : public SingletonMono<LinkGame>, public BoardModifiers {
public:
    static constexpr int GridX = GameConst::BlockGridX;
    static constexpr int GridY = GameConst::BlockGridY;
    static constexpr int CellCount = GridX * GridY;
    using BoardModifiers::Off;
    /// A block's picture across, in world units before the block's own scale: it leaves room
    /// between neighbours for a link's line to show.
    static constexpr float BlockPictureSize = 0.92f;

    /// Makes the board's node under `parent` with its field, block template, count badge, cancel
    /// area and pointer marker, laid out in world units; `Initialize` is still to be called.
    static LinkGame& Create(eng::Node& parent);

    // Scene parts, set by Create.
    /// The stone panel and its gold rim under the grid, shown only while a battle is on, so that
    /// no empty board frame lies under the windows between battles.
    eng::Node* BoardPanel = nullptr;
    eng::Node* LinkBlockPrefab = nullptr;
    eng::Node* LinkField = nullptr;
    /// Under the blocks: the linked blocks' frames, and above them the line joining their centres.
    eng::Node* LinkFrames = nullptr;
    eng::Node* LinkLine = nullptr;
    eng::Node* TxLinkCount = nullptr;
    eng::Text* TxLinkCountText = nullptr;
    /// The pointer marker, in a screen space of its own over the board.
    PlayMouse* PointerMarker = nullptr;

    // The link being drawn.
    bool IsMouseDown = false;

    eng::Vec2 GridStartPosition;
    std::vector<EBlockType> SpawnBlockType;
    std::set<EBlockType> DisableTypeSet;
    BlockCountDict GridBlockTypeDict;

    int LastLinkCount = 0;
    int TurnDestroyCount = 0;
    float CenterY = -2.7f;

    // The parts of the rules the board calls; set by their owners.
    void SetBattle(IBoardBattle* battle) { mBattle = battle; }
    void SetEffects(IBoardEffects* effects) { mEffects = effects; }
    void SetRun(IBoardRun* run) { mRun = run; }
    void SetAchievements(IBoardAchievements* achievements) { mAchievements = achievements; }

    // ---- model, spawning and refill ----
    void Initialize();
    void LoadBlockType();
    void ResetBlockType();
    void AddBlockType(EBlockType type);
    void DeleteBlockType(EBlockType type);
    EBlockType GetRandomSpawnBlockType();
    void SaveSpawnBlock();
    void EnterGame();
    void ExitGame();
    void ResetGameData();
    void StartSpawnGrid();
    void SpawnGrid();
    LinkBlock* SpawnLinkBlock(GridCell cell, EBlockType type);
    /// The block of a cell; none while the cell is empty or off the board (an error).
    LinkBlock* GetBlock(int x, int y) const;
    void ClearGrid();
    void OnDirtRelease() { --mDirtCount; }
    EBlockType FindRandomBlockType();
    /// Where a cell's block stands inside the field.
    eng::Vec3 CellPosition(GridCell cell) const;

    // ---- falls ----
    void MoveGrid();
    void OnMoveEnd();

    // ---- link input ----
    /// Whether a link may be drawn and executed now.
    bool IsLinkEnable() const;
    void AddLinkBlock(LinkBlock& block);
    void EnterLinkBlock(LinkBlock& block);
    void CancelLink();
    void OnBlockMouseDown(LinkBlock& block);
    void OnBlockMouseEnter(LinkBlock& block);
    void OnBlockMouseUp(LinkBlock& block);
    void OnDetecterEnter();

    // ---- link execution ----
    eng::Task<> Excute();
    void ExcuteLink();
    void AddDestroyBlock(EBlockType type);
    void ExcuteRowBomb();
    void ExcuteColumnBomb();
    void ExcuteNearBomb();
    void ExcuteSameBomb();
    void PlayDestroyParticle();
    void ResetDestroyRowColumn();
    int LinkEnergy() const { return mLinkEnergy; }
    void SetLinkEnergy(int value);
    void StartPlayerTurn();
    void EndPlayerTurn();
    void ClearPollute();

    // ---- operations for cards, buffs and intentions ----
    int DestroyCount() const { return mDestroyCount; }
    void SetDestroyCount(int value);
    void ClearDestroy() { SetDestroyCount(0); }
    int PickPoint() const { return mPickPoint; }
    void SetPickPoint(int value);
    void ClearEnergy() { SetLinkEnergy(0); }
    EBlockType LinkBlockType() const { return mLinkBlockType; }
    int GetBlockCount(EBlockType type) const;
    int GetBlockTypeCount() const;
    bool BlockClear(EBlockType type) const;
    void PolluteGrid(int n, EBlockType type);
    void ChangeGrid(int n, EBlockType type);
    void PolluteTypeGrid(EBlockType from, EBlockType to);
    void ChangeBlockAllType(EBlockType type);
    void AddDisableBlockType(EBlockType type);
    void DeleteDisableBlockType(EBlockType type);
    void ShuffleGrid();
    void SortGrid();
    void DeleteBlock(int x, int y);
    eng::Task<> ExcuteCardDestroyBlock(EBlockType type);
    eng::Task<> ExcuteCardRandomDestroy(int n);

    // What tests and the battle screen read.
    int DirtCount() const { return mDirtCount; }
    int MovingBlockCount() const { return mMovingBlockCount; }
    bool IsCheckMove() const { return mIsCheckMove; }
    EBlockType PreLinkBlockType() const { return mPreLinkBlockType; }
    const std::vector<LinkBlock*>& LinkBlockList() const { return mLinkBlockList; }
    const BlockCountDict& LinkDestroyDict() const { return mLinkDestroyDict; }
    const std::vector<GridCell>& IndexGridList() const { return mIndexGridList; }
    const pooling::Pooling<LinkBlock>& LinkBlockPool() const { return mLinkBlockPool; }
    /// The line piece of the link's block `index`, placed by its step's entry in
    /// GameConst::LinkSteps under a holder at the block's cell; none when it is not shown.
    const eng::Node* LinkStepPiece(int index) const;

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    friend class LinkBlock;

    static eng::Random& BoardRandom();
    static bool OnBoard(int x, int y) { return x >= 0 && x < GridX && y >= 0 && y < GridY; }
    LinkBlock*& Cell(GridCell cell) { return mBlockGrid[cell.x][cell.y]; }
    LinkBlock* At(int x, int y) const { return OnBoard(x, y) ? mBlockGrid[x][y] : nullptr; }

    void EveryFrame();
    void ShowLinkCount();
    /// Shows the frame of the link's block `index` at `cell` and its line piece toward the
    /// previous block, laid out by the step table (`direction` is that block's cell minus this
    /// one's; the first block's step shows no piece).
    void ShowLinkStep(int index, GridCell cell, GridCell direction);
    void HideLinkStep(int index);
    void HideLinkCount();
    void PlayLinkSound(int linkLength);
    void PlaySound(std::string_view item);
    void TriggerAchievement(AchievementId id);

    /// Empties the cell and releases its block, counting it destroyed; an empty cell is skipped
    /// (false).
    bool DestroyAt(int x, int y);
    /// A destruction outside a link: destroys the blocks of `cells` in turn and, when the rule
    /// lets it, arms the full-line flags for every row or column it emptied whole.
    void DestroyCells(const std::vector<GridCell>& cells, bool armsFullLines);
    /// Where every destruction ends, whatever made it: the bursts, the fall and refill, the
    /// battle's resolution of the destroyed blocks (a link's type and length, or None and 0),
    /// then the per-action state cleared unless a later action owns it.
    eng::Task<> FinishDestruction(uint64_t action, EBlockType linkType, int linkCount);
    void SpawnTrail(GridCell cell);
    /// Starts a destruction made outside a link: a drawn link is cancelled and the per-action
    /// state starts afresh. Returns the action's number.
    uint64_t BeginBoardAction();
    /// Clears the per-action state, unless a later action has taken it over.
    void EndBoardAction(uint64_t action);
    void BlockMoveStarted() { ++mMovingBlockCount; }
    void BlockMoveCancelled() { --mMovingBlockCount; }
    /// Puts every block to its new cell (given in cell order) and moves it there.
    void PlaceBlocks(const std::vector<LinkBlock*>& blocks, bool columnFirst);

    IBoardBattle* mBattle = nullptr;
    IBoardEffects* mEffects = nullptr;
    IBoardRun* mRun = nullptr;
    IBoardAchievements* mAchievements = nullptr;

    int mLinkEnergy = 0;
    int mDirtCount = 0;
    int mMovingBlockCount = 0;
    bool mIsCheckMove = false;
    EBlockType mLinkBlockType = EBlockType::None;
    EBlockType mPreLinkBlockType = EBlockType::None;
    std::vector<LinkBlock*> mLinkBlockList;
    /// The frames and line pieces by link index, made as links first grow that long.
    std::vector<eng::Node*> mLinkFrameNodes;
    std::vector<eng::Node*> mLinkPieceNodes;
    /// Where the destroyed blocks of the link stood, in link order: the blocks themselves may be
    /// reused by a trail or the refill before their destruction is shown.
    std::vector<eng::Vec3> mLinkBlockPositions;
    std::map<int, std::set<int>> mXBlockDict;
    std::map<int, std::set<int>> mYBlockDict;
    pooling::Pooling<LinkBlock> mLinkBlockPool;
    BlockCountDict mLinkDestroyDict;
    BlockCountDict mLinkRemainBlockCount;
    std::array<std::array<LinkBlock*, GridY>, GridX> mBlockGrid{};
    std::vector<GridCell> mIndexGridList;
    int mDestroyCount = 0;
    int mPickPoint = GameConst::PickPoint;
    uint64_t mActionSerial = 0;
    eng::Pending mFrameUpdate;
};

}  // namespace game
