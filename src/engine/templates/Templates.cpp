#include "engine/templates/Templates.h"

#include "engine/assets/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/tasks/Scope.h"
#include "engine/tasks/Wait.h"
#include "engine/templates/TemplateBuild.h"

#include <fstream>
#include <sstream>

namespace eng {

namespace {

constexpr std::string_view TemplateFolder = "Assets/Templates/";
constexpr std::string_view TemplateExtension = ".xml";

std::unique_ptr<Templates>& Current() {
    static std::unique_ptr<Templates> current;
    return current;
}

/// Reads a template file. The asset loader will take this over; until then the file is read at
/// once and the waits in Load keep delivery on a later frame.
std::optional<std::string> ReadTemplateFile(const std::string& address) {
    std::ifstream file(AssetPaths::Resolve(address), std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

Templates::Templates() = default;

Templates& Templates::Instance() {
    auto& current = Current();
    if (!current) {
        current.reset(new Templates());
        Engine::AtShutdown([] { Current().reset(); });
    }
    return *current;
}

std::string Templates::AddressOf(std::string_view name) {
    return std::string(TemplateFolder) + std::string(name) + std::string(TemplateExtension);
}

std::string Templates::ResolveText(int textId) const {
    if (mTextResolver) return mTextResolver(textId);
    return "#" + std::to_string(textId);
}

std::shared_ptr<const TemplateDocument> Templates::Find(std::string_view name) const {
    auto found = mDocuments.find(std::string(name));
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

bool Templates::ReadNow(const std::string& name, bool optional) {
    const std::string address = AddressOf(name);
    auto text = ReadTemplateFile(address);
    if (!text) {
        if (optional) {
            mDocuments.insert_or_assign(name, nullptr);
            return true;
        }
        Log::Error("{}: template '{}' cannot be read", address, name);
        return false;
    }
    if (!AddText(name, *text)) {
        if (optional) mDocuments.insert_or_assign(name, nullptr);  // reported once, then done without
        return optional;
    }
    return true;
}

bool Templates::LoadClosureNow(const std::string& name) {
    if (mDocuments.find(std::string(SharedStylesName)) == mDocuments.end()) ReadNow(std::string(SharedStylesName), true);
    std::vector<std::string> waiting{name};
    bool complete = true;
    while (!waiting.empty()) {
        std::string next = std::move(waiting.back());
        waiting.pop_back();
        if (!Find(next) && !ReadNow(next, false)) {
            complete = false;
            continue;
        }
        for (const auto& included : Find(next)->Includes)
            if (!Find(included)) waiting.push_back(included);
    }
    return complete;
}

Task<bool> Templates::Load(std::string name) {
    co_await NextFrame();  // never inside the request, even when everything is loaded already
    co_return Instance().LoadClosureNow(name);
}

Node* Templates::Build(std::string_view name, Node& parent) {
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
    Node* under = parent.Get();
    if (!under || under->IsDestroyed()) {
        Log::Error("{}: the node to build template '{}' under went away while it loaded", AddressOf(name), name);
        co_return nullptr;
    }
    co_return Instance().Build(name, *under);
}

namespace {

Task<void> InstantiateThen(std::string name, Handle<Node> parent, std::function<void(Node*)> done) {
    Node* built = co_await Templates::Instantiate(std::move(name), parent);
    if (done) done(built);
}

}  // namespace

void Templates::Instantiate(std::string name, Node& parent, std::function<void(Node*)> done) {
    std::string what = "template " + name;
    Spawn(InstantiateThen(std::move(name), parent.GetHandle(), std::move(done)), std::move(what));
}

}  // namespace eng
