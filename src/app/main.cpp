// Runestair: boots the engine on the desktop host, builds the game's scene and plays until the
// window closes.

#include "engine/assets/AtlasLibrary.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/Engine.h"
#include "engine/widgets/UICanvas.h"
#include "shell/flow/GameEntry.h"
#include "shell/flow/GameScene.h"
#include "ui/GameWindows.h"

#include <exception>
#include <random>

namespace {

constexpr eng::SizeInt WindowSize{540, 960};
constexpr const char* LobbyMusic = "Lobby";

}  // namespace

int main() {
    try {
        auto host = std::make_unique<eng::DesktopHost>("符石长阶", WindowSize);
        std::unique_ptr<eng::Renderer> windowRenderer = host->MakeRenderer();
        const auto logPath = (host->DataStorage().Folder() / "runestair.log").string();
        eng::Engine& engine = eng::Engine::Boot(std::move(host), std::random_device{}());
        eng::Log::OpenFile(logPath);
        eng::UICanvas::Install(std::move(windowRenderer));
        // The windows' own atlas is drawn from the first frame; the others load on first use.
        eng::AtlasLibrary::Instance().LoadNow("Common");
        game::RegisterGameWindows();
        eng::Audio::Instance().Preload();
        eng::Audio::Instance().PlayMusic(LobbyMusic);
        const game::GameEntry& entry = game::BuildGameScene();
        engine.Run();  // SDL turns SIGTERM and SIGINT into its quit event
        const int exitCode = entry.ExitCode();
        eng::Engine::Shutdown();
        eng::Log::CloseFile();
        return exitCode;
    } catch (const std::exception& error) {
        eng::Log::Error("Runestair stopped: {}", error.what());
        return 1;
    }
}
