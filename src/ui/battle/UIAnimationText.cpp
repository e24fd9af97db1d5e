#include "ui/battle/UIAnimationText.h"

#include "engine/core/Log.h"
#include "engine/tasks/Wait.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "shell/assets/SpriteManager.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"

#include <string_view>

namespace game {

namespace {

struct TextLook {
    std::string_view Atlas;
    std::string_view Sprite;
    eng::Color Colour;
};

constexpr eng::Color Green{0, 1, 0, 1};
constexpr eng::Color Red{1, 0, 0, 1};
constexpr eng::Color Cyan{0, 1, 1, 1};
constexpr eng::Color Yellow{1, 0.92f, 0.016f, 1};

/// The icon and colour of each kind of text; none for a kind that keeps the last look.
const TextLook* LookOf(EEffectTextType type) {
    static constexpr TextLook Cure{"Common", "panelHeart", Green};
    static constexpr TextLook Hurt{"Common", "panelHeart", Red};
    static constexpr TextLook Shield{"BlockIcon", "Shield", Cyan};
    static constexpr TextLook Energy{"BlockIcon", "Energy", Yellow};
    static constexpr TextLook Power{"BlockIcon", "Power", Yellow};
    static constexpr TextLook Poison{"BlockIcon", "Poison", Green};
    switch (type) {
        case EEffectTextType::Cure: return &Cure;
        case EEffectTextType::Hurt: return &Hurt;
        case EEffectTextType::Shield: return &Shield;
        case EEffectTextType::Energy: return &Energy;
        case EEffectTextType::Power: return &Power;
        case EEffectTextType::Poison: return &Poison;
        default: return nullptr;
    }
}

eng::HAlign Mirrored(eng::HAlign align) {
    if (align == eng::HAlign::Left) return eng::HAlign::Right;
    if (align == eng::HAlign::Right) return eng::HAlign::Left;
    return align;
}

/// Turns a rectangle and everything under it round the vertical middle of its parent: what hugged
/// the left edge hugs the right, and labels swap their alignment. Pictures are not flipped.
void Mirror(eng::Node& node) {
    if (eng::RectTransform* rect = eng::RectTransform::Of(node)) {
        const eng::Vec2 min = rect->AnchorMin(), max = rect->AnchorMax();
        const eng::Vec2 pivot = rect->Pivot(), at = rect->AnchoredPosition();
        rect->SetAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
        rect->SetPivot({1 - pivot.x, pivot.y});
        rect->SetAnchoredPosition({-at.x, at.y});
    }
    if (eng::Text* text = node.GetComponent<eng::Text>())
        text->SetAlignment(Mirrored(text->HorizontalAlign()), text->VerticalAlign());
    for (size_t i = 0; i < node.ChildCount(); ++i) Mirror(*node.Child(i));
}

}  // namespace

// ---- the cell ----

const eng::BindTable<AnimationTextCell>& AnimationTextCell::Bindings() {
    static const auto table = eng::BindTable<AnimationTextCell>()
                                  .Field("TxValue", &AnimationTextCell::TxValue)
                                  .Field("ImgIcon", &AnimationTextCell::ImgIcon);
    return table;
}

void AnimationTextCell::Show(const EffectTextOrder& order) {
    eng::Node& node = GetNode();
    // The world is centred on the canvas: a text right of the middle belongs to the fighter on the
    // right and reads from it toward the middle, as the left fighter's reads from it.
    if (const bool right = order.Position.x > 0; right != mFacingLeft) {
        Mirror(node);
        mFacingLeft = right;
    }
    if (eng::RectTransform* rect = eng::RectTransform::Of(node)) {
        rect->RefreshTree();
        rect->SetWorldPosition(order.Position);
    } else {
        node.SetPosition(order.Position);
    }
    if (TxValue) TxValue->SetText(order.EffectText);
    if (const TextLook* look = LookOf(order.EffectType)) {
        if (ImgIcon) SpriteManager::Instance().SetSprite(*ImgIcon, look->Atlas, look->Sprite);
        if (TxValue) TxValue->SetColor(look->Colour);
    }
    // Activation starts the float-up clip from its beginning.
    node.SetActive(true);
}

void AnimationTextCell::Hide() { GetNode().SetActive(false); }

// ---- the window ----

const eng::BindTable<UIAnimationText>& UIAnimationText::Bindings() {
    static const auto table = eng::BindTable<UIAnimationText>().Field("prefabAnimText", &UIAnimationText::prefabAnimText);
    return table;
}

UIAnimationText::UIAnimationText() = default;
UIAnimationText::~UIAnimationText() = default;

void UIAnimationText::OnShow(const EventArg& datas) {
    AddListener();
    StopPlaying();
    (void)datas;
}

void UIAnimationText::OnHide() {
    RemoveListener();
    StopPlaying();
    // The window hides with the battle screen: texts still waiting belong to a battle that is
    // over and would otherwise float up at the start of the next one.
    while (!TextOrderQueue.empty()) {
        TextOrderPool.push_back(std::move(TextOrderQueue.front()));
        TextOrderQueue.pop_front();
    }
}

void UIAnimationText::AddListener() { EventManager::Instance().Binding(EventName::EffectText, this, &UIAnimationText::ShowEffectText); }

void UIAnimationText::RemoveListener() {
    EventManager::Instance().Unbinding(EventName::EffectText, this, &UIAnimationText::ShowEffectText);
}

void UIAnimationText::StopPlaying() {
    mCoroutine.End();
    mPlaying = false;
}

void UIAnimationText::ShowEffectText(const EventArg& datas) {
    std::unique_ptr<EffectTextOrder> order;
    if (TextOrderPool.empty()) {
        order = std::make_unique<EffectTextOrder>();
    } else {
        order = std::move(TextOrderPool.front());
        TextOrderPool.pop_front();
    }
    // Copied now: the sender's values are its own.
    order->EffectType = datas.Get<EEffectTextType>(0);
    order->EffectText = datas.Get<std::string>(1);
    order->Position = datas.Get<eng::Vec3>(2);
    TextOrderQueue.push_back(std::move(order));
    if (!mPlaying) mCoroutine.Start(PlayEffectText(HandleAs<UIAnimationText>()), "floating texts");
}

AnimationTextCell* UIAnimationText::TakeCell() {
    while (!TextQueue.empty()) {
        AnimationTextCell* cell = TextQueue.front().Get();
        TextQueue.pop_front();
        if (cell) return cell;
    }
    eng::Node* made = prefabAnimText.Valid() ? prefabAnimText.Instantiate(GetNode(), false) : nullptr;
    AnimationTextCell* cell = made ? made->GetComponent<AnimationTextCell>() : nullptr;
    if (!cell) {
        eng::Log::Error("floating texts: the text cell {} does not make an AnimationTextCell", prefabAnimText.Where());
        return nullptr;
    }
    ++mCellCount;
    return cell;
}

eng::Task<> UIAnimationText::PlayEffectText(eng::Handle<UIAnimationText> self) {
    if (UIAnimationText* window = self.Get()) window->mPlaying = true;
    while (UIAnimationText* window = self.Get()) {
        if (window->TextOrderQueue.empty()) {
            window->mPlaying = false;
            co_return;
        }
        std::unique_ptr<EffectTextOrder> order = std::move(window->TextOrderQueue.front());
        window->TextOrderQueue.pop_front();
        if (AnimationTextCell* cell = window->TakeCell()) {
            cell->Show(*order);
            window->mReleases.Start(ReleaseEffectText(cell->HandleAs<AnimationTextCell>(), self), "floating text release");
        }
        window->TextOrderPool.push_back(std::move(order));
        co_await eng::Seconds(StartGap);
    }
}

eng::Task<> UIAnimationText::ReleaseEffectText(eng::Handle<AnimationTextCell> cell, eng::Handle<UIAnimationText> self) {
    co_await eng::Seconds(ShowSeconds);
    AnimationTextCell* shown = cell.Get();
    UIAnimationText* window = self.Get();
    if (!shown || !window) co_return;
    shown->Hide();
    window->TextQueue.push_back(cell);
}

}  // namespace game
