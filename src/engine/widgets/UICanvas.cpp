/*
 * Builds the single interface tree, fits it to the window and connects it to the engine's pointer,
 * text, key and draw callbacks. Refresh measures the target into mBox, and the safe area, the
 * coordinate conversions and Draw read that one letterbox, so a new size or renderer has to pass
 * through Refresh before they agree with the screen. The draw callback runs it ahead of each
 * frame.
 */
#include "engine/widgets/UICanvas.h"

#include "engine/animation/ParticlePool.h"
#include "engine/audio/Audio.h"

#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/InputRouter.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Selectable.h"
#include "engine/widgets/TextInput.h"

#include <cmath>

namespace eng {
namespace {

UICanvas* instance = nullptr;

// Indexed by the UILayer value; children draw in index order, so Fix, added last, ends on top.
constexpr const char* LayerNames[3] = {"Main", "Pop", "Fix"};

void DrawTree(Node& node, DrawContext& context) {
    if (!node.ActiveSelf()) return;
    const float outerAlpha = context.GroupAlpha;
    bool clipped = false;
    for (auto& component : node.Components()) {
        Component* c = component.get();
        if (!c->Enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            context.GroupAlpha *= group->Alpha();
        } else if (auto* selectable = dynamic_cast<Selectable*>(c)) {
            selectable->RefreshLook();
        }
    }
    if (context.GroupAlpha > 0) {
        for (auto& component : node.Components())
            if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->Enabled())
                graphic->Draw(context);
        // The clip opens after the node's own graphics are drawn, so a mask cuts its children and
        // not itself.
        if (const RectMask* mask = node.GetComponent<RectMask>(); mask && mask->Enabled())
            if (const RectTransform* rect = RectTransform::Of(node)) {
                Vec3 corners[4];
                rect->WorldCorners(corners);
                const Vec2 topLeft = context.ToCanvas(corners[1]), bottomRight = context.ToCanvas(corners[3]);
                context.Target.PushClip({topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y});
                clipped = true;
            }
        for (size_t i = 0; i < node.ChildCount(); ++i) DrawTree(*node.Child(i), context);
        if (clipped) context.Target.PopClip();
    }
    context.GroupAlpha = outerAlpha;
}

}  // namespace

UICanvas& UICanvas::Install(std::unique_ptr<Renderer> renderer) {
    if (!Engine::Running()) throw std::logic_error("the canvas needs a running engine");
    if (!instance) {
        instance = new UICanvas;
        Engine::AtShutdown([] {
            delete instance;
            instance = nullptr;
        });
        // Done once, within the guard: a second Hook would chain the canvas's own key handler
        // behind itself.
        instance->Hook();
        // Buttons and particles sound through the engine's audio.
        Button::SetSoundPlayer([](const std::string& item) { Audio::Instance().Play(item); });
        ParticlePool::Instance().SetSoundPlayer([](const std::string& item) { Audio::Instance().Play(item); });
    }
    // Passing no renderer here leaves the present one in place; SetRenderer with null takes it
    // away.
    if (renderer) instance->SetRenderer(std::move(renderer));
    instance->Refresh();
    return *instance;
}

// The pointer is null before Install and after the engine's shutdown, so ask Exists() first when
// either is possible.
UICanvas& UICanvas::Instance() { return *instance; }
bool UICanvas::Exists() { return instance != nullptr; }

UICanvas::UICanvas() : mInput(std::make_unique<InputRouter>(*this)) {
    mRoot = &Scene::Instance().CreateRoot("Canvas");
    auto& rootRect = mRoot->AddComponent<RectTransform>();
    rootRect.SetSizeDelta({CanvasWidth, ReferenceCanvasHeight});
    mRoot->SetLocalScale({1 / CanvasPixelsPerUnit, 1 / CanvasPixelsPerUnit, 1});
    mSafeArea = &mRoot->AddChild("SafeArea");
    mSafeArea->AddComponent<RectTransform>().Stretch();
    for (int i = 0; i < 3; ++i) {
        mLayers[i] = &mSafeArea->AddChild(LayerNames[i]);
        mLayers[i]->AddComponent<RectTransform>().Stretch();
    }
}

UICanvas::~UICanvas() {
    mTextures.reset();  // textures go back before their renderer
    mRenderer.reset();
}

void UICanvas::Hook() {
    Engine& engine = Engine::Instance();
    engine.OnPointer = [this](const PointerEvent& event) {
        if (event.Type == PointerEvent::Kind::Down)
            if (TextInput* field = TextInput::Focused()) {
                // A press off the field ends its editing; one on it keeps it.
                Node* hit = mInput->Raycast(ScreenToWorld(event.Position));
                // The hit may be a child such as a label, so the node that handles it is compared
                // with the field's, not the hit itself.
                Node* handler = hit ? FindHandlerNode(hit, false) : nullptr;
                if (handler != &field->GetNode()) field->Blur();
            }
        mInput->Dispatch(event);
    };
    engine.OnText = [](const TextEvent& event) {
        if (TextInput* field = TextInput::Focused()) field->OnTextInput(event);
    };
    // The handler found here is kept and gets whatever key neither the focused field nor a back
    // button took.
    auto previousKey = engine.OnKey;
    engine.OnKey = [this, previousKey](const KeyEvent& event) {
        if (TextInput* field = TextInput::Focused(); field && field->OnKeyInput(event)) return;
        if (event.Key == KeyEvent::Kind::Back && PressBackButton()) return;
        if (previousKey) previousKey(event);
    };
    engine.OnDraw = [this] {
        Refresh();
        Draw();
    };
}

bool UICanvas::PressBackButton() {
    for (UILayer layer : {UILayer::Fix, UILayer::Pop, UILayer::Main}) {
        std::vector<Button*> buttons;
        Layer(layer).GetComponentsInChildren(buttons);
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
            Button& button = **it;
            if (!button.AnswersBack() || !button.IsInteractable()) continue;
            Node* hit = mInput->Raycast(CanvasToWorld(CanvasMiddleOf(button.GetNode())));
            // A covered button is passed over and the search goes on, so a lower one can still
            // answer if its own middle is reachable.
            if (!hit || FindHandlerNode(hit, false) != &button.GetNode()) continue;
            button.OnSubmit();
            return true;
        }
    }
    return false;
}

void UICanvas::SetRenderer(std::unique_ptr<Renderer> renderer) {
    // The cache was built on the old renderer, so it goes before that renderer is replaced.
    // Afterwards both are set or both are null, which lets Draw test only mRenderer.
    mTextures.reset();
    mRenderer = std::move(renderer);
    if (mRenderer) mTextures = std::make_unique<TextureCache>(*mRenderer);
    // No window has this size, so the Refresh below can't return early and measures with the new
    // renderer even in an unchanged window.
    mFittedTarget = {-1, -1};
    Refresh();
}

Vec2Int UICanvas::TargetPixels() const {
    const SizeInt window = Engine::Instance().GetHost().WindowPixels();
    return {window.w, window.h};
}

void UICanvas::Refresh() {
    const Vec2Int target = TargetPixels();
    const Rect safe = Engine::Instance().GetHost().SafeArea();
    if (target == mFittedTarget && safe == mFittedSafeArea) return;
    if (mRenderer) mRenderer->Resize(target);
    mBox = Letterbox::For(target, CanvasWidth, ReferenceCanvasHeight);
    if (mRenderer) {
        // The renderer's own measure wins: a window's drawable can differ from its size.
        mBox.Canvas = mRenderer->CanvasSize();
        mBox.Scale = mRenderer->PixelsPerCanvasUnit();
        mBox.Offset = mRenderer->CanvasToWindow({0, 0});
    }
    mFittedTarget = target;
    mFittedSafeArea = safe;
    RectTransform::Of(*mRoot)->SetSizeDelta(mBox.Canvas);
    FitSafeArea(safe, target);
}

// Turns the safe rectangle into anchors, as shares of the canvas. On a 1080 by 2000 canvas at
// scale 1 without offset, a safe area from y 200 to 1900 gives vertical anchors 0.05 to 0.9.
// Shares are clamped to 0..1, so an area reaching into the letterbox bars stops at the canvas
// edge; an empty window or area falls back to the whole canvas.
void UICanvas::FitSafeArea(Rect safePixels, Vec2Int window) {
    RectTransform& rect = *RectTransform::Of(*mSafeArea);
    if (window.x <= 0 || window.y <= 0 || safePixels.w <= 0 || safePixels.h <= 0) {
        rect.Stretch();
        return;
    }
    const Vec2 min = mBox.ToCanvas({safePixels.x, safePixels.y});
    const Vec2 max = mBox.ToCanvas({safePixels.x + safePixels.w, safePixels.y + safePixels.h});
    auto share = [](float v, float total) { return total > 0 ? std::clamp(v / total, 0.0f, 1.0f) : 0.0f; };
    // Anchors count y from the bottom; the screen counts it from the top.
    rect.SetAnchors({share(min.x, mBox.Canvas.x), 1 - share(max.y, mBox.Canvas.y)},
                    {share(max.x, mBox.Canvas.x), 1 - share(min.y, mBox.Canvas.y)});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

void UICanvas::Draw() {
    if (!mRenderer) return;
    mTextures->NextFrame();
    mRenderer->BeginFrame(Background);
    DrawContext context{*mRenderer, 1, mBox.Canvas, mTextures.get()};
    // The world first, in the order of its roots, then the windows over it.
    Node& scene = Scene::Instance().Root();
    // The canvas root is itself one of the scene's roots, so it is skipped here or it would be
    // drawn twice.
    for (size_t i = 0; i < scene.ChildCount(); ++i)
        if (Node* root = scene.Child(i); root != mRoot) DrawTree(*root, context);
    DrawTree(*mRoot, context);
    mRenderer->EndFrame();
}

Pixmap UICanvas::Capture() {
    if (!mRenderer) return {};
    Refresh();
    Draw();
    return mRenderer->ReadPixels();
}

// World zero is the canvas centre and y turns upward: on a 1080 by 1920 canvas, (0, 0) becomes
// (-5.4, 9.6). WorldToCanvas is the inverse and drops z.
Vec2 UICanvas::CanvasToWorld(Vec2 canvas) const {
    return {(canvas.x - mBox.Canvas.x / 2) / CanvasPixelsPerUnit, (mBox.Canvas.y / 2 - canvas.y) / CanvasPixelsPerUnit};
}

Vec2 UICanvas::WorldToCanvas(Vec3 world) const {
    return {world.x * CanvasPixelsPerUnit + mBox.Canvas.x / 2, mBox.Canvas.y / 2 - world.y * CanvasPixelsPerUnit};
}

Vec2 UICanvas::CanvasMiddleOf(const Node& node) const {
    Vec3 corners[4];
    if (const RectTransform* rect = RectTransform::Of(node)) rect->WorldCorners(corners);
    else corners[0] = corners[2] = node.Position();
    // Opposite corners average to the middle; a node without a rectangle has its position in both.
    return WorldToCanvas({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0});
}

}  // namespace eng
