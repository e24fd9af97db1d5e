/*
 * Turns template XML into a tree of nodes. BuildRoot starts a build and BuildElement recurses
 * through it: it merges an element's attributes, adds the node, lets the element kind add its
 * components, then applies groups, binds and layout before it builds the children and finishes the
 * element. An ElementFrame carries one element's state through these steps, shared by the
 * ElementBuilder and each ElementContext. Faults are logged and counted while building goes on, so
 * one run can report several, and BuildRoot destroys the tree if there were any. Prefabs keep
 * their XML and owner and pass through BuildRoot for each copy.
 */
#include "engine/templates/TemplateBuild.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/templates/AttributeValues.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/LayoutGroup.h"

#include <algorithm>

namespace eng {

using detail::Attribute;
using detail::BindOwner;
using detail::ElementFrame;

namespace {

/// Attributes every element understands; the builder applies them around the element's own.
constexpr std::string_view CommonAttributes[] = {
    "name", "anchor", "anchorMin", "anchorMax", "pivot", "at", "size", "inset", "scale", "rotation", "active",
    "bind", "style", "script", "layout", "spacing", "padding", "align", "childSize", "columns", "shrink", "fit",
    "ignoreLayout",
    "alpha", "raycasts", "groupInteractable", "clip",
};

constexpr std::string_view PrefabElement = "Prefab";
// The named style is depth 0, so up to 16 levels of bases may lie beneath it; a circle is noticed
// only by going past that.
constexpr int MaxStyleDepth = 16;

// Replaces an attribute of the same name or appends a new one, so the later call wins. The whole
// record is replaced, and faults are then reported at the place the winning value came from.
void Set(std::vector<Attribute>& list, Attribute attribute) {
    for (auto& existing : list)
        if (existing.Name == attribute.Name) {
            existing = std::move(attribute);
            return;
        }
    list.push_back(std::move(attribute));
}

// Splits at spaces and commas and drops empty pieces, so "a, b" gives "a" and "b", and an empty
// text gives an empty list.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == ',') {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is cleared before it is filled
            // again.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace

namespace detail {

// Finding an attribute counts as using it, which keeps ReportUnused quiet about it. Code that only
// peeks must set Used back, as BuildElement does for "bind".
Attribute* ElementFrame::Find(std::string_view name) {
    for (auto& attribute : Attributes)
        if (attribute.Name == name) {
            attribute.Used = true;
            return &attribute;
        }
    return nullptr;
}

}  // namespace detail

// The count matters as much as the log line: BuildRoot gives up the whole tree when it is not
// zero.
void TemplateBuild::Error(const std::string& where, std::string_view message) {
    Log::Error("{}: {}", where, message);
    ++Errors;
}

namespace {

/// A style's attributes, its base's beneath them.
void ApplyStyle(TemplateBuild& build, const TemplateDocument& doc, const std::shared_ptr<const TemplateDocument>& shared,
                const std::string& name, const std::string& where, std::vector<Attribute>& out, int depth) {
    if (depth > MaxStyleDepth) {
        build.Error(where, "style '" + name + "' has bases that go round in a circle");
        return;
    }
    // The document's own styles come before the shared ones, so a local style hides a shared one
    // of the same name. The owner is remembered because the style's line and its bases belong to
    // that document.
    const TemplateDocument* owner = nullptr;
    pugi::xml_node style;
    if (auto found = doc.Styles.find(name); found != doc.Styles.end()) {
        owner = &doc;
        style = found->second;
    } else if (shared) {
        if (auto inShared = shared->Styles.find(name); inShared != shared->Styles.end()) {
            owner = shared.get();
            style = inShared->second;
        }
    }
    if (!owner) {
        build.Error(where, "there is no style '" + name + "'");
        return;
    }
    // Bases are written first so that the style's own attributes replace theirs; with base="a b",
    // b wins over a. Lookup continues from the owning document, so a shared style finds its bases
    // only among the shared styles, not among those of the template that uses it.
    for (const auto& base : Words(style.attribute("base").value())) ApplyStyle(build, *owner, shared, base, owner->Where(style), out, depth + 1);
    for (pugi::xml_attribute attribute : style.attributes()) {
        const std::string_view attributeName = attribute.name();
        if (attributeName == "name" || attributeName == "base") continue;
        Set(out, Attribute{attribute.name(), attribute.value(), owner->Where(style), "style '" + name + "'"});
    }
}

}  // namespace

namespace {

class ElementBuilder {
public:
    ElementBuilder(TemplateBuild& build, ElementFrame& frame) : mBuild(build), mFrame(frame) {}

    // Layers the attributes from weakest to strongest: the kind's defaults, the styles in the
    // order they are named, then the element's own. A Window has the default anchor "stretch"; a
    // style giving "top" replaces it, and anchor="center" on the element replaces both.
    void MergeAttributes(const ElementKind& kind, const std::vector<Attribute>& overrides) {
        const TemplateDocument& doc = *mFrame.Doc;
        const std::string where = mFrame.Where();
        std::vector<Attribute> own;
        for (pugi::xml_attribute attribute : mFrame.Xml.attributes()) own.push_back(Attribute{attribute.name(), attribute.value(), where, ""});
        // Overrides go in before the styles are read, so a style attribute on an include replaces
        // the included root's style instead of adding to it.
        for (const auto& attribute : overrides) Set(own, attribute);

        std::vector<Attribute> merged;
        for (const auto& [name, value] : kind.Defaults) merged.push_back(Attribute{name, value, where, "default", true});
        for (const auto& attribute : own)
            if (attribute.Name == "style")
                for (const auto& style : Words(attribute.Value)) ApplyStyle(mBuild, doc, mBuild.Library.SharedStyles(), style, attribute.Where, merged, 0);
        for (auto& attribute : own) {
            // The style names have been consumed above, so that attribute is marked by hand; the
            // others start unused until something reads them.
            attribute.Used = attribute.Name == "style";
            Set(merged, std::move(attribute));
        }
        mFrame.Attributes = std::move(merged);
    }

    void ApplyRect() {
        ElementContext context(mFrame);
        RectTransform& rect = mFrame.Built->AddComponent<RectTransform>();
        // The starting values are the transform's own, a preset replaces all three, and the single
        // attributes then replace theirs. With anchor="top" pivot="0 0" the anchors come from the
        // preset and only the pivot differs.
        Vec2 anchorMin = rect.AnchorMin(), anchorMax = rect.AnchorMax(), pivot = rect.Pivot();
        if (auto text = context.Text("anchor")) {
            if (auto preset = ParseAnchorPreset(*text)) {
                anchorMin = preset->Min;
                anchorMax = preset->Max;
                pivot = preset->Pivot;
            } else {
                context.Error("anchor '" + *text + "' is not a preset (center, top, top-left, stretch, stretch-top, ...)");
            }
        }
        anchorMin = context.Vector("anchorMin", anchorMin);
        anchorMax = context.Vector("anchorMax", anchorMax);
        pivot = context.Vector("pivot", pivot);
        rect.SetPivot(pivot);
        rect.SetAnchors(anchorMin, anchorMax);
        // Where the two anchors of an axis differ, the size delta is relative to the span between
        // them, so zero fills the span exactly. An axis that is not stretched keeps the
        // transform's initial size until "size" changes it.
        const bool stretchX = anchorMin.x != anchorMax.x, stretchY = anchorMin.y != anchorMax.y;
        Vec2 sizeDelta = rect.SizeDelta();
        if (stretchX) sizeDelta.x = 0;
        if (stretchY) sizeDelta.y = 0;
        rect.SetSizeDelta(sizeDelta);
        mFrame.SizeGiven = context.Has("size");
        if (auto size = context.Vector("size")) rect.SetSize(*size);

        Vec2 at = context.Vector("at", {});
        const Rect inset = context.Insets("inset", {});
        // Read back because SetSize may have changed the delta, and the insets below are
        // subtracted from the current value.
        sizeDelta = rect.SizeDelta();
        // As insets, x is left, y bottom, w right and h top; they apply only to stretched axes.
        // The delta shrinks by both sides and the position shifts so that each edge lands at its
        // inset. With pivot 0.5, left 10 and right 30, the delta is -40 and x moves by 10 * 0.5 -
        // 30 * 0.5 = -10, which leaves 10 free on the left and 30 on the right.
        if (stretchX) {
            sizeDelta.x -= inset.x + inset.w;
            at.x += inset.x * (1 - pivot.x) - inset.w * pivot.x;
        }
        if (stretchY) {
            sizeDelta.y -= inset.y + inset.h;
            at.y += inset.y * (1 - pivot.y) - inset.h * pivot.y;
        }
        rect.SetSizeDelta(sizeDelta);
        rect.SetAnchoredPosition(at);

        if (auto scale = context.Vector("scale")) mFrame.Built->SetLocalScale({scale->x, scale->y, 1});
        if (context.Has("rotation")) mFrame.Built->SetLocalRotation(context.Float("rotation", 0));
    }

    /// Layout attributes describe how the element lays out its children.
    void ApplyLayoutSettings() {
        ElementContext context(mFrame);
        if (context.Bool("ignoreLayout", false)) mFrame.Built->AddComponent<LayoutElement>();
        auto kindText = context.Text("layout");
        // The element's own builder may have read some of these names for itself (a grid's columns).
        bool any = false;
        // This must run before the reads below, which would mark the attributes as used. Defaults
        // are left out because the template did not ask for them.
        for (const auto& attribute : mFrame.Attributes)
            if (!attribute.Used && !attribute.IsDefault &&
                (attribute.Name == "spacing" || attribute.Name == "padding" || attribute.Name == "align" ||
                 attribute.Name == "childSize" || attribute.Name == "columns" || attribute.Name == "shrink" ||
                 attribute.Name == "fit"))
                any = true;
        if (!kindText) {
            if (any) context.Error("spacing, padding, align, childSize, columns, shrink and fit need layout=\"row|column|grid\"");
            return;
        }
        LayoutKind kind;
        if (*kindText == "row") kind = LayoutKind::Row;
        else if (*kindText == "column") kind = LayoutKind::Column;
        else if (*kindText == "grid") kind = LayoutKind::Grid;
        else {
            context.Error("layout '" + *kindText + "' is not row, column or grid");
            return;
        }
        // The group goes where the children will be built, which for a Scroll is its content node.
        // The kind's builder must therefore have run already, as it is what calls SetChildParent.
        LayoutGroup& group = mFrame.ChildParent->AddComponent<LayoutGroup>();
        group.Kind = kind;
        group.Spacing = context.Vector("spacing", {});
        // One number is read as both x and y, so spacing="8" arrives as {8, 8} and a column turns
        // it into {0, 8}.
        if (kind == LayoutKind::Column && context.Has("spacing")) {
            // One number is the gap between rows of a column.
            group.Spacing = {0, group.Spacing.y};
        }
        group.Padding = context.Insets("padding", {});
        if (auto align = context.Text("align")) {
            if (auto place = ParseAlignment(*align)) group.Align = *place;
            else context.Error("align '" + *align + "' is not one of center, top, top-left, left, bottom-right, ...");
        } else if (kind == LayoutKind::Row) {
            // A row without "align" is centred; the other kinds keep the group's own default.
            group.Align = {0.5f, 0.5f};
        }
        group.ChildSize = context.Vector("childSize");
        group.Columns = context.Int("columns", 0);
        group.Shrink = context.Bool("shrink", false);
        if (auto fit = context.Text("fit")) {
            if (*fit == "width") group.Fit = {true, false};
            else if (*fit == "height") group.Fit = {false, true};
            else if (*fit == "both") group.Fit = {true, true};
            else if (*fit != "none") context.Error("fit '" + *fit + "' is not none, width, height or both");
        }
    }

    /// A canvas group for a subtree's alpha and pointer settings, and a mask that clips it.
    void ApplyGroupAndMask() {
        ElementContext context(mFrame);
        Node& node = *mFrame.Built;
        if (context.Has("alpha") || context.Has("raycasts") || context.Has("groupInteractable")) {
            // A group that is already on the node is reused, and attributes that are absent pass
            // its current values back, so setting only "alpha" leaves the pointer settings as they
            // were.
            CanvasGroup* group = node.GetComponent<CanvasGroup>();
            if (!group) group = &node.AddComponent<CanvasGroup>();
            group->SetAlpha(context.Float("alpha", group->Alpha()));
            group->SetBlocksRaycasts(context.Bool("raycasts", group->BlocksRaycasts()));
            group->SetInteractable(context.Bool("groupInteractable", group->Interactable()));
        }
        // Kinds such as Scroll and Grid add a mask themselves, so the check prevents a second one.
        if (context.Bool("clip", false) && !node.GetComponent<RectMask>()) node.AddComponent<RectMask>();
    }

    // Adds the named class to the node and makes it the owner for what lies below. The element's
    // own bind and handlers still go to the script above it, since those read the frame's owner
    // and not this one. Without a script, or with an unknown one, the owner passed in stays in
    // place.
    void ApplyScript(BindOwner& inner) {
        ElementContext context(mFrame);
        auto script = context.Text("script");
        if (!script) return;
        const ScriptRegistry::Entry* entry = mBuild.Library.Scripts().Find(*script);
        if (!entry) {
            context.Error("script '" + *script + "' is not a registered class");
            return;
        }
        Component& component = entry->Create(*mFrame.Built);
        inner = BindOwner{component.HandleAs<Component>(), entry->Table, *script};
    }

    void ApplyBind() {
        ElementContext context(mFrame);
        auto field = context.Text("bind");
        if (!field) return;
        const BindOwner& owner = mFrame.Owner;
        Component* target = owner.Target.Get();
        if (!target || !owner.Table) {
            context.Error("bind=\"" + *field + "\" has no script above it to bind to");
            return;
        }
        // A field may point to a component that the kind's builder or the canvas group step adds,
        // so binding before them would find none.
        std::string why = owner.Table->BindField(*target, *field, *mFrame.Built);
        if (!why.empty()) context.Error("field '" + *field + "' of " + owner.ClassName + " does not bind: " + why);
    }

    // Has to come after the last step that reads attributes, Finish and "active" included, or
    // valid ones would be reported. A misspelt name in a style is reported at the style's line,
    // with the style named in the message.
    void ReportUnused() {
        for (const auto& attribute : mFrame.Attributes) {
            if (attribute.Used || attribute.IsDefault) continue;
            std::string from = attribute.Origin.empty() ? "" : " (from " + attribute.Origin + ")";
            mBuild.Error(attribute.Where, "<" + mFrame.ElementName + "> has no attribute '" + attribute.Name + "'" + from);
        }
    }

private:
    TemplateBuild& mBuild;
    ElementFrame& mFrame;
};

void BuildPrefab(TemplateBuild& build, const std::shared_ptr<const TemplateDocument>& doc, pugi::xml_node xml, const BindOwner& owner) {
    pugi::xml_node body;
    int count = 0;
    // Text between the tags is a child node in pugixml too, so only elements are counted.
    for (pugi::xml_node child : xml.children())
        if (child.type() == pugi::node_element) {
            body = child;
            ++count;
        }
    if (count != 1) {
        build.Error(doc->Where(xml), "a <Prefab> holds exactly one element");
        return;
    }
    const std::string field = xml.attribute("bind").value();
    Component* target = owner.Target.Get();
    if (field.empty() || !target || !owner.Table) {
        build.Error(doc->Where(xml), "a <Prefab> needs bind=\"field\" and a script above it");
        return;
    }
    // Nothing is built yet. An xml_node is only a handle into its document, so the source holds
    // the document as well to keep that XML alive for later copies.
    auto source = std::make_shared<PrefabSource>(PrefabSource{doc, body, owner, {}});
    std::string why = owner.Table->BindPrefab(*target, field, Prefab(source));
    if (!why.empty()) build.Error(doc->Where(xml), "field '" + field + "' of " + owner.ClassName + " does not bind: " + why);
}

}  // namespace

// Builds one element and everything below it. It returns null when the element kind or an included
// template cannot be resolved; a fault in a child or an attribute is only counted, and the node is
// still returned.
Node* TemplateBuild::BuildElement(const std::shared_ptr<const TemplateDocument>& doc, pugi::xml_node xml, Node& parent,
                                  const BindOwner& owner, const std::vector<Attribute>& overrides, bool isRoot) {
    const std::string elementName = xml.name();

    if (elementName == IncludeElement) {
        const std::string name = xml.attribute("template").value();
        auto included = Library.Find(name);
        if (!included) {
            Error(doc->Where(xml), "included template '" + name + "' is not loaded");
            return nullptr;
        }
        // The stack holds only the includes being expanded at this moment, so using one template
        // twice side by side is fine, while a template reached again from inside itself stops here
        // instead of recursing forever.
        if (std::find(IncludeStack.begin(), IncludeStack.end(), name) != IncludeStack.end()) {
            Error(doc->Where(xml), "template '" + name + "' includes itself");
            return nullptr;
        }
        for (pugi::xml_node child : xml.children())
            if (child.type() == pugi::node_element) Error(doc->Where(child), "an <Include> holds no elements");
        // The including element's attributes win over the included root's; an outer include's over an inner one's.
        std::vector<Attribute> combined;
        for (pugi::xml_attribute attribute : xml.attributes())
            if (std::string_view(attribute.name()) != "template") combined.push_back(Attribute{attribute.name(), attribute.value(), doc->Where(xml), "include"});
        for (const auto& attribute : overrides) Set(combined, attribute);
        // The early returns lie above the push, so each push meets its pop. The owner is passed on
        // unchanged, so the included root binds to the script around the include, and isRoot
        // passes through so that a root which is an include still starts inactive.
        IncludeStack.push_back(name);
        Node* built = BuildElement(included, included->Root(), parent, owner, combined, isRoot);
        IncludeStack.pop_back();
        return built;
    }

    const ElementKind* kind = Library.Elements().Find(elementName);
    if (!kind) {
        Error(doc->Where(xml), "<" + elementName + "> is not an element kind");
        return nullptr;
    }

    // The frame lives only for this call and the contexts refer to it, so a Build or Finish
    // function must not keep its context for later, for example in an event callback.
    ElementFrame frame;
    frame.Build = this;
    frame.Doc = doc;
    frame.Xml = xml;
    frame.ElementName = elementName;
    frame.Owner = owner;
    ElementBuilder builder(*this, frame);
    builder.MergeAttributes(*kind, overrides);

    // The node is called after "name", else after "bind", else after the element: a Text with
    // bind="txDiamond" and no name becomes "txDiamond". Paths in templates look nodes up by these
    // names.
    std::string nodeName = elementName;
    if (auto* name = frame.Find("name")) nodeName = name->Value;
    else if (auto* bind = frame.Find("bind")) {
        bind->Used = false;  // read again when binding
        nodeName = bind->Value;
    }
    Node& node = parent.AddChild(nodeName);
    if (isRoot) node.SetActive(false);  // so its components wake up once every field is bound
    frame.Built = &node;
    frame.ChildParent = &node;

    // The transform comes first because the kind's builder expects a placed node. The group, bind
    // and layout steps follow that builder, since they depend on the components it added and the
    // child parent it chose.
    builder.ApplyRect();
    BindOwner inner = owner;
    builder.ApplyScript(inner);
    {
        ElementContext context(frame);
        Guarded("template element", [&] { kind->Build(context); });
    }
    builder.ApplyGroupAndMask();
    builder.ApplyBind();
    builder.ApplyLayoutSettings();

    // Animation elements are set aside until the other children exist, because their tracks name
    // nodes below this one.
    std::vector<pugi::xml_node> animations;
    for (pugi::xml_node child : xml.children()) {
        if (child.type() != pugi::node_element) continue;
        // A cell claimed by TakeCellPrefab is built later, once for each copy, and not as an
        // ordinary child.
        if (std::find(frame.TakenChildren.begin(), frame.TakenChildren.end(), child) != frame.TakenChildren.end()) continue;
        const std::string_view childName = child.name();
        if (childName == StylesElement) {
            // Nothing is built from a style section; ApplyStyle reads the styles from the
            // document, so only its place is checked here.
            if (xml != doc->Root()) Error(doc->Where(child), "a <Styles> section belongs to the template's root");
        } else if (childName == ClipElement || childName == AnimatorElement) {
            animations.push_back(child);
        } else if (childName == PrefabElement) {
            BuildPrefab(*this, doc, child, inner);
        } else {
            // Children go under the chosen child parent and belong to the inner owner, so a script
            // on this element receives their binds. Overrides reach only the root of an included
            // template, hence the empty list.
            BuildElement(doc, child, *frame.ChildParent, inner, {}, false);
        }
    }

    if (!animations.empty()) BuildAnimations(*this, *doc, animations, inner, node);
    if (kind->Finish) {
        ElementContext context(frame);
        Guarded("template element", [&] { kind->Finish(context); });
    }
    // Runs once the children exist and Finish has had its say. Since each child has completed its
    // own build by now, nested groups are applied from the inside out.
    if (auto* group = frame.ChildParent->GetComponent<LayoutGroup>()) group->Apply();
    {
        ElementContext context(frame);
        // For the root the wish is only recorded, as BuildRoot decides when to switch it on; other
        // nodes are active unless told otherwise.
        const bool declared = context.Bool("active", true);
        if (isRoot) RootActive = declared;
        else if (!declared) node.SetActive(false);
    }
    builder.ReportUnused();
    return &node;
}

Node* TemplateBuild::BuildRoot(const std::shared_ptr<const TemplateDocument>& doc, pugi::xml_node xml, Node& parent,
                               const BindOwner& owner, const std::vector<Attribute>& overrides, bool active) {
    Node* built = BuildElement(doc, xml, parent, owner, overrides, true);
    // All or nothing: even one misspelt attribute deep in the tree costs the whole result, and the
    // caller gets null. The node has stayed inactive until now, so the half-bound tree is removed
    // before it was ever switched on here.
    if (built && Errors > 0) {
        built->DestroyImmediate();
        built = nullptr;
    }
    // Activation is the last step, and it needs both the root's "active" attribute and the
    // caller's wish: with active="false" in the template, passing true still leaves the node off.
    if (built) built->SetActive(RootActive && active);
    return built;
}

// --- ElementContext ----------------------------------------------------------------------------

Node& ElementContext::GetNode() const { return *mFrame.Built; }
std::string_view ElementContext::ElementName() const { return mFrame.ElementName; }
std::string ElementContext::Where() const { return mFrame.Where(); }

// Looks without marking the attribute as used, so one that is tested here and never read is still
// reported as unknown.
bool ElementContext::Has(std::string_view name) const {
    return std::any_of(mFrame.Attributes.begin(), mFrame.Attributes.end(), [&](const Attribute& a) { return a.Name == name; });
}

std::optional<std::string> ElementContext::Text(std::string_view name) {
    if (auto* attribute = mFrame.Find(name)) return attribute->Value;
    return std::nullopt;
}

std::string ElementContext::Text(std::string_view name, std::string fallback) { return Text(name).value_or(std::move(fallback)); }

namespace {

// The typed readers share this. An absent attribute gives the fallback silently; text that cannot
// be read is reported at the attribute's own place, which may be a style, and also gives the
// fallback so that the build can go on.
template <class T, class Parse>
T Read(ElementFrame& frame, std::string_view name, T fallback, Parse parse, const char* what) {
    Attribute* attribute = frame.Find(name);
    if (!attribute) return fallback;
    if (auto value = parse(attribute->Value)) return *value;
    frame.Build->Error(attribute->Where, std::string(name) + "=\"" + attribute->Value + "\" is not " + what);
    return fallback;
}

}  // namespace

float ElementContext::Float(std::string_view name, float fallback) { return Read(mFrame, name, fallback, ParseFloat, "a number"); }
int ElementContext::Int(std::string_view name, int fallback) { return Read(mFrame, name, fallback, ParseInt, "a whole number"); }
bool ElementContext::Bool(std::string_view name, bool fallback) { return Read(mFrame, name, fallback, ParseBool, "true or false"); }
Vec2 ElementContext::Vector(std::string_view name, Vec2 fallback) { return Read(mFrame, name, fallback, ParseVec2, "one or two numbers"); }
// Serves callers that must tell "not given" from a value, such as a size that should be left
// alone. Unreadable text is reported and then looks the same as absent.
std::optional<Vec2> ElementContext::Vector(std::string_view name) {
    if (!Has(name)) return std::nullopt;
    Attribute* attribute = mFrame.Find(name);
    auto value = ParseVec2(attribute->Value);
    if (!value) mFrame.Build->Error(attribute->Where, std::string(name) + "=\"" + attribute->Value + "\" is not one or two numbers");
    return value;
}
Color ElementContext::Colour(std::string_view name, Color fallback) { return Read(mFrame, name, fallback, ParseColor, "a colour such as #f2d48a"); }
Rect ElementContext::Insets(std::string_view name, Rect fallback) { return Read(mFrame, name, fallback, ParseInsets, "one, two or four numbers"); }

bool ElementContext::SizeGiven() const { return mFrame.SizeGiven; }

// Null means either that the attribute is absent or that binding failed, and only the failure is
// reported. The owner is the script above the element, even when the element carries a script
// itself.
std::function<void(const EventValue&)> ElementContext::Resolve(std::string_view name, EventKind kind) {
    Attribute* attribute = mFrame.Find(name);
    if (!attribute) return nullptr;
    const detail::BindOwner& owner = mFrame.Owner;
    Component* target = owner.Target.Get();
    if (!target || !owner.Table) {
        mFrame.Build->Error(attribute->Where, std::string(name) + "=\"" + attribute->Value + "\" has no script above it to call");
        return nullptr;
    }
    std::function<void(const EventValue&)> call;
    std::string why = owner.Table->MakeHandler(*target, attribute->Value, kind, call);
    if (!why.empty()) {
        mFrame.Build->Error(attribute->Where, "handler '" + attribute->Value + "' of " + owner.ClassName + " does not bind: " + why);
        return nullptr;
    }
    return call;
}

std::function<void()> ElementContext::Handler(std::string_view name) {
    // An event of kind None carries no value, so only a handler without parameters fits; one that
    // takes an int is refused during the build.
    auto call = Resolve(name, EventKind::None);
    if (!call) return nullptr;
    return [call] { call(EventValue{}); };
}

Node* ElementContext::Part(std::string_view name, std::string_view conventional) {
    Node& node = GetNode();
    if (auto path = Text(name)) {
        // An empty path counts as naming nothing and is reported, whereas a missing conventional
        // child just gives null.
        Node* part = path->empty() ? nullptr : node.Find(*path);
        if (!part) Error(std::string(name) + "=\"" + *path + "\" names no node below '" + node.Name() + "'");
        return part;
    }
    return conventional.empty() ? nullptr : node.Find(conventional);
}

void ElementContext::SetChildParent(Node& parent) { mFrame.ChildParent = &parent; }
Node& ElementContext::ChildParent() const { return *mFrame.ChildParent; }

Prefab ElementContext::TakeCellPrefab() {
    pugi::xml_node cell;
    int count = 0;
    for (pugi::xml_node child : mFrame.Xml.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        // These sections describe the list itself, so a Grid holding one Panel and one clip still
        // has exactly one cell.
        if (name == ClipElement || name == AnimatorElement || name == StylesElement) continue;
        cell = child;
        ++count;
    }
    if (count != 1) {
        Error("a <" + mFrame.ElementName + "> holds exactly one element, its cell");
        return {};
    }
    // Without this, BuildElement would also build the cell as a normal child of the list.
    mFrame.TakenChildren.push_back(cell);
    // The cell binds to the script above the list, even if the list element has a script of its
    // own, unless the cell brings one itself.
    return Prefab(std::make_shared<PrefabSource>(PrefabSource{mFrame.Doc, cell, mFrame.Owner, {}}));
}

std::string ElementContext::ResolveText(int textId) const { return mFrame.Build->Library.ResolveText(textId); }

// Uses the element's line, whereas the typed readers report at the line of the attribute they
// read.
void ElementContext::Error(std::string_view message) { mFrame.Build->Error(mFrame.Where(), message); }

// --- Prefab --------------------------------------------------------------------------------------

Node* Prefab::Instantiate(Node& parent, bool active) const {
    if (!mSource) {
        Log::Error("a prefab that was never bound was asked for a copy");
        return nullptr;
    }
    // Each copy is a build of its own with a fresh error count and include stack, so one failed
    // copy does not spoil the next. If the owner has been destroyed by then, binds and handlers
    // that need it are reported as errors and the result is null.
    TemplateBuild build{Templates::Instance(), 0, {}, true};
    return build.BuildRoot(mSource->Doc, mSource->Xml, parent, mSource->Owner, mSource->Overrides, active);
}

std::string Prefab::Where() const { return mSource ? mSource->Doc->Where(mSource->Xml) : "(no prefab)"; }

}  // namespace eng
