/*
 * Gives five window classes the names by which templates refer to them, so this has to run before
 * the first of them is opened; the mask lives on the Fix layer whichever call opens it.
 */
#include "ui/battle/BattleWindows.h"

#include "shell/windows/UIManager.h"
#include "ui/battle/UIBattleFail.h"
#include "ui/battle/UIBattleStart.h"
#include "ui/battle/UIMask.h"
#include "ui/battle/UIRelive.h"
#include "ui/battle/UITalk.h"

namespace game {

void RegisterBattleWindows() {
    UIManager::RegisterWindow<UIBattleStart>(std::string(WinName::BattleStart));
    UIManager::RegisterWindow<UITalk>(std::string(WinName::Talk));
    UIManager::RegisterWindow<UIRelive>(std::string(WinName::Relive));
    UIManager::RegisterWindow<UIBattleFail>(std::string(WinName::BattleFail));
    UIManager::RegisterWindow<UIMask>(std::string(WinName::Mask));
}

}  // namespace game
