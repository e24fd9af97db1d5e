#pragma once
// The canvas every window lives on: a root 1080 canvas pixels wide and as tall as the target
// needs (scale 1/100, so one world unit is 100 canvas pixels), a safe-area node fitted to the part
// of the screen nothing covers, and three layer roots under it, Main < Pop < Fix, for drawing and
// for the pointer. Within a layer later siblings draw over earlier ones and are hit first.
//
// Installing the canvas hooks it into the engine's frame: pointer events go through its input
// router, text and keys to the focused text field, the back key to the topmost back button that a
// tap could reach (nothing when there is none), and each frame it re-fits itself to the target
// and draws (when it has a renderer; a headless canvas without one still lays out and takes input).

#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/host/Host.h"
#include "engine/scene/Node.h"

#include <memory>

namespace eng {

class InputRouter;
class RectTransform;

enum class UILayer { Main = 0, Pop = 1, Fix = 2 };

class UICanvas {
public:
    static constexpr Color Background{0.078f, 0.07f, 0.18f, 1};  // night indigo

    /// Makes the canvas of the running engine; it ends with the engine.
    static UICanvas& Install(std::unique_ptr<Renderer> renderer = nullptr);
    static UICanvas& Instance();
    static bool Exists();

    Node& Root() { return *mRoot; }
    Node& SafeArea() { return *mSafeArea; }
    Node& Layer(UILayer layer) { return *mLayers[int(layer)]; }

    /// The canvas in canvas units: 1080 wide, at least 1920 tall.
    Vec2 Size() const { return mBox.Canvas; }
    Renderer* GetRenderer() { return mRenderer.get(); }
    /// Starts drawing with `renderer` (none to stop drawing).
    void SetRenderer(std::unique_ptr<Renderer> renderer);
    TextureCache* Textures() { return mTextures.get(); }
    InputRouter& Input() { return *mInput; }

    /// Submits the topmost active back button whose middle a tap would reach, layer by layer from
    /// Fix down and the last drawn first; false when there is none. A pop-up that swallows taps
    /// thereby keeps the back key from the windows under it, as it keeps the pointer.
    bool PressBackButton();

    /// Re-fits the root and the safe area to the target when its size changed.
    void Refresh();
    /// Draws the world scene and then every layer over it; nothing without a renderer.
    void Draw();
    /// Draws now and returns the picture; empty without a renderer.
    Pixmap Capture();

    /// Window pixels to canvas units (y down from the top) and to world units.
    Vec2 WindowToCanvas(Vec2 window) const { return mBox.ToCanvas(window); }
    Vec2 CanvasToWindow(Vec2 canvas) const { return mBox.ToTarget(canvas); }
    Vec2 CanvasToWorld(Vec2 canvas) const;
    Vec2 WorldToCanvas(Vec3 world) const;
    Vec2 ScreenToWorld(Vec2 window) const { return CanvasToWorld(WindowToCanvas(window)); }
    /// The middle of the node's rectangle (or its position, lacking one) in canvas units and in
    /// window pixels: where a pointer aims to hit it, since its pivot may sit on an edge.
    Vec2 CanvasMiddleOf(const Node& node) const;
    Vec2 WindowMiddleOf(const Node& node) const { return CanvasToWindow(CanvasMiddleOf(node)); }

    ~UICanvas();

private:
    UICanvas();
    void Hook();
    Vec2Int TargetPixels() const;
    void FitSafeArea(Rect safePixels, Vec2Int window);

    std::unique_ptr<Renderer> mRenderer;
    std::unique_ptr<TextureCache> mTextures;
    std::unique_ptr<InputRouter> mInput;
    Node* mRoot = nullptr;
    Node* mSafeArea = nullptr;
    Node* mLayers[3] = {};
    Letterbox mBox;
    Vec2Int mFittedTarget{-1, -1};
    Rect mFittedSafeArea{-1, -1, -1, -1};
};

}  // namespace eng
