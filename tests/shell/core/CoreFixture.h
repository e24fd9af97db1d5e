#pragma once
// The shell's tests run on the shared headless-engine fixture.

#include "support/HeadlessEngine.h"

namespace game::testing {

using CoreTest = testing_support::HeadlessEngineTest;

}  // namespace game::testing
