/*
 * Registers three overlay windows under their WinName names and two cell scripts under literal
 * names. The cells go straight to the script registry, since RegisterWindow accepts only classes
 * derived from UIBoxBase.
 */
#include "ui/battle/BattleOverlays.h"

#include "engine/templates/Templates.h"
#include "shell/windows/UIManager.h"
#include "ui/battle/UIAnimationText.h"
#include "ui/battle/UIBattleParticle.h"
#include "ui/battle/UICardUse.h"

namespace game {

void RegisterBattleOverlays() {
    UIManager::RegisterWindow<UIAnimationText>(std::string(WinName::AnimationText));
    UIManager::RegisterWindow<UIBattleParticle>(std::string(WinName::BattleParticle));
    UIManager::RegisterWindow<UICardUse>(std::string(WinName::CardUse));
    eng::ScriptRegistry& scripts = eng::Templates::Instance().Scripts();
    scripts.Add<AnimationTextCell>("AnimationTextCell");
    scripts.Add<BattleParticleCell>("BattleParticleCell");
}

}  // namespace game
