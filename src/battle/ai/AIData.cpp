// How a table chooses: the three walks over its steps and the weighted pick within a step.

#include "battle/ai/AIData.h"

#include "engine/core/Random.h"

#include <algorithm>

namespace game {

AIData::AIData(const AIData& other)
    : AIType(other.AIType), StepList(other.StepList), AIStepIndex(other.AIStepIndex), AIRound(other.AIRound) {}

AIData& AIData::operator=(const AIData& other) {
    if (this == &other) return *this;
    AIType = other.AIType;
    StepList = other.StepList;
    StepDict.clear();
    AIStepIndex = other.AIStepIndex;
    AIRound = other.AIRound;
    return *this;
}

AIIntentionGroup* AIStepData::GetIntention(eng::Random& random) {
    probilityList.clear();
    int total = 0;
    for (const AIIntentionGroup& group : IntentionGroupList) {
        total += std::max(0, group.Probility);
        probilityList.push_back(total);
    }
    if (IntentionGroupList.empty()) return nullptr;
    // Both ends count: the first group also wins a draw of 0.
    const int r = random.Range(0, total + 1);
    for (size_t i = 0; i < probilityList.size(); ++i)
        if (probilityList[i] >= r) return &IntentionGroupList[i];
    return &IntentionGroupList.back();
}

AIStepData* AIData::NextStep(std::string_view preIntentionName) {
    const int n = int(StepList.size());
    if (n == 0) return nullptr;
    switch (AIType) {
        case EAIType::Line: {
            // Each step once in order, then the last one for ever.
            const int i = std::clamp(AIStepIndex, 0, n - 1);
            AIStepIndex = i + 1;
            return &StepList[size_t(i)];
        }
        case EAIType::Condition: {
            if (StepDict.empty())
                for (AIStepData& step : StepList) StepDict.emplace(step.PreIntentionName, &step);
            if (preIntentionName.empty()) return &StepList.front();
            auto found = StepDict.find(std::string(preIntentionName));
            return found != StepDict.end() ? found->second : &StepList.back();
        }
        case EAIType::Loop: {
            const int i = ((AIStepIndex % n) + n) % n;
            AIStepIndex = i;
            int chosen = i;
            if (AIRound == 0 || !StepList[size_t(i)].NotLoop) {
                AIStepIndex = i + 1;
            } else {
                // After the first pass the steps marked NotLoop are passed over; when every step
                // is marked, the walk stays on this one.
                for (int k = 1; k <= n; ++k) {
                    const int j = (i + k) % n;
                    AIStepIndex = j;
                    if (!StepList[size_t(j)].NotLoop) {
                        chosen = j;
                        AIStepIndex = j + 1;
                        break;
                    }
                }
            }
            if (AIStepIndex >= n) ++AIRound;
            return &StepList[size_t(chosen)];
        }
    }
    return nullptr;
}

AIIntentionGroup* AIData::GetNextIntention(std::string_view preIntentionName, eng::Random& random) {
    AIStepData* step = NextStep(preIntentionName);
    return step ? step->GetIntention(random) : nullptr;
}

}  // namespace game
