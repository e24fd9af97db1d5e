#pragma once
// The executors of enemy intentions. Each carries out one intention of the enemy's current group
// and, for those that show a number, builds its preview: a record resolved in preview mode that the
// caller reads and releases. Executors keep no state: one instance per cache key serves every enemy.
// Action executors are made by stem through the intention registry ("Attack" for AttackIntention).
//
// Each executor declares beside its registration what it reads of an intention's parameters
// (`IntentionNeeds`); a table is checked against that when it loads, so the executors may trust
// the lengths of what they are given. Called directly with short arrays they read the missing
// entries as 0.

#include "engine/core/Registry.h"
#include "engine/tasks/Task.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class Charactor;
class DamageInfo;
struct AIIntention;

class IIntention {
public:
    virtual ~IIntention() = default;
    virtual eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) = 0;
    /// The previewed record, or none for an intention that shows no number.
    virtual DamageInfo* PreExcute(Charactor& source, Charactor& target, const AIIntention& intention) = 0;
};

class IntentionBase : public IIntention {
public:
    /// Waits for the end of the frame.
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) override;
    DamageInfo* PreExcute(Charactor& source, Charactor& target, const AIIntention& intention) override;
};

using IntentionRegistry = eng::Registry<IntentionBase>;

/// What an executor reads of its intention, for the checks made when a table loads.
struct IntentionNeeds {
    /// The fewest `IntParam` entries it reads.
    int IntParams = 0;
    /// It reads one more `IntParam` entry for every `StringParam` entry (a stack count per buff).
    bool IntPerString = false;
    /// The fewest `StringParam` entries it reads.
    int StringParams = 0;
    /// Its `StringParam` entries are buff stems.
    bool BuffStems = false;
    /// Its `IntParam`[0] is a dirt block type, which a table may give by name.
    bool BlockTypeFirst = false;
    /// Its parameters are pairs of a block-type name and a count, of which it carries out the first.
    bool BlockPairs = false;
    /// It gives buffs to the side its `TargetType` names.
    bool TargetsBuffs = false;
    /// Buffs the enemy must hold (from its table row) for the intention to work as meant.
    std::vector<std::string> HolderBuffs;

    IntentionNeeds& ReadsInts(int count) { IntParams = count; return *this; }
    IntentionNeeds& IntPerName() { IntPerString = true; return *this; }
    IntentionNeeds& ReadsNames(int count) { StringParams = count; return *this; }
    IntentionNeeds& NamesBuffs() { BuffStems = true; return *this; }
    IntentionNeeds& BlockTypeAtFirst() { BlockTypeFirst = true; return *this; }
    IntentionNeeds& PairsOfBlocks() { BlockPairs = true; return *this; }
    IntentionNeeds& GivesBuffsByTarget() { TargetsBuffs = true; return *this; }
    IntentionNeeds& HolderNeeds(std::vector<std::string> stems) { HolderBuffs = std::move(stems); return *this; }
};

/// Registers an executor by stem with what it reads.
template <class T>
void AddIntention(IntentionRegistry& registry, std::string stem, IntentionNeeds needs = {});
/// What the executor of a stem reads; none for a stem nobody registered.
const IntentionNeeds* FindIntentionNeeds(std::string_view stem);
void DeclareIntentionNeeds(std::string stem, IntentionNeeds needs);

template <class T>
void AddIntention(IntentionRegistry& registry, std::string stem, IntentionNeeds needs) {
    registry.Add<T>(stem);
    DeclareIntentionNeeds(std::move(stem), needs);
}

/// Fills the registry with the executors of the Action type; idempotent.
void RegisterIntentionClasses(IntentionRegistry& registry);

}  // namespace game
