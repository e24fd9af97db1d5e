/*
 * Keeps the table of what each executor reads, filled as executors register and searched by stem,
 * and gives executors their defaults: wait out the frame, preview nothing.
 */
#include "battle/ai/Intention.h"

#include "battle/ai/AIManager.h"
#include "battle/ai/intentions/IntentionFamilies.h"
#include "engine/tasks/Wait.h"

#include <map>

namespace game {

namespace {

// The transparent comparator lets a string_view be looked up without building a string.
std::map<std::string, IntentionNeeds, std::less<>>& NeedsByStem() {
    static std::map<std::string, IntentionNeeds, std::less<>> needs;
    return needs;
}

}  // namespace

eng::Task<> IntentionBase::Excute(Charactor&, Charactor&, const AIIntention&) { co_await eng::EndOfFrame(); }

DamageInfo* IntentionBase::PreExcute(Charactor&, Charactor&, const AIIntention&) { return nullptr; }

// Declaring a stem again replaces its entry, so repeated registration leaves one per stem.
void DeclareIntentionNeeds(std::string stem, IntentionNeeds needs) { NeedsByStem().insert_or_assign(std::move(stem), needs); }

// The result points into the map: later insertions leave it valid, but redeclaring the stem
// changes what it shows.
const IntentionNeeds* FindIntentionNeeds(std::string_view stem) {
    // The executors declare their needs as they are registered.
    AIManager::Registry();
    auto found = NeedsByStem().find(stem);
    return found == NeedsByStem().end() ? nullptr : &found->second;
}

void RegisterIntentionClasses(IntentionRegistry& registry) {
    RegisterAttackIntentions(registry);
    RegisterSelfIntentions(registry);
    RegisterBoardIntentions(registry);
    RegisterPileIntentions(registry);
}

}  // namespace game
