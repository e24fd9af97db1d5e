// The board's look and its scene parts: a stone panel under the grid, the field that parents
// the blocks, the linked blocks' glowing rings and the link's line under them, the block
// template, the link-length badge, the cancel area around the board, and the pointer marker over
// it all.
// Everything below the board's node is laid out in world units, but for the marker's screen space.

#include "battle/board/LinkGame.h"

#include "battle/board/PlayMouse.h"
#include "engine/core/Log.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WorldCollider.h"

#include <string>

namespace game {

namespace {

/// The panel reaches this far past the outer blocks' centres.
constexpr float PanelMargin = 0.95f;
constexpr float RimWidth = 0.07f;
/// The cancel area is a band this wide around the panel.
constexpr float DetecterWidth = 1.6f;
/// Opaque: a see-through panel this large costs the software renderer a blend of every pixel.
constexpr eng::Color PanelColor{0.09f, 0.08f, 0.2f, 1};
constexpr eng::Color RimColor{0.78f, 0.62f, 0.3f, 1};
/// The badge's children are laid out in canvas pixels.
constexpr float PixelsPerUnit = 100;
constexpr float BadgeSize = 62;
constexpr float BadgeFontSize = 36;
/// A linked block stands on a cream ring this much larger than its picture, in a gold glow
/// larger still; both before the block's link scale.
constexpr float FrameSize = 1.1f;
constexpr float GlowSize = 1.5f;
constexpr std::string_view FrameSprite = "Common/link_frame";
constexpr std::string_view GlowSprite = "Common/link_glow";
constexpr eng::Color LineColor{1.0f, 0.91f, 0.66f, 1};
/// The line's gold edge, this wide on either side of its cream core (world units).
constexpr float LineEdgeWidth = 0.045f;
constexpr eng::Color LineEdgeColor{0.84f, 0.58f, 0.16f, 1};

eng::Image& Plate(eng::Node& parent, const char* name, eng::Vec2 size, eng::Color color) {
    eng::Node& node = parent.AddChild(name);
    node.AddComponent<eng::RectTransform>().SetSizeDelta(size);
    auto& image = node.AddComponent<eng::Image>();
    image.SetPlain();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

void DetecterBand(eng::Node& parent, LinkGame& game, const char* name, eng::Vec2 at, eng::Vec2 size) {
    eng::Node& node = parent.AddChild(name);
    node.SetLocalPosition({at.x, at.y, 0});
    auto& box = node.AddComponent<eng::WorldButton>();
    box.SetSize(size);
    box.Enter = [&game] { game.OnDetecterEnter(); };
}

}  // namespace

LinkGame& LinkGame::Create(eng::Node& parent) {
    eng::Node& node = parent.AddChild("LinkGame");
    const eng::Vec3 parentScale = parent.LossyScale();
    node.SetLocalScale({1 / parentScale.x, 1 / parentScale.y, 1});
    auto& game = node.AddComponent<LinkGame>();

    const float half = (GridX - 1) * 0.5f * GameConst::GridDistance + PanelMargin;
    const float halfHeight = (GridY - 1) * 0.5f * GameConst::GridDistance + PanelMargin;
    const eng::Vec2 centre{0, game.CenterY};
    eng::Node& panel = node.AddChild("Panel");
    panel.SetLocalPosition({centre.x, centre.y, 0});
    Plate(panel, "Rim", {2 * half + 2 * RimWidth, 2 * halfHeight + 2 * RimWidth}, RimColor);
    Plate(panel, "Stone", {2 * half, 2 * halfHeight}, PanelColor);
    panel.SetActive(false);
    game.BoardPanel = &panel;

    game.LinkField = &node.AddChild("LinkField");
    // The field draws in child order: these come before any block.
    game.LinkFrames = &game.LinkField->AddChild("LinkFrames");
    game.LinkLine = &game.LinkField->AddChild("LinkLine");

    eng::Node& prefab = node.AddChild("LinkBlock");
    prefab.SetActive(false);
    game.LinkBlockPrefab = &prefab;

    eng::Node& badge = game.LinkField->AddChild("TxLinkCount");
    badge.SetLocalScale({1 / PixelsPerUnit, 1 / PixelsPerUnit, 1});
    eng::Node& plate = badge.AddChild("Badge");
    plate.AddComponent<eng::RectTransform>().SetSizeDelta({BadgeSize, BadgeSize});
    auto& plateImage = plate.AddComponent<eng::Image>();
    plateImage.SetSprite("Common/badge_cost");
    plateImage.SetRaycastTarget(false);
    eng::Node& label = badge.AddChild("Count");
    label.AddComponent<eng::RectTransform>().SetSizeDelta({BadgeSize, BadgeSize});
    auto& text = label.AddComponent<eng::Text>();
    text.SetFontSize(BadgeFontSize);
    text.SetAlignment(eng::HAlign::Center, eng::VAlign::Middle);
    text.SetOutline({0.1f, 0.06f, 0.02f, 1}, 2);
    text.SetRaycastTarget(false);
    game.TxLinkCount = &badge;
    game.TxLinkCountText = &text;
    badge.SetActive(false);

    // The cancel area: four bands around the panel, left, right, below and above.
    eng::Node& detecter = node.AddChild("LinkDetecter");
    const float outerX = half + RimWidth + DetecterWidth / 2;
    const float outerY = halfHeight + RimWidth + DetecterWidth / 2;
    const float bandLength = 2 * (half + RimWidth + DetecterWidth);
    DetecterBand(detecter, game, "Left", {centre.x - outerX, centre.y}, {DetecterWidth, 2 * outerY + DetecterWidth});
    DetecterBand(detecter, game, "Right", {centre.x + outerX, centre.y}, {DetecterWidth, 2 * outerY + DetecterWidth});
    DetecterBand(detecter, game, "Bottom", {centre.x, centre.y - outerY}, {bandLength, DetecterWidth});
    DetecterBand(detecter, game, "Top", {centre.x, centre.y + outerY}, {bandLength, DetecterWidth});

    // Last, so that it draws over everything of the board.
    game.PointerMarker = &PlayMouse::Create(node);
    return game;
}

void LinkGame::ShowLinkStep(int index, GridCell cell, GridCell direction) {
    if (index < 0 || !LinkFrames || !LinkLine) return;
    const size_t slot = size_t(index);
    while (mLinkFrameNodes.size() <= slot) {
        const std::string suffix = std::to_string(mLinkFrameNodes.size());
        const float picture = BlockPictureSize * GameConst::BlockLinkScale.x;
        const eng::Color untinted{1, 1, 1, 1};
        // The glow first, so that the ring draws over it.
        eng::Image& glow = Plate(*LinkFrames, ("Frame" + suffix).c_str(), {GlowSize * picture, GlowSize * picture}, untinted);
        glow.SetSprite(GlowSprite);
        Plate(glow.GetNode(), "Ring", {FrameSize * picture, FrameSize * picture}, untinted).SetSprite(FrameSprite);
        mLinkFrameNodes.push_back(&glow.GetNode());
        // The piece takes its step's place from the step table, measured from the linked block's
        // centre: its holder stands there, in the line's layer, which keeps pieces under blocks.
        // Its edge is a wider bar under it, placed alike.
        eng::Node& holder = LinkLine->AddChild("Step" + suffix);
        Plate(holder, "Edge", {1, 1}, LineEdgeColor);
        mLinkPieceNodes.push_back(&Plate(holder, "Piece", {1, 1}, LineColor).GetNode());
    }
    const eng::Vec3 at = CellPosition(cell);
    eng::Node& frame = *mLinkFrameNodes[slot];
    // These nodes are placed through their rectangles, which own the nodes' positions.
    eng::RectTransform::Of(frame)->SetAnchoredPosition({at.x, at.y});
    frame.SetActive(true);

    eng::Node& piece = *mLinkPieceNodes[slot];
    eng::Node& holder = *piece.Parent();
    const LinkStep* step = GameConst::FindLinkStep(direction);
    holder.SetActive(step != nullptr);
    if (!step) {
        eng::Log::Error("link step {},{} has no place in the step table", direction.x, direction.y);
        return;
    }
    holder.SetLocalPosition(at);
    eng::RectTransform::Of(piece)->SetAnchoredPosition({step->Position.x, step->Position.y});
    piece.SetLocalScale(step->Scale);
    piece.SetLocalRotation(step->Rotation.z);

    // The edge runs as long as the piece and reaches past it across the line.
    eng::Node& edge = *holder.Child(0);
    const bool alongX = step->Scale.x >= step->Scale.y;
    eng::Vec3 edgeScale = step->Scale;
    (alongX ? edgeScale.y : edgeScale.x) += 2 * LineEdgeWidth;
    eng::RectTransform::Of(edge)->SetAnchoredPosition({step->Position.x, step->Position.y});
    edge.SetLocalScale(edgeScale);
    edge.SetLocalRotation(step->Rotation.z);
}

void LinkGame::HideLinkStep(int index) {
    if (index < 0 || size_t(index) >= mLinkFrameNodes.size()) return;
    mLinkFrameNodes[size_t(index)]->SetActive(false);
    mLinkPieceNodes[size_t(index)]->Parent()->SetActive(false);
}

const eng::Node* LinkGame::LinkStepPiece(int index) const {
    if (index < 0 || size_t(index) >= mLinkPieceNodes.size()) return nullptr;
    const eng::Node* piece = mLinkPieceNodes[size_t(index)];
    return piece->Parent()->ActiveSelf() ? piece : nullptr;
}

}  // namespace game
