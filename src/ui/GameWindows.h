#pragma once
// Makes the game's windows and widgets known before the scene starts: the window classes that the
// templates name, the widget elements, the display texts of static labels, and the seams through
// which the shell shows message boxes and the services show notices. It also applies the player's
// music and sound switches to the audio.

#include <string_view>

namespace game {

/// Once per engine, before BuildGameScene.
void RegisterGameWindows();

/// Shows a notice on the toast window (the Fix layer).
void ShowToast(int textId);

/// Whether an address from the deployment may go to the browser: only a web page, never a program
/// or a local file.
bool IsWebAddress(std::string_view url);

}  // namespace game
