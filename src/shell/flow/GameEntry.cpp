#include "shell/flow/GameEntry.h"

#include "battle/BattleGame.h"
#include "battle/board/LinkGame.h"
#include "battle/deck/CardPickManager.h"
#include "battle/effects/EntityManager.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UICanvas.h"
#include "run/AchievementManager.h"
#include "run/MapEventManager.h"
#include "run/RuleModels.h"
#include "run/actions/MapTableCheck.h"
#include "shell/assets/AssetLoader.h"
#include "shell/assets/SpriteManager.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/LevelManager.h"
#include "shell/config/WinName.h"
#include "shell/core/CoroutineManager.h"
#include "shell/core/LogUtil.h"
#include "shell/core/Model.h"
#include "shell/save/GameDataManager.h"
#include "shell/services/AdsManager.h"
#include "shell/services/PlatformManager.h"
#include "shell/windows/UIManager.h"

#include <fmt/format.h>

namespace game {
namespace {

/// The language table may be what failed to load, so the heading of the start-up failure is the
/// one display text the code holds itself.
constexpr std::string_view FatalHeading = "无法启动游戏";
constexpr float FatalTextSize = 40;
constexpr float FatalTextMargin = 60;
constexpr eng::Color FatalBackground{0.078f, 0.07f, 0.18f, 1};

/// A scene object the entry object relies on; its absence is a fault of the scene, logged.
template <class T>
T* SceneObject(std::string_view name) {
    T* found = T::Instance();
    if (!found) eng::Log::Error("start-up: the scene has no {}", name);
    return found;
}

/// Tables come through the asset loader like every other asset.
void RequestTable(const std::string& address, ConfigManager::TextArrived arrived) {
    auto shared = std::make_shared<ConfigManager::TextArrived>(std::move(arrived));
    eng::AssetLoader::Instance().LoadOrNull<std::string>(address, [shared](std::shared_ptr<const std::string> text) {
        (*shared)(text ? std::optional<std::string>(*text) : std::nullopt);
    });
}

}  // namespace

std::optional<ScreenFit> GameEntry::FitFor(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const float r = float(height) / float(width) / WideAspect;
    if (!(r > 1)) return std::nullopt;
    return ScreenFit{r * SceneOrthographicSize, {ReferenceWidth, float(height) / float(width) * ReferenceWidth}};
}

void GameEntry::Start() {
    LogUtil::Init();
    // Both hosts pace their frames at TargetFrameRate; there is nothing to set.
    AssetLoader::Instance().Initialize();
    ConfigManager& config = ConfigManager::Instance();
    config.SetTextSource(RequestTable);
    auto self = HandleAs<GameEntry>();
    config.Initialize(
        [self] {
            if (GameEntry* entry = self.Get()) entry->OnConfigLoadFinish();
        },
        [self](const std::string& message) {
            if (GameEntry* entry = self.Get()) entry->OnConfigLoadFailed(message);
        });
    AutoScale();
    // The desktop window can be resized, and a phone turned: fit again when the shape changes.
    mResizeWatch = eng::Scheduler::Instance().EveryFrame([self](float) {
        if (GameEntry* entry = self.Get()) entry->AutoScale();
    });
}

void GameEntry::AutoScale() {
    const eng::SizeInt screen = eng::Engine::Instance().GetHost().WindowPixels();
    if (screen.w == mFittedWidth && screen.h == mFittedHeight) return;
    mFittedWidth = screen.w, mFittedHeight = screen.h;
    const std::optional<ScreenFit> fit = FitFor(screen.w, screen.h);
    if (!fit) return;
    MainCamera.OrthographicSize = fit->OrthographicSize;
    TopCamera.OrthographicSize = fit->OrthographicSize;
    RootCanvas.ReferenceResolution = fit->ReferenceResolution;
}

void GameEntry::OnConfigLoadFinish() {
    // Tables that load but cannot be played are refused like tables that cannot be read.
    if (const std::vector<std::string> problems = CheckMapTables(ConfigManager::Instance()); !problems.empty()) {
        for (const std::string& problem : problems) eng::Log::Error("{}", problem);
        std::string message = problems.front();
        if (problems.size() > 1) message += fmt::format(" (and {} more faults)", problems.size() - 1);
        OnConfigLoadFailed(message);
        return;
    }
    const std::array<std::function<void()>, StartupSteps.size()> steps = {
        [] { CoroutineManager::Instance().Initialize(); },
        [] { if (auto* effects = SceneObject<EntityManager>("EntityManager")) effects->Initialize(); },
        [] { GameDataManager::Instance().LoadData(); },
        [] { Model::Instance().Initialize(); },
        [] { MapEventManager::Instance().Initialize(); },
        [] { CardPickManager::Instance().Initialize(); },
        [] { UIManager::Instance().Initialize(); },
        [] { SpriteManager::Instance().Initialize(); },
        [] { LevelManager::Instance().Initliaze(); },
        [] { if (auto* board = SceneObject<LinkGame>("LinkGame")) board->Initialize(); },
        [] { if (auto* battle = SceneObject<BattleGame>("BattleGame")) battle->Initialize(); },
        [] { AchievementManager::Instance().Initialize(); },
        [] { PlatformManager::Instance().Initialize(); },
        [] { if (auto* ads = SceneObject<AdsManager>("AdsManager")) ads->Initialize(); },
        [] { UIManager::Instance().Open(WinName::Login); },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        if (StepObserver) StepObserver(StartupSteps[i]);
        steps[i]();
    }
}

void GameEntry::OnConfigLoadFailed(const std::string& message) {
    if (mFatalError) return;
    mFatalError = message;
    eng::Log::Error("start-up stopped: {}", message);
    ShowFatalError(message);
    // Nothing can be played without the tables; a headless run reports it by its exit code.
    eng::Host& host = eng::Engine::Instance().GetHost();
    if (dynamic_cast<eng::HeadlessHost*>(&host)) host.RequestQuit();
}

void GameEntry::ShowFatalError(const std::string& message) {
    // Drawn with plain widgets, since no window template may be loadable at this point.
    eng::UICanvas& canvas = eng::UICanvas::Install();
    eng::Node& panel = canvas.Layer(eng::UILayer::Fix).AddChild("FatalError");
    panel.AddComponent<eng::RectTransform>().Stretch();
    eng::Image& background = panel.AddComponent<eng::Image>();
    background.SetPlain();
    background.SetColor(FatalBackground);
    eng::Node& label = panel.AddChild("Message");
    label.AddComponent<eng::RectTransform>().Stretch(FatalTextMargin, FatalTextMargin, FatalTextMargin, FatalTextMargin);
    eng::Text& text = label.AddComponent<eng::Text>();
    text.SetText(std::string(FatalHeading) + "\n" + message);
    text.SetFontSize(FatalTextSize);
    text.SetWrap(true);
    text.SetAlignment(eng::HAlign::Center, eng::VAlign::Middle);
}

}  // namespace game
