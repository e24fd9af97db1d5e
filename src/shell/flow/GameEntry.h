#pragma once
// The scene's entry object: when the scene starts it starts the asset loader and the loading of
// the ten tables and fits the views to the screen; when the last table has arrived it initialises
// every manager and model in one fixed order, with no waits between them, and opens the login
// window. A table that cannot be loaded stops start-up with its message shown full screen (and, in
// the headless host, a request to quit with a non-zero exit code).

#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/tasks/Scheduler.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// An orthographic view of the world, by the half height it shows in world units.
struct OrthoCamera {
    float OrthographicSize = 0;
};

/// The size the windows are laid out for.
struct CanvasScaler {
    eng::Vec2 ReferenceResolution;
};

/// What AutoScale gives a screen taller than 16:9.
struct ScreenFit {
    float OrthographicSize = 0;
    eng::Vec2 ReferenceResolution;
};

class GameEntry : public eng::Component {
public:
    static constexpr int TargetFrameRate = 60;
    /// The scene's views, laid out for 1080 x 1920: 9.6 world units above and below the centre.
    static constexpr float SceneOrthographicSize = 9.6f;
    static constexpr float ReferenceWidth = 1080;
    static constexpr float ReferenceHeight = 1920;
    static constexpr float WideAspect = 1.7777778f;

    /// The fifteen steps run once the tables are in, in their order.
    static constexpr std::array<std::string_view, 15> StartupSteps = {
        "CoroutineManager.Initialize", "EntityManager.Initialize", "GameDataManager.LoadData",
        "Model.Initialize",            "MapEventManager.Initialize", "CardPickManager.Initialize",
        "UIManager.Initialize",        "SpriteManager.Initialize",   "LevelManager.Initliaze",
        "LinkGame.Initialize",         "BattleGame.Initialize",      "AchievementManager.Initialize",
        "PlatformManager.Initialize",  "AdsManager.Initialize",      "UIManager.Open(Login)",
    };

    /// The fit of a `width` x `height` screen, or none when the scene's values stay (16:9 or wider).
    static std::optional<ScreenFit> FitFor(int width, int height);

    /// Told the name of each start-up step just before it runs; for tests and tools.
    static inline std::function<void(std::string_view step)> StepObserver;

    OrthoCamera MainCamera{SceneOrthographicSize};
    OrthoCamera TopCamera{SceneOrthographicSize};
    CanvasScaler RootCanvas{{ReferenceWidth, ReferenceHeight}};

    /// The entry object's start: run once, after every scene object has woken.
    void Start();
    /// Fits the cameras and the canvas to the screen's aspect ratio; run again when it changes.
    void AutoScale();
    void OnConfigLoadFinish();
    void OnConfigLoadFailed(const std::string& message);

    /// The message start-up stopped on, or none.
    const std::optional<std::string>& FatalError() const { return mFatalError; }
    /// What the process should exit with: 0, or 1 once start-up has stopped on an error.
    int ExitCode() const { return mFatalError ? 1 : 0; }

private:
    void OnDestroy() override { mResizeWatch.Cancel(); }
    void ShowFatalError(const std::string& message);

    eng::Pending mResizeWatch;
    int mFittedWidth = -1, mFittedHeight = -1;
    std::optional<std::string> mFatalError;
};

}  // namespace game
