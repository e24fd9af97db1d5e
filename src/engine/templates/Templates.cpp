/*
 * Keeps the parsed templates by name in one shared registry and builds nodes from them. Load
 * fetches the shared styles first, then the template and whatever it includes, handing each text
 * to Take, which parses and stores it. Instantiate waits for Load and then calls Build, which
 * itself loads nothing and so needs the document to be there already.
 */
#include "engine/templates/Templates.h"

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/tasks/Scope.h"
#include "engine/tasks/Wait.h"
#include "engine/templates/TemplateBuild.h"


namespace eng {

namespace {

constexpr std::string_view TemplateFolder = "Assets/Templates/";
constexpr std::string_view TemplateExtension = ".xml";

std::unique_ptr<Templates>& Current() {
    static std::unique_ptr<Templates> current;
    return current;
}

}  // namespace

Templates::Templates() = default;

Templates& Templates::Instance() {
    auto& current = Current();
    if (!current) {
        current.reset(new Templates());
        // Destroys the registry, with its documents and registered handlers, during engine
        // shutdown instead of leaving it to the destruction of statics.
        Engine::AtShutdown([] { Current().reset(); });
    }
    return *current;
}

std::string Templates::AddressOf(std::string_view name) {
    return std::string(TemplateFolder) + std::string(name) + std::string(TemplateExtension);
}

std::string Templates::ResolveText(int textId) const {
    if (mTextResolver) return mTextResolver(textId);
    // Without a resolver the id itself is shown, so id 200 gives "#200".
    return "#" + std::to_string(textId);
}

std::shared_ptr<const TemplateDocument> Templates::Find(std::string_view name) const {
    auto found = mDocuments.find(std::string(name));
    // A null result means either that the name was never taken or that it is stored as a missing
    // optional file. Only mDocuments.contains tells the two apart.
    return found == mDocuments.end() ? nullptr : found->second;
}

std::shared_ptr<const TemplateDocument> Templates::SharedStyles() const { return Find(SharedStylesName); }

bool Templates::IsLoaded(std::string_view name) const { return Find(name) != nullptr; }

bool Templates::AddText(std::string name, std::string_view xml) {
    std::string error;
    auto doc = TemplateDocument::Parse(name, AddressOf(name), xml, error);
    if (!doc) {
        Log::Error("{}", error);
        return false;
    }
    mDocuments.insert_or_assign(std::move(name), std::move(doc));
    return true;
}

bool Templates::Take(const std::string& name, const std::string* text, bool optional) {
    AssetLoader::Instance().Release(AddressOf(name));  // the parsed document is all that is kept
    if (text && AddText(name, *text)) return true;
    // The loader or the parser has said why; an optional file is then done without, once.
    if (optional) mDocuments.insert_or_assign(name, nullptr);
    return optional;
}

Task<bool> Templates::Load(std::string name) {
    bool waited = false;
    // Asks contains and not Find: a missing style file is stored as null, and Find would have it
    // requested again on every Load.
    if (!Instance().mDocuments.contains(std::string(SharedStylesName))) {
        const std::string address = AddressOf(SharedStylesName);
        auto text = co_await LoadText(address);
        waited = true;
        Instance().Take(std::string(SharedStylesName), text.get(), true);
    }
    std::vector<std::pair<std::string, std::string>> waiting{{name, ""}};  // a template and who includes it
    bool complete = true;
    // A failed template does not end the loop, so the rest still load and report their own faults.
    // Templates that include each other end too, since a name already stored is not queued again.
    while (!waiting.empty()) {
        const std::string next = std::move(waiting.back().first);
        const std::string includer = std::move(waiting.back().second);
        waiting.pop_back();
        if (!Instance().Find(next)) {
            const std::string address = AddressOf(next);
            auto text = co_await LoadText(address);
            waited = true;
            // Looks again after the wait, because another Load may have stored the same template
            // meanwhile.
            if (!Instance().Find(next) && !Instance().Take(next, text.get(), false)) {
                if (!includer.empty()) Log::Error("{}: included template '{}' did not load", AddressOf(includer), next);
                complete = false;
                continue;
            }
        }
        // Nothing in this loop suspends or changes mDocuments, which keeps the document alive
        // while its Includes are walked.
        for (const auto& included : Instance().Find(next)->Includes)
            if (!Instance().Find(included)) waiting.emplace_back(included, next);
    }
    if (!waited) co_await NextFrame();  // never inside the request, even when everything is loaded already
    co_return complete;
}

Node* Templates::Build(std::string_view name, Node& parent) {
    // Holding the shared pointer keeps the document alive through the build, even if its entry is
    // replaced or forgotten.
    auto doc = Find(name);
    if (!doc) {
        Log::Error("{}: template '{}' is not loaded", AddressOf(name), name);
        return nullptr;
    }
    TemplateBuild build{*this, 0, {}, true};
    return build.BuildRoot(doc, doc->Root(), parent, {}, {}, true);
}

Task<Node*> Templates::Instantiate(std::string name, Handle<Node> parent) {
    const bool loaded = co_await Load(name);
    if (!loaded) co_return nullptr;
    // The handle is resolved only after the wait, since the parent may have been destroyed in the
    // meantime.
    Node* under = parent.Get();
    if (!under || under->IsDestroyed()) {
        Log::Error("{}: the node to build template '{}' under went away while it loaded", AddressOf(name), name);
        co_return nullptr;
    }
    co_return Instance().Build(name, *under);
}

namespace {

// Takes its arguments by value because they must survive in the coroutine after the caller has
// returned. The callback runs on failure too, with null.
Task<void> InstantiateThen(std::string name, Handle<Node> parent, std::function<void(Node*)> done) {
    Node* built = co_await Templates::Instantiate(std::move(name), parent);
    if (done) done(built);
}

}  // namespace

void Templates::Instantiate(std::string name, Node& parent, std::function<void(Node*)> done) {
    // Made before name is moved away in the next statement.
    std::string what = "template " + name;
    Spawn(InstantiateThen(std::move(name), parent.GetHandle(), std::move(done)), std::move(what));
}

}  // namespace eng
