#pragma once
// The gallery's pictures of the online services' windows, each reached by playing the game
// headless: the gift-code window through the settings, with diamonds and a code typed in; the
// resume offer over a saved run; and the ad offer, which the resume offer opens for want of
// diamonds.

#include "ShotSession.h"
#include "run/PlayerModel.h"
#include "shell/core/Model.h"
#include "shell/save/GameDataManager.h"
#include "shell/windows/UIManager.h"

#include <filesystem>

namespace gallery {

/// Diamonds the pictured player holds: exactly the resume price, so the offer opens the ad window.
inline constexpr int ShownDiamonds = 10;
inline constexpr const char* ShownCode = "RUNESTAIR2024";

/// Boots the game headless on a fresh data folder, on an engine of its own, and writes the three
/// windows; false when one could not be reached or written.
inline bool WriteServiceWindows(const std::filesystem::path& folder, eng::SizeInt size) {
    using game::WinName;
    ShotSession shots(folder, size);
    shots.StartGame();
    game::UIManager& windows = game::UIManager::Instance();
    auto snap = [&](std::string_view name) {
        shots.Settle();
        shots.Snap(name);
    };
    if (!shots.Reach(WinName::Lobby)) return false;
    game::Model::Instance().Player().SetDiamond(ShownDiamonds);

    windows.OpenPop(WinName::Setting);
    if (!shots.Reach(WinName::Setting) || !shots.Tap(WinName::Setting, "Panel/Gift") || !shots.Reach(WinName::GiftCode))
        return false;
    if (!shots.Tap(WinName::GiftCode, "Panel/Code")) return false;
    shots.Host().Inject(eng::TextEvent{ShownCode, false});
    snap(WinName::GiftCode);
    windows.Close(WinName::GiftCode);

    game::GameDataManager::Instance().gameData->hasGame = true;
    windows.OpenPop(WinName::SL);
    if (!shots.Reach(WinName::SL)) return false;
    snap(WinName::SL);
    if (!shots.Tap(WinName::SL, "Panel/Buttons/Diamond") || !shots.Reach(WinName::Ads)) return false;
    snap(WinName::Ads);
    return shots.Ok();
}

}  // namespace gallery
