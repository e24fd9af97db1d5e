// Runestair: boots the engine on the desktop host and plays until the window closes.

#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/Engine.h"
#include "engine/render/SdlRenderer.h"
#include "engine/widgets/UICanvas.h"
#include "engine/assets/AtlasLibrary.h"
#include "engine/templates/Templates.h"
#include "ui/sample/UIWidgetSample.h"

#include <exception>
#include <random>

int main() {
    try {
        auto host = std::make_unique<eng::DesktopHost>("符石长阶", eng::SizeInt{540, 960});
        SDL_Renderer* windowRenderer = host->Renderer();
        const auto logPath = (host->DataStorage().Folder() / "runestair.log").string();
        eng::Engine& engine = eng::Engine::Boot(std::move(host), std::random_device{}());
        eng::Log::OpenFile(logPath);
        eng::UICanvas& canvas = eng::UICanvas::Install(eng::SdlRenderer::ForWindow(windowRenderer));
        // Until the lobby exists, the game opens on the widget sample.
        eng::AtlasLibrary::Instance().LoadNow("Common");
        ui::RegisterWidgetSampleScripts(eng::Templates::Instance().Scripts());
        eng::Templates::Instantiate("Sample", canvas.Layer(eng::UILayer::Main), [](eng::Node* window) {
            if (!window) eng::Log::Error("the widget sample did not build");
        });
        engine.Run();  // SDL turns SIGTERM and SIGINT into its quit event
        eng::Engine::Shutdown();
        eng::Log::CloseFile();
        return 0;
    } catch (const std::exception& error) {
        eng::Log::Error("Runestair stopped: {}", error.what());
        return 1;
    }
}
