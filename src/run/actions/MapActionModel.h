#pragma once
// The factory of map actions, the options of events and of the run start. It keeps nothing: every
// option shown gets a new action made from its table row.

#include "shell/core/ModelBase.h"

namespace game {

class MapActionModel : public ModelBase {
public:
    void Initialize() override { ModelBase::Initialize(); }
};

}  // namespace game
