#pragma once
// The input mask: an empty window over everything, on the top layer, whose invisible shade takes
// every press. Its owners open it while something must not be interrupted (a resolution, an
// animation) and close it after.

#include "shell/windows/UIBoxBase.h"

namespace game {

class UIMask : public UIBoxBase {
public:
    static const eng::BindTable<UIMask>& Bindings() {
        static const eng::BindTable<UIMask> table;
        return table;
    }
};

}  // namespace game
