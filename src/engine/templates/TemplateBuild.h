#pragma once
// The state of building one template instance, shared by the builder and the element contexts.
// Internal to the template builder.

#include "engine/templates/ElementContext.h"
#include "engine/templates/TemplateDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Templates;
struct TemplateBuild;

namespace detail {

struct Attribute {
    std::string Name;
    std::string Value;
    std::string Where;   // file and line that gave it
    std::string Origin;  // "" for the element itself, else "style 'x'" or "include"
    bool IsDefault = false;
    bool Used = false;
};

/// The class that owns a part of a template: binds and handlers there resolve against it.
struct BindOwner {
    Handle<Component> Target;
    const BindTableBase* Table = nullptr;
    std::string ClassName;
};

struct ElementFrame {
    TemplateBuild* Build = nullptr;
    std::shared_ptr<const TemplateDocument> Doc;
    pugi::xml_node Xml;
    std::string ElementName;
    std::vector<Attribute> Attributes;
    BindOwner Owner;
    Node* Built = nullptr;
    Node* ChildParent = nullptr;
    std::vector<pugi::xml_node> TakenChildren;
    bool SizeGiven = false;

    Attribute* Find(std::string_view name);
    std::string Where() const { return Doc->Where(Xml); }
};

}  // namespace detail

/// One run of the builder: a window, a cell or a prefab copy.
struct TemplateBuild {
    Templates& Library;
    int Errors = 0;
    std::vector<std::string> IncludeStack;
    bool RootActive = true;  // what the root element declared

    void Error(const std::string& where, std::string_view message);
    /// Builds `xml` of `doc` under `parent`; `overrides` are an including element's attributes.
    Node* BuildElement(const std::shared_ptr<const TemplateDocument>& doc, pugi::xml_node xml, Node& parent,
                       const detail::BindOwner& owner, const std::vector<detail::Attribute>& overrides, bool isRoot);
    /// Builds a whole piece and makes it active as declared (and as `active` asks); none on a fault.
    Node* BuildRoot(const std::shared_ptr<const TemplateDocument>& doc, pugi::xml_node xml, Node& parent,
                    const detail::BindOwner& owner, const std::vector<detail::Attribute>& overrides, bool active);
};

/// Section names inside an element that hold its animations rather than child elements.
inline constexpr std::string_view ClipElement = "Clip";
inline constexpr std::string_view AnimatorElement = "Animator";

/// Reads an element's <Clip> sections into its node's ClipPlayer and its <Animator> section into
/// an Animator, binding their events to `owner`'s handlers. Runs once the element's children exist,
/// so that tracks can name them.
void BuildAnimations(TemplateBuild& build, const TemplateDocument& doc, const std::vector<pugi::xml_node>& sections,
                     const detail::BindOwner& owner, Node& node);

struct PrefabSource {
    std::shared_ptr<const TemplateDocument> Doc;
    pugi::xml_node Xml;
    detail::BindOwner Owner;
    std::vector<detail::Attribute> Overrides;
};

}  // namespace eng
