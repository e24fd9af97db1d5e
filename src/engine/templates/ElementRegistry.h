#pragma once
// The element names a template may use (Panel, Image, Text, Button, Scroll, Grid, ...) and, for
// each, the builder that adds the element's components to its node and applies its own
// attributes. Defaults are attributes too: they sit beneath the element's style and its own.

#include "engine/templates/ElementContext.h"

#include <functional>
#include <string>
#include <string_view>
#include <tsl/ordered_map.h>
#include <utility>
#include <vector>

namespace eng {

class Button;

struct ElementKind {
    std::function<void(ElementContext&)> Build;
    /// Attribute values used when neither the element nor its style gives one.
    std::vector<std::pair<std::string, std::string>> Defaults;
    /// Runs once the element's children are built, for what refers to them (a toggle's looks, a
    /// slider's handle); may be empty.
    std::function<void(ElementContext&)> Finish;
};

class ElementRegistry {
public:
    /// Starts with the engine's own elements: Window, Panel and the list widgets.
    ElementRegistry();

    void Add(std::string name, ElementKind kind) { mKinds.insert_or_assign(std::move(name), std::move(kind)); }
    void Add(std::string name, std::function<void(ElementContext&)> build) { Add(std::move(name), ElementKind{std::move(build), {}, {}}); }
    const ElementKind* Find(std::string_view name) const {
        auto found = mKinds.find(std::string(name));
        return found == mKinds.end() ? nullptr : &found->second;
    }

private:
    tsl::ordered_map<std::string, ElementKind> mKinds;
};

/// Registers the list widgets' elements (Scroll, Grid, LoopList, Carousel).
void RegisterListElements(ElementRegistry& registry);
/// The Button element, with its button made by `create`: for a game's own kinds of button, which
/// read the same attributes and add their own.
ElementKind ButtonElement(std::function<Button&(Node&)> create);
/// Registers the core widgets' elements (Image, Hit, Text, Button, Toggle, Slider, Input, Dimmer,
/// Drag).
void RegisterWidgetElements(ElementRegistry& registry);
/// Registers the particle element (Emitter), so that effects are templates too.
void RegisterParticleElements(ElementRegistry& registry);

}  // namespace eng
