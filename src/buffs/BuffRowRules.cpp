/*
 * Keeps a table of what each buff stem needs and compares the loaded configuration with it.
 * Declare fills the table, and Check looks each row's stem up in it, so declarations have to come
 * before the check. Problems are collected as text and returned, buff rows first, then equipment,
 * then enemies; no row is changed or dropped.
 */
#include "buffs/BuffRowRules.h"

#include "shell/config/ConfigManager.h"
#include "shell/config/GameConst.h"

#include <fmt/format.h>
#include <tsl/ordered_map.h>

#include <algorithm>

namespace game {

namespace {

// Built on first use, so a declaration made during static initialisation still finds a constructed
// map.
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
        // Comes before the lookup of needs so that it covers rows whose stem declared nothing;
        // both ends of the range are accepted.
        if (row.Priority < 0 || row.Priority > GameConst::MaxBuffPriority)
            report(row, fmt::format("priority {} is not between 0 and {}", row.Priority, GameConst::MaxBuffPriority));
        const BuffRowNeeds* needs = Find(row.BuffTypeName);
        if (!needs) continue;
        // Extra values are fine, but upgrades may not outnumber values: with 2 needed, 3 values
        // and 1 upgrade pass, while 2 values and 3 upgrades are reported.
        if (int(row.Value.size()) < needs->Values || int(row.UpgradeValue.size()) > int(row.Value.size()))
            report(row, fmt::format("needs {} values, the row has {} ({} upgrade values)", needs->Values, row.Value.size(),
                                    row.UpgradeValue.size()));
        if (!Allowed(needs->Stacks, row.StackType())) report(row, fmt::format("stacking {} does not work", row.StackbleInt));
        if (!Allowed(needs->Triggers, row.BuffTriggerType()))
            report(row, fmt::format("trigger {} does not work", row.TriggerTypeInt));
        if (needs->PreviewUnsafe && LetsPreviewsIn(row))
            report(row, fmt::format("trigger {} lets previews change the state", row.TriggerTypeInt));
        // Three separate demands on the cooldown share one message, so a row failing several is
        // reported once. With CountsTurns set, a CD of 0 fails even if the list of CDs is empty.
        if (!Allowed(needs->CDs, row.CD) || (needs->CountsTurns && row.CD <= 0) ||
            (needs->BattleOnly && row.OutlivesBattle()))
            report(row, fmt::format("CD {} does not work", row.CD));
        // An index past the row's end is skipped instead of read. With a bound of index 1 and
        // value 3, a row holding 5 and 2 is reported, since 2 is below 3.
        for (const BuffRowNeeds::ValueBound& bound : needs->AtLeast)
            if (size_t(bound.Index) < row.Value.size() && row.Value[size_t(bound.Index)] < bound.Value)
                report(row, fmt::format("value {} must be at least {}", bound.Index, bound.Value));
        // Only an exact match counts: a bound of 0 reports a value of 0 but lets -1 through.
        for (const BuffRowNeeds::ValueBound& bound : needs->Never)
            if (size_t(bound.Index) < row.Value.size() && row.Value[size_t(bound.Index)] == bound.Value)
                report(row, fmt::format("value {} of {} does nothing", bound.Index, bound.Value));
        if (needs->Undispersible && row.Disperse()) report(row, "must not be dispersible");
        for (const std::string& given : needs->Gives)
            if (std::none_of(config.Buff.begin(), config.Buff.end(),
                             [&given](const BuffConfig& other) { return other.BuffTypeName == given; }))
                report(row, fmt::format("gives {}, which has no row", given));
    }
    for (const EquipConfig& equip : config.Equip) {
        if (equip.BuffType.empty()) continue;
        const BuffConfig* row = nullptr;
        // Runs on without a break so that the last row of a stem wins, the same row BuffModel's
        // name dictionary ends up with.
        for (const BuffConfig& candidate : config.Buff)
            if (candidate.BuffTypeName == equip.BuffType) row = &candidate;
        if (!row) {
            problems.push_back(fmt::format("equipment {}: no buff {}", equip.ID, equip.BuffType));
            continue;
        }
        if (!row->OutlivesBattle() || row->BuffType() != EBuffType::Equip)
            report(*row, fmt::format("given by equipment {}, so it must be of the equipment type with CD {}", equip.ID,
                                       BuffConfig::OutlivesBattleCD));
        // Tested even when the row itself was unsuitable, so one piece of equipment can yield two
        // problems.
        if (equip.BuffStack < 1) problems.push_back(fmt::format("equipment {}: at least 1 stack is needed", equip.ID));
    }
    for (const EnemyConfig& enemy : config.Enemy)
        for (size_t i = 0; i < enemy.Buffs.size(); ++i) {
            // Buffs and BuffsStack are matched by position. With three stems that need stacks and
            // counts of 2 and 0, the second is reported and the third, having no count, is not.
            const BuffRowNeeds* needs = Find(enemy.Buffs[i]);
            // A missing count is one stack, as the group gives it.
            if (needs && needs->NeedsStacks && i < enemy.BuffsStack.size() && enemy.BuffsStack[i] < 1)
                problems.push_back(fmt::format("enemy {}: {} needs at least 1 stack", enemy.ID, enemy.Buffs[i]));
        }
    return problems;
}

}  // namespace game
