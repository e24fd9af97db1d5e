#pragma once
// The game platform's services: its start-up, the age verification that must pass before the
// player reaches the lobby, the in-app update prompt and the account login, and the player's id
// that the gift-code request sends. The desktop has no platform, so an offline stand-in answers:
// the verification passes on the next frame, the update prompt only logs, and the login succeeds
// with the install's own id.

#include "engine/tasks/Task.h"
#include "shell/core/Singleton.h"

#include <string>
#include <string_view>

namespace game {

class PlatformManager : public Singleton<PlatformManager> {
public:
    /// The verification's answer that lets the player enter the game.
    static constexpr int EnterAllowedCode = 500;

    /// The player's id: the install's id until a login gives the account's.
    std::string CharactorID;

    void Initialize();
    /// Starts the verification of this install's user; the answer comes through OnVerification.
    void AntiAddiction();
    /// The verification's answer. Only the first pass of the process leads on to the lobby.
    void OnVerification(int code, std::string_view text);
    eng::Task<> OnAntiAddictionSuccess();
    void UpdateGame();
    eng::Task<> Login();

    bool Entered() const { return mEntered; }

private:
    friend class Singleton<PlatformManager>;
    PlatformManager();

    bool mInitialized = false;
    bool mEntered = false;
};

}  // namespace game
