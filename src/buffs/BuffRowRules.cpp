#include "buffs/BuffRowRules.h"

#include "shell/config/ConfigManager.h"
#include "shell/config/GameConst.h"

#include <fmt/format.h>
#include <tsl/ordered_map.h>

#include <algorithm>

namespace game {

namespace {

tsl::ordered_map<std::string, BuffRowNeeds>& Needs() {
    static tsl::ordered_map<std::string, BuffRowNeeds> needs;
    return needs;
}

template <class T>
bool Allowed(const std::vector<T>& allowed, T value) {
    return allowed.empty() || std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

bool LetsPreviewsIn(const BuffConfig& row) {
    // Previews carry OnBattle; a whole-game trigger sees them too while it has stacks.
    return row.BuffTriggerType() == EBuffTriggerType::OnBattle || row.BuffTriggerType() == EBuffTriggerType::OnWholeGame;
}

}  // namespace

void BuffRowRules::Declare(std::string stem, BuffRowNeeds needs) { Needs().insert_or_assign(std::move(stem), std::move(needs)); }

const BuffRowNeeds* BuffRowRules::Find(std::string_view stem) {
    auto found = Needs().find(std::string(stem));
    return found == Needs().end() ? nullptr : &found->second;
}

std::vector<std::string> BuffRowRules::Check(const ConfigManager& config) {
    std::vector<std::string> problems;
    auto report = [&problems](const BuffConfig& row, std::string_view what) {
        problems.push_back(fmt::format("buff {} ({}): {}", row.ID, row.BuffTypeName, what));
    };
    for (const BuffConfig& row : config.Buff) {
        if (row.Priority < 0 || row.Priority > GameConst::MaxBuffPriority)
            report(row, fmt::format("priority {} is not between 0 and {}", row.Priority, GameConst::MaxBuffPriority));
        const BuffRowNeeds* needs = Find(row.BuffTypeName);
        if (!needs) continue;
        if (int(row.Value.size()) < needs->Values || int(row.UpgradeValue.size()) > int(row.Value.size()))
            report(row, fmt::format("needs {} values, the row has {} ({} upgrade values)", needs->Values, row.Value.size(),
                                    row.UpgradeValue.size()));
        if (!Allowed(needs->Stacks, row.StackType())) report(row, fmt::format("stacking {} does not work", row.StackbleInt));
        if (!Allowed(needs->Triggers, row.BuffTriggerType()))
            report(row, fmt::format("trigger {} does not work", row.TriggerTypeInt));
        if (needs->PreviewUnsafe && LetsPreviewsIn(row))
            report(row, fmt::format("trigger {} lets previews change the state", row.TriggerTypeInt));
        if (!Allowed(needs->CDs, row.CD) || (needs->CountsTurns && row.CD <= 0) ||
            (needs->BattleOnly && row.OutlivesBattle()))
            report(row, fmt::format("CD {} does not work", row.CD));
        if (needs->LeastValue0 && !row.Value.empty() && row.Value[0] < *needs->LeastValue0)
            report(row, fmt::format("value 0 must be at least {}", *needs->LeastValue0));
        for (const std::string& given : needs->Gives)
            if (std::none_of(config.Buff.begin(), config.Buff.end(),
                             [&given](const BuffConfig& other) { return other.BuffTypeName == given; }))
                report(row, fmt::format("gives {}, which has no row", given));
    }
    for (const EquipConfig& equip : config.Equip) {
        if (equip.BuffType.empty()) continue;
        const BuffConfig* row = nullptr;
        for (const BuffConfig& candidate : config.Buff)
            if (candidate.BuffTypeName == equip.BuffType) row = &candidate;
        if (!row) {
            problems.push_back(fmt::format("equipment {}: no buff {}", equip.ID, equip.BuffType));
            continue;
        }
        if (!row->OutlivesBattle() || row->BuffType() != EBuffType::Equip)
            report(*row, fmt::format("given by equipment {}, so it must be of the equipment type with CD {}", equip.ID,
                                       BuffConfig::OutlivesBattleCD));
        if (equip.BuffStack < 1) problems.push_back(fmt::format("equipment {}: at least 1 stack is needed", equip.ID));
    }
    return problems;
}

}  // namespace game
