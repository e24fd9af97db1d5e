#pragma once
// The AI table of one enemy: steps, each a weighted choice among intention groups; a group is what
// the player sees above the enemy (an icon and a number) and holds the intentions the enemy carries
// out in order; an intention names an executor and its parameters. Tables are JSON assets under
// GameData/AIData/, one per enemy ("AIData_{id}") and a harder one for difficulty 10
// ("AIData_{id}_1"); `Parse` checks a table whole and names the asset and the element of every
// fault.
//
// The walk (`GetNextIntention`) keeps its run-time state on the loaded table object.

#include "shell/core/Enums.h"

#include <optional>
#include <string>
#include <string_view>
#include <tsl/ordered_map.h>
#include <vector>

namespace eng {
class Random;
}

namespace game {

struct AIIntention {
    EIntentionType IntentionType = EIntentionType::None;
    /// Who receives the buffs of the buff-giving intentions.
    ECharactorType TargetType = ECharactorType::None;
    /// For Action the executor's stem; for every type the executor's cache key.
    std::string Name;
    std::vector<std::string> StringParam;
    std::vector<int> IntParam;
};

struct AIIntentionGroup {
    int Probility = 0;
    std::string IntentionName;
    EIntentionGroupType GroupType = EIntentionGroupType::Attack;
    std::vector<AIIntention> IntentionList;
};

struct AIStepData {
    bool NotLoop = false;
    std::string PreIntentionName;
    std::string IntentionName;
    std::vector<AIIntentionGroup> IntentionGroupList;
    /// Running sums of the weights, rebuilt at every pick.
    std::vector<int> probilityList;

    /// The weighted pick: r uniform in [0, total], both ends included; the first group whose
    /// running sum reaches r.
    AIIntentionGroup* GetIntention(eng::Random& random);
};

class AIData {
public:
    EAIType AIType = EAIType::Line;
    std::vector<AIStepData> StepList;
    /// Condition tables: the steps by the name of the group they follow, built on first use.
    tsl::ordered_map<std::string, AIStepData*> StepDict;
    int AIStepIndex = 0;
    int AIRound = 0;

    AIData() = default;
    // The step index points into `StepList`: a copy builds its own on first use. A move keeps the
    // steps where they are, and the index with them.
    AIData(const AIData& other);
    AIData& operator=(const AIData& other);
    AIData(AIData&&) noexcept = default;
    AIData& operator=(AIData&&) noexcept = default;

    /// The next group after the group named `preIntentionName` ("" at the start).
    AIIntentionGroup* GetNextIntention(std::string_view preIntentionName, eng::Random& random);

    /// A table from its JSON text. `asset` names the table in the errors; every fault is logged
    /// with the path of its element, and a table with any fault is refused.
    static std::optional<AIData> Parse(std::string_view json, std::string_view asset);
    /// Warns of every intention that reads a buff the enemy's table row does not give it.
    void CheckHolderBuffs(int enemyId, std::string_view asset) const;

private:
    AIStepData* NextStep(std::string_view preIntentionName);
};

}  // namespace game
