// Runestair: boots the engine on the desktop host and plays until the window closes.

#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/Engine.h"

#include <exception>
#include <random>

int main() {
    try {
        auto host = std::make_unique<eng::DesktopHost>("符石长阶", eng::SizeInt{540, 960});
        const auto logPath = (host->DataStorage().Folder() / "runestair.log").string();
        eng::Engine& engine = eng::Engine::Boot(std::move(host), std::random_device{}());
        eng::Log::OpenFile(logPath);
        engine.Run();
        eng::Engine::Shutdown();
        eng::Log::CloseFile();
        return 0;
    } catch (const std::exception& error) {
        eng::Log::Error("Runestair stopped: {}", error.what());
        return 1;
    }
}
