#include "shell/services/PlatformManager.h"

#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/tasks/Scope.h"
#include "engine/tasks/Wait.h"
#include "shell/config/WinName.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/windows/UIManager.h"

namespace game {

PlatformManager::PlatformManager() : CharactorID(eng::Engine::Instance().DeviceId()) {}

void PlatformManager::Initialize() {
    mInitialized = true;
    eng::Log::Info("platform: offline stand-in, no platform services on this device");
}

void PlatformManager::AntiAddiction() {
    if (!mInitialized) eng::Log::Warning("platform: age verification asked for before the platform started");
    // The stand-in passes every user, answering on a later frame as a real service would.
    eng::Scheduler::Instance().NextFrame([] {
        if (PlatformManager::Exists()) PlatformManager::Instance().OnVerification(EnterAllowedCode, "");
    });
}

void PlatformManager::OnVerification(int code, std::string_view text) {
    if (code != EnterAllowedCode) return;
    // A repeated pass later in the process (a re-check) must not open the lobby over a run.
    if (mEntered) return;
    mEntered = true;
    eng::Spawn(OnAntiAddictionSuccess(), "age verification passed");
}

eng::Task<> PlatformManager::OnAntiAddictionSuccess() {
    eng::Log::Info("platform: age verification passed");
    co_await eng::EndOfFrame();
    UIManager::Instance().Close(WinName::Login);
    UIManager::Instance().Open(WinName::Lobby);
}

void PlatformManager::UpdateGame() { eng::Log::Info("update: this platform offers no in-app update"); }

eng::Task<> PlatformManager::Login() {
    // The stand-in has one local account, this install.
    co_await eng::NextFrame();
    eng::Log::Info("platform: logged in as the local account");
    CharactorID = eng::Engine::Instance().DeviceId();
    UIManager::Instance().Close(WinName::Login);
    UIManager::Instance().Open(WinName::Lobby);
}

}  // namespace game
