#pragma once
// Builds the game's scene on a running engine and starts it: the root canvas with its three
// window layers and its safe area, the entry object and the scene's service objects, all woken
// before any of them starts. Window classes must be registered before the first window opens.

namespace game {

class GameEntry;

/// The entry object of the new scene, already started.
GameEntry& BuildGameScene();

}  // namespace game
