#pragma once
// A headless game with its real windows: the shipped tables, templates and atlases from disk, the
// windows registered as the game registers them, and taps delivered as pointer events at a
// node's place on the screen.

#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UICanvas.h"
#include "shell/flow/GameScene.h"
#include "shell/windows/UIManager.h"
#include "support/HeadlessEngine.h"
#include "ui/GameWindows.h"

namespace game::testing {

class GameWindowsTest : public testing_support::HeadlessEngineTest {
protected:
    static constexpr int ReachFrames = 120;

    /// Boots the game and plays it to the lobby.
    void BootToLobby() {
        RegisterGameWindows();
        BuildGameScene();
        ASSERT_TRUE(Reach(WinName::Lobby));
    }

    bool Shown(std::string_view name) const {
        UIBoxBase* window = UIManager::Instance().FindWindow(name);
        return window && window->GetNode().ActiveInHierarchy() && !UIManager::Instance().IsOpening();
    }
    bool Reach(std::string_view name) {
        if (!engine->RunUntil([&] { return Shown(name); }, ReachFrames)) return false;
        engine->Step();
        return true;
    }

    eng::Node* Part(std::string_view window, std::string_view path) const {
        UIBoxBase* box = UIManager::Instance().FindWindow(window);
        return box ? box->GetNode().Find(path) : nullptr;
    }
    bool Visible(std::string_view window, std::string_view path) const {
        eng::Node* node = Part(window, path);
        return node && node->ActiveInHierarchy();
    }

    eng::Vec2 PointOf(eng::Node& node) const { return eng::UICanvas::Instance().WindowMiddleOf(node); }
    void Down(eng::Node& node, int button = 1) {
        headless->Inject(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, button, PointOf(node)});
        engine->Step();
    }
    void Up(eng::Node& node, int button = 1) {
        headless->Inject(eng::PointerEvent{eng::PointerEvent::Kind::Up, 0, button, PointOf(node)});
        engine->Step();
    }
    /// A finger put on `node` that moves straight up the screen: each call sends one pointer event
    /// `up` canvas pixels above the node's middle and steps a frame.
    auto FingerOn(eng::Node& node) {
        eng::UICanvas& canvas = eng::UICanvas::Instance();
        const eng::Vec2 from = canvas.WindowToCanvas(PointOf(node));
        return [this, &canvas, from](eng::PointerEvent::Kind kind, float up) {
            headless->Inject(eng::PointerEvent{kind, 0, 1, canvas.CanvasToWindow({from.x, from.y - up})});
            engine->Step();
        };
    }
    /// A tap on the part of a window; fails the test when the part is missing.
    void Tap(std::string_view window, std::string_view path, int button = 1) {
        eng::Node* node = Part(window, path);
        ASSERT_NE(node, nullptr) << window << " has no " << path;
        headless->Inject(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, button, PointOf(*node)});
        headless->Inject(eng::PointerEvent{eng::PointerEvent::Kind::Up, 0, button, PointOf(*node)});
        engine->Step();
    }
};

}  // namespace game::testing
