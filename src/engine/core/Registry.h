#pragma once
// Creation by class name: one registry per family of classes (cards, buffs, intentions, actions,
// windows), filled at start-up and asked for a new instance by the name a table row gives.

#include "engine/core/Log.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tsl/ordered_map.h>

namespace eng {

template <class Base>
class Registry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    void Add(std::string name, Factory factory) { mFactories.insert_or_assign(std::move(name), std::move(factory)); }

    template <class Derived>
    void Add(std::string name) {
        Add(std::move(name), [] { return std::make_unique<Derived>(); });
    }

    bool Contains(std::string_view name) const { return mFactories.find(std::string(name)) != mFactories.end(); }

    /// A new instance, or none for a name nobody registered.
    std::unique_ptr<Base> Create(std::string_view name) const {
        auto found = mFactories.find(std::string(name));
        if (found == mFactories.end()) return nullptr;
        return found->second();
    }

    size_t Count() const { return mFactories.size(); }
    template <class F>
    void ForEachName(F&& visit) const {
        for (const auto& [name, factory] : mFactories) visit(name);
    }

private:
    tsl::ordered_map<std::string, Factory> mFactories;
};

}  // namespace eng
