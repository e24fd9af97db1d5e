#pragma once
// A piece of a template that is built on demand rather than with its window: a list's cell, a row
// that code repeats. Building it again binds the new copy's own fields and handlers, which a clone of
// a built node could not do.

#include "engine/scene/Node.h"

#include <memory>
#include <string>

namespace eng {

struct PrefabSource;

class Prefab {
public:
    Prefab() = default;
    explicit Prefab(std::shared_ptr<const PrefabSource> source) : mSource(std::move(source)) {}

    bool Valid() const { return bool(mSource); }
    /// A new copy under `parent`, left inactive when `active` is false; none when it fails to
    /// build, after the reasons were logged with their file and line.
    Node* Instantiate(Node& parent, bool active = true) const;
    /// The file and line it comes from, for messages.
    std::string Where() const;

private:
    std::shared_ptr<const PrefabSource> mSource;
};

}  // namespace eng
