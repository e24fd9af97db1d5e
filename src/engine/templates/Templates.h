#pragma once
// Window templates: XML under Assets/Templates/ that declares a window's or a cell's nodes, their
// anchors and layout, named styles, included cells and keyframe clips, and binds them to the fields
// and handlers of the class named by `script`. Layout lives here, never in C++.
//
// A template loads asynchronously and is handed over on a later frame, never inside the request,
// with the templates it includes and the shared style file (Templates/Styles.xml). Every fault is
// logged with its file and line, and a template with any fault builds nothing.

#include "engine/scene/Node.h"
#include "engine/tasks/Task.h"
#include "engine/templates/Binding.h"
#include "engine/templates/ElementRegistry.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tsl/ordered_map.h>

namespace eng {

struct TemplateDocument;

class Templates {
public:
    static Templates& Instance();

    ElementRegistry& Elements() { return mElements; }
    ScriptRegistry& Scripts() { return mScripts; }

    /// Static labels name a display text by id (`language="200"`); this turns the id into text.
    void SetTextResolver(std::function<std::string(int)> resolver) { mTextResolver = std::move(resolver); }
    std::string ResolveText(int textId) const;

    /// Loads template `name` ("UIRelive", "Cells/CardCell") and builds it under `parent`; the new
    /// root on a later frame, or none when the template or the parent failed (the reason is logged).
    static Task<Node*> Instantiate(std::string name, Handle<Node> parent);
    /// The same, handing the root (or none) to `done` on a later frame.
    static void Instantiate(std::string name, Node& parent, std::function<void(Node*)> done);
    /// Loads a template with what it includes, through the asset loader, without building it; true
    /// on a later frame when all of it loaded, false when a file failed to load or parse (logged).
    static Task<bool> Load(std::string name);

    bool IsLoaded(std::string_view name) const;
    /// Builds a loaded template at once; none when it is not loaded or does not build.
    Node* Build(std::string_view name, Node& parent);
    /// Takes a template's text directly (tools, tests), as if it had been loaded from its file.
    bool AddText(std::string name, std::string_view xml);

    /// Forgets every loaded template, so the next use reads the files again.
    void Forget() { mDocuments.clear(); }

    static std::string AddressOf(std::string_view name);

    /// Loaded documents, for the builder.
    std::shared_ptr<const TemplateDocument> Find(std::string_view name) const;
    std::shared_ptr<const TemplateDocument> SharedStyles() const;

private:
    Templates();
    /// Parses a template's loaded text (none when the load failed, which the loader has logged);
    /// whether it is there now. A missing optional file counts as there, without its document.
    bool Take(const std::string& name, const std::string* text, bool optional);

    friend struct TemplateBuild;
    ElementRegistry mElements;
    ScriptRegistry mScripts;
    std::function<std::string(int)> mTextResolver;
    tsl::ordered_map<std::string, std::shared_ptr<const TemplateDocument>> mDocuments;
};

}  // namespace eng
