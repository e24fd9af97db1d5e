#pragma once
// One block of the board and its look. A LinkBlock is a pooled component: the board collects it
// for a cell, links it, moves it when blocks fall, and releases it when it is destroyed; the pool
// keeps it for the next spawn. Its BlockEntity shows the type's picture, the disabled overlay
// and the plate under an unlinked block; the board draws the frames and the line of a link.

#include "battle/board/BoardTypes.h"
#include "shell/core/Pooling.h"

namespace eng {
class Image;
}

namespace game {

class LinkGame;

/// The pictures of one block, made as children of the block's node.
class BlockEntity final : public eng::Component {
public:
    /// Adds the entity and its pictures to a block node.
    static BlockEntity& Build(eng::Node& blockNode);

    void SetType(EBlockType type);
    void SetLinkable(bool linkable);
    /// Shows the block linked: larger, without its plate.
    void LinkBlock();
    void UnlinkBlock();

    eng::Image* BlockSprite = nullptr;
    eng::Image* DisableSprite = nullptr;
    eng::Image* BgSprite = nullptr;
};

class LinkBlock final : public pooling::PoolingObject {
public:
    int ID = -1;
    int LinkIndex = -1;
    bool IsLink = false;
    EBlockType BlockType = EBlockType::None;
    /// The block's cell; during a fall it changes when the move ends.
    GridCell Grid;
    BlockEntity* Block = nullptr;

    /// Ties a new block to its board and gives it its look and its pointer box.
    void Attach(LinkGame& game);

    bool Linkable() const { return mLinkable; }
    bool IsDirt() const { return blocktype::IsDirt(BlockType); }
    /// Whether a move started and has not ended.
    bool IsMoving() const { return mMoving; }

    void Initialize(EBlockType type, GridCell grid);
    void Initialize(int id, EBlockType type, GridCell grid);
    /// A type change that keeps the board's counts right; linkability by the fixed rule only.
    void ChangeBlock(EBlockType type);
    void SetLinkable(bool enable);

    void OnLink(int index, GridCell direction);
    void OnCancelLink();

    void OnCollect() override;
    void OnRelease() override;

    /// Moves the block to a cell: tweened to the cell's place, or at once when it is already
    /// there. A move started while another runs replaces it.
    void DoMove(GridCell target);

private:
    void EndMove();
    void StopMove();

    LinkGame* mGame = nullptr;
    bool mLinkable = true;
    bool mMoving = false;
    GridCell mMoveTarget;
};

}  // namespace game
