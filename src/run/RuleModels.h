#pragma once
// Hands the model container the seven models of the rules. Called once per process before the
// container is first used (start-up, and tests that need the real models).

namespace game {

void RegisterRuleModels();

}  // namespace game
