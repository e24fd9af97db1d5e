#include "engine/templates/ElementRegistry.h"

namespace eng {

ElementRegistry::ElementRegistry() {
    // A window fills its layer; a panel is a plain rectangle that groups and places its children.
    Add("Window", ElementKind{[](ElementContext&) {}, {{"anchor", "stretch"}}, {}});
    Add("Panel", [](ElementContext&) {});
    RegisterListElements(*this);
    RegisterWidgetElements(*this);
    RegisterParticleElements(*this);
}

}  // namespace eng
