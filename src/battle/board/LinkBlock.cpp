/*
 * Carries one pooled block through its life and keeps the board's shared tallies in step with it.
 * Attach must come first, because it sets the board pointer and the pictures that later calls use;
 * Initialize then gives the type and cell. Linking, moving and type changes act on the block in
 * play, and OnRelease undoes what is still pending. Pointer events go straight to the board.
 */
#include "battle/board/LinkBlock.h"

#include "battle/board/LinkGame.h"
#include "engine/animation/Tween.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/WorldCollider.h"

#include <string>

namespace game {

namespace {

constexpr std::string_view BlockAtlas = "BlockIcon";
constexpr float PictureSize = LinkGame::BlockPictureSize;
// Wider than the 0.92 picture, so a rim of (1.06 − 0.92) / 2 = 0.07 shows on each side.
constexpr float BgSize = 1.06f;
/// The pointer box is a little smaller than the picture, so a diagonal drag passes between the
/// side blocks without entering them.
constexpr float PointerBoxSize = 0.82f;
constexpr eng::Color BgColor{0.04f, 0.035f, 0.1f, 0.45f};
constexpr eng::Color DisableColor{0.05f, 0.05f, 0.08f, 0.62f};

eng::Image& Picture(eng::Node& parent, const char* name, float size, eng::Color color) {
    eng::Node& node = parent.AddChild(name);
    auto& rect = node.AddComponent<eng::RectTransform>();
    rect.SetSizeDelta({size, size});
    auto& image = node.AddComponent<eng::Image>();
    image.SetColor(color);
    // The blocks take the pointer through their world boxes, not as canvas graphics.
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace

BlockEntity& BlockEntity::Build(eng::Node& blockNode) {
    auto& entity = blockNode.AddComponent<BlockEntity>();
    entity.BgSprite = &Picture(blockNode, "Bg", BgSize, BgColor);
    entity.BgSprite->SetPlain();
    entity.BlockSprite = &Picture(blockNode, "Icon", PictureSize, {1, 1, 1, 1});
    entity.DisableSprite = &Picture(blockNode, "Disable", PictureSize, DisableColor);
    entity.DisableSprite->SetPlain();
    entity.UnlinkBlock();
    entity.SetLinkable(true);
    return entity;
}

void BlockEntity::SetType(EBlockType type) {
    const std::string_view name = blocktype::Name(type);
    if (name.empty()) {
        BlockSprite->ClearPicture();
        return;
    }
    eng::SpriteRef sprite{std::string(BlockAtlas), std::string(name)};
    BlockSprite->SetSprite(std::move(sprite));
}

void BlockEntity::SetLinkable(bool linkable) { DisableSprite->GetNode().SetActive(!linkable); }

void BlockEntity::LinkBlock() {
    GetNode().SetLocalScale(GameConst::BlockLinkScale);
    BgSprite->GetNode().SetActive(false);
}

void BlockEntity::UnlinkBlock() {
    GetNode().SetLocalScale(GameConst::BlockScale);
    BgSprite->GetNode().SetActive(true);
}

void LinkBlock::Attach(LinkGame& game) {
    mGame = &game;
    Block = &BlockEntity::Build(GetNode());
    auto& box = GetNode().AddComponent<eng::WorldButton>();
    box.SetSize({PointerBoxSize, PointerBoxSize});
    box.Down = [this] { mGame->OnBlockMouseDown(*this); };
    box.Enter = [this] { mGame->OnBlockMouseEnter(*this); };
    box.Up = [this] { mGame->OnBlockMouseUp(*this); };
}

// Counts the new type up without counting an old one down, since OnRelease has done that; a block
// in play changes type through ChangeBlock instead.
void LinkBlock::Initialize(EBlockType type, GridCell grid) {
    BlockType = type;
    Grid = grid;
    Block->SetType(type);
    mLinkable = blocktype::FixedLinkable(type, mGame->LinkCurse);
    ++mGame->GridBlockTypeDict[type];
}

void LinkBlock::Initialize(int id, EBlockType type, GridCell grid) {
    ID = id;
    Initialize(type, grid);
}

void LinkBlock::ChangeBlock(EBlockType type) {
    auto& counts = mGame->GridBlockTypeDict;
    // The lookup avoids operator[], which would insert a missing type and leave it at −1. With
    // Shield at 5 and Power at 3, turning a Shield into Power leaves 4 and 4. mDirtCount is not
    // touched here.
    if (auto found = counts.find(BlockType); found != counts.end()) --found.value();
    BlockType = type;
    Block->SetType(type);
    ++counts[type];
    mLinkable = blocktype::FixedLinkable(type, mGame->LinkCurse);
}

void LinkBlock::SetLinkable(bool enable) {
    if (blocktype::IsTrail(BlockType)) {
        mLinkable = false;
        return;
    }
    // A Wound block enabled while LinkCurse is off stays unlinkable.
    mLinkable = blocktype::IsCurse(BlockType) ? enable && mGame->LinkCurse : enable;
    // The overlay follows the value asked for, as the buffs that ask expect.
    Block->SetLinkable(enable);
}

void LinkBlock::OnLink(int index, GridCell direction) {
    IsLink = true;
    LinkIndex = index;
    Block->LinkBlock();
    mGame->ShowLinkStep(index, Grid, direction);
}

void LinkBlock::OnCancelLink() {
    // Runs before LinkIndex is reset, because the index says which frame and line piece to hide.
    if (IsLink && mGame) mGame->HideLinkStep(LinkIndex);
    IsLink = false;
    LinkIndex = -1;
    Block->UnlinkBlock();
}

void LinkBlock::OnCollect() {
    IsLink = false;
    PoolingObject::OnCollect();
    eng::Node& node = GetNode();
    node.SetLocalScale({0, 0, 1});
    eng::Tween::Scale(node, GameConst::BlockScale, GameConst::BlockSpawnTime).SetEase(eng::Ease::OutBack);
}

void LinkBlock::OnRelease() {
    StopMove();
    if (mGame) {
        auto& counts = mGame->GridBlockTypeDict;
        if (auto found = counts.find(BlockType); found != counts.end()) --found.value();
        if (IsLink) mGame->HideLinkStep(LinkIndex);
    }
    IsLink = false;
    LinkIndex = -1;
    if (Block) Block->UnlinkBlock();
    if (mGame && IsDirt()) --mGame->mDirtCount;
    PoolingObject::OnRelease();
}

void LinkBlock::DoMove(GridCell target) {
    const bool wasMoving = mMoving;
    eng::Node& node = GetNode();
    // A running move (or the pop-in) would finish on a stale cell; this move replaces it.
    eng::Tween::KillAll(node);
    // A move that replaces a running one was already reported, so the board hears of one start for
    // each OnMoveEnd or BlockMoveCancelled.
    if (!wasMoving) {
        mMoving = true;
        mGame->BlockMoveStarted();
    }
    mMoveTarget = target;
    // Grid keeps the old cell until a move ends, so equality alone does not prove the block stands
    // there. Sent from (2,3) to (2,1) and back midway, it still needs a tween.
    if (Grid == target && !wasMoving) {
        node.SetLocalScale(GameConst::BlockScale);
        EndMove();
        return;
    }
    node.SetLocalScale(GameConst::BlockMoveScale);
    eng::Tween::Scale(node, GameConst::BlockScale, GameConst::BlockMoveTime).SetEase(eng::Ease::OutBack);
    eng::Tween::MoveLocal(node, mGame->CellPosition(target), GameConst::BlockMoveTime)
        .SetEase(eng::Ease::Linear)
        .OnComplete([this] { EndMove(); });
}

// The flag drops before the board is told, so a DoMove made from OnMoveEnd would count as a new
// start.
void LinkBlock::EndMove() {
    Grid = mMoveTarget;
    mMoving = false;
    mGame->OnMoveEnd();
}

// Tweens are killed even for a block that is not moving, since the pop-in may still run. Grid
// stays as it was, and the board gets a cancellation rather than an end.
void LinkBlock::StopMove() {
    eng::Tween::KillAll(GetNode());
    if (!mMoving) return;
    mMoving = false;
    if (mGame) mGame->BlockMoveCancelled();
}

}  // namespace game
