#pragma once
// What an element's builder sees while a template is built: the new node (it already has its
// RectTransform, placed from the common attributes), the element's attributes with its style's
// beneath them, the handlers of the class that owns this part of the template, and a way to report
// a fault at the element's file and line. Every attribute a builder reads is marked as used; one
// that nobody reads is reported as unknown, so a misspelt attribute is caught.

#include "engine/scene/Math.h"
#include "engine/templates/Binding.h"
#include "engine/templates/Prefab.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

namespace detail {
struct ElementFrame;
}

class ElementContext {
public:
    explicit ElementContext(detail::ElementFrame& frame) : mFrame(frame) {}

    Node& GetNode() const;
    std::string_view ElementName() const;
    /// "Assets/Templates/UIRelive.xml:7", for messages.
    std::string Where() const;

    bool Has(std::string_view name) const;
    /// The raw text of an attribute; marks it used.
    std::optional<std::string> Text(std::string_view name);
    std::string Text(std::string_view name, std::string fallback);
    float Float(std::string_view name, float fallback);
    int Int(std::string_view name, int fallback);
    bool Bool(std::string_view name, bool fallback);
    Vec2 Vector(std::string_view name, Vec2 fallback);
    std::optional<Vec2> Vector(std::string_view name);
    Color Colour(std::string_view name, Color fallback);
    Rect Insets(std::string_view name, Rect fallback);

    /// Whether the element (or its style) gave a size, so a builder knows not to set its own.
    bool SizeGiven() const;

    /// The owner's handler named by attribute `name`, callable with what the event gives; none when
    /// the attribute is absent or does not bind (which is reported).
    std::function<void()> Handler(std::string_view name);
    template <class T>
    std::function<void(T)> Handler(std::string_view name) {
        auto call = Resolve(name, EventKindOf<T>());
        if (!call) return nullptr;
        return [call](T value) { call(EventValue(std::move(value))); };
    }

    /// A node below the element named by attribute `name` as a path ("Track/Fill"); without the
    /// attribute, the child called `conventional` when there is one. A path that names nothing is
    /// reported. Only meaningful once the children are built (in an element's Finish).
    Node* Part(std::string_view name, std::string_view conventional);

    /// Children are built under this node instead of the element's own (a scroll view's content).
    void SetChildParent(Node& parent);
    Node& ChildParent() const;
    /// The element's one child element, kept as a prefab instead of being built now (a list's
    /// cell); reported when there is not exactly one.
    Prefab TakeCellPrefab();

    /// Turns a static label's text id into its text (the display texts of the game).
    std::string ResolveText(int textId) const;

    void Error(std::string_view message);

private:
    std::function<void(const EventValue&)> Resolve(std::string_view name, EventKind kind);
    detail::ElementFrame& mFrame;
};

}  // namespace eng
