// Link input: a press on a block starts a link, entering neighbouring blocks of its type extends
// it, entering the one before the last steps back, and the release executes it. Entering the area
// around the board, the secondary button and a second finger cancel it.

#include "battle/board/LinkGame.h"

#include "engine/audio/Audio.h"
#include "engine/widgets/InputRouter.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UICanvas.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

namespace {

constexpr int SecondaryButton = 3;
constexpr int SecondTouch = 1;
/// The "Link" sound rises a semitone per block from five blocks on, to at most five up.
constexpr int LinkPitchBase = 5;
constexpr int LinkPitchMax = 5;
/// The count badge sits on the last block's lower right corner.
constexpr eng::Vec2 BadgeOffset{0.52f, -0.52f};

}  // namespace

bool LinkGame::IsLinkEnable() const {
    return mBattle && mBattle->BattleEnable() && !mBattle->BattlePause() && !mBattle->Resolving() &&
           mBattle->TurnType() == ETurnType::Player && !mIsCheckMove && mLinkEnergy >= 1 &&
           mMovingBlockCount == 0 && !LinkBan;
}

void LinkGame::AddLinkBlock(LinkBlock& block) {
    // A block in the link never joins it again: a press on the last block would count it twice.
    if (block.IsLink) return;
    if (!IsLinkEnable()) {
        if (mLinkEnergy == 0) EventManager::Instance().Dispatch(EventName::LinkEnergyNotEnough);
        return;
    }
    if (CanLinkCount != Off && int(mLinkBlockList.size()) >= CanLinkCount) return;
    int index = 0;
    GridCell direction{0, 0};
    if (mLinkBlockType != EBlockType::None && !mLinkBlockList.empty()) {
        const GridCell last = mLinkBlockList.back()->Grid;
        direction = {last.x - block.Grid.x, last.y - block.Grid.y};
        // (0, 0) is the first block's offset; it never extends a link.
        if ((direction == GridCell{0, 0}) || !GameConst::FindLinkStep(direction)) return;
        index = int(mLinkBlockList.size());
    } else {
        mLinkBlockType = block.BlockType;
    }
    IsMouseDown = true;
    block.OnLink(index, direction);
    mLinkBlockList.push_back(&block);
    ShowLinkCount();
    PlayLinkSound(int(mLinkBlockList.size()));
}

void LinkGame::EnterLinkBlock(LinkBlock& block) {
    const size_t n = mLinkBlockList.size();
    if (n < 2 || mLinkBlockList[n - 2]->ID != block.ID) return;
    PlayLinkSound(int(n));
    mLinkBlockList.back()->OnCancelLink();
    mLinkBlockList.pop_back();
    ShowLinkCount();
}

void LinkGame::CancelLink() {
    if (!IsMouseDown) return;
    for (LinkBlock* block : mLinkBlockList) block->OnCancelLink();
    mLinkBlockType = EBlockType::None;
    mLinkBlockList.clear();
    IsMouseDown = false;
    HideLinkCount();
}

void LinkGame::OnBlockMouseDown(LinkBlock& block) {
    if (block.Linkable()) AddLinkBlock(block);
}

void LinkGame::OnBlockMouseEnter(LinkBlock& block) {
    if (!IsMouseDown || !block.Linkable()) return;
    if (block.IsLink) EnterLinkBlock(block);
    else if (block.BlockType == mLinkBlockType) AddLinkBlock(block);
}

void LinkGame::OnBlockMouseUp(LinkBlock& block) {
    if (!block.Linkable()) return;
    Tasks().Start(Excute(), "link execution");
}

void LinkGame::OnDetecterEnter() {
    if (IsMouseDown) PlaySound("LinkCancel");
    CancelLink();
}

void LinkGame::EveryFrame() {
    if (!IsMouseDown || !IsLinkEnable() || !eng::UICanvas::Exists()) return;
    const eng::InputRouter& input = eng::UICanvas::Instance().Input();
    const bool secondTouchEnded = input.TouchCountThisFrame() >= 2 && input.PointerEndedThisFrame(SecondTouch);
    if (input.ButtonReleasedThisFrame(SecondaryButton) || secondTouchEnded) {
        PlaySound("LinkCancel");
        CancelLink();
    }
}

void LinkGame::ShowLinkCount() {
    if (!TxLinkCount || mLinkBlockList.empty()) return;
    TxLinkCount->SetActive(true);
    const eng::Vec3 at = mLinkBlockList.back()->GetNode().LocalPosition();
    TxLinkCount->SetLocalPosition({at.x + BadgeOffset.x, at.y + BadgeOffset.y, 0});
    TxLinkCount->SetAsLastSibling();
    if (TxLinkCountText) TxLinkCountText->SetText(fmt::format("{}", mLinkBlockList.size()));
}

void LinkGame::HideLinkCount() {
    if (TxLinkCount) TxLinkCount->SetActive(false);
}

void LinkGame::PlayLinkSound(int linkLength) {
    eng::Audio::Instance().SetPitch("Link", float(std::min(linkLength - LinkPitchBase, LinkPitchMax)));
    PlaySound("Link");
}

void LinkGame::PlaySound(std::string_view item) { eng::Audio::Instance().Play(item); }

}  // namespace game
