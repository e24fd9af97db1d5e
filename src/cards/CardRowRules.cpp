/*
 * Keeps one table, by class stem, of what card classes read from their rows.
 */
#include "cards/CardRowRules.h"

#include <tsl/ordered_map.h>

namespace game {

namespace {

// Built on first use, so it exists whenever the first declaration arrives.
tsl::ordered_map<std::string, CardRowNeeds>& Needs() {
    static tsl::ordered_map<std::string, CardRowNeeds> needs;
    return needs;
}

}  // namespace

void CardRowRules::Declare(std::string stem, CardRowNeeds needs) { Needs().insert_or_assign(std::move(stem), needs); }

// Null means the stem was not declared.
const CardRowNeeds* CardRowRules::Find(std::string_view stem) {
    auto found = Needs().find(std::string(stem));
    return found == Needs().end() ? nullptr : &found->second;
}

}  // namespace game
