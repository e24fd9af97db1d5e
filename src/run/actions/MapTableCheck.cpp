/*
 * Reads the action and event tables against each other and against the card, equipment, enemy,
 * buff, hero and text tables, and returns one message for each problem found. Actions are checked
 * row by row first, then events, then the options offered at the run start. Nothing is corrected
 * and a problem does not stop the run, so one pass lists the faults of all rows. The rules mirror
 * what MapActionBase does with a row, so a change to its conditions or follow-up ids has to be
 * carried over here.
 */
#include "run/actions/MapTableCheck.h"

#include "run/actions/MapActionBase.h"
#include "run/actions/MapActionModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameConst.h"
#include "shell/config/TextIds.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string_view>
#include <unordered_map>

namespace game {

namespace {

/// What a row's parameters name.
enum class Names { Nothing, Card, CardOrRandom, Equip, Enemies };

/// What each class reads of its row.
struct ClassNeeds {
    // The least number of parameters; extra ones are accepted.
    int Params = 0;
    // The table in which the parameters are looked up as ids. With Nothing they are plain numbers
    // and are not looked up.
    Names Named = Names::Nothing;
    /// The class decides for itself whether it may be taken, whatever the row's condition.
    bool OwnCondition = false;
};

// Keyed by the class stem used in the rows. A new action class needs an entry here as well as its
// registration, or CheckAction reports its rows as having no class.
const std::unordered_map<std::string_view, ClassNeeds>& Needs() {
    static const std::unordered_map<std::string_view, ClassNeeds> needs = {
        {"Gold", {1}},
        {"RandomGold", {2}},
        {"Gamble", {3}},
        {"Hp", {1}},
        {"PercentHp", {1}},
        {"MaxHp", {1}},
        {"PercentMaxHp", {1}},
        {"GetCard", {1, Names::Card}},
        {"GetRandomCard", {1}},
        {"PickCard", {1}},
        {"Curse", {1, Names::CardOrRandom}},
        {"DeleteAllCurse", {}},
        {"ChooseUpgradeCard", {}},
        {"ChooseDeleteCard", {}},
        {"ChooseChangeCard", {}},
        {"ChooseCopyCard", {}},
        {"ManyChooseCard", {}},
        {"RandomUpgradeCard", {1}},
        {"UpgradeAllCard", {}},
        {"UpgradeBasic", {}},
        {"GetEquip", {1, Names::Equip}},
        {"GetRandomEquip", {1, Names::Nothing, true}},
        {"ProbilityGetEquip", {1}},
        {"HalfFace", {}},
        {"LoseEquip", {1, Names::Equip}},
        {"RandomCardEquip", {0, Names::Nothing, true}},
        {"RandomGoldEquip", {1, Names::Nothing, true}},
        {"TriggerBattle", {1, Names::Enemies}},
    };
    return needs;
}

/// The lowest hit points a hero can set out with: the hardest difficulty takes 30 from the
/// maximum and 10 more.
constexpr int HardestStartHpLoss = 40;

// Holds the configuration by reference, so the tables must outlive it, and gathers the messages as
// the checks go. Run moves the messages out, so an object serves one run.
class Checker {
public:
    explicit Checker(const ConfigManager& config) : mConfig(config) {}

    std::vector<std::string> Run() {
        // The registry has to be filled before the rows are read, because CheckAction asks it
        // whether each class exists.
        RegisterMapActionClasses(MapActionModel::Registry());
        for (const MapActionConfig& row : mConfig.MapAction) CheckAction(row);
        for (const MapEventConfig& row : mConfig.MapEvent) CheckEvent(row);
        // Map 0 stands for events of any map. CheckEvent also accepts map 3, but no event is
        // required for it.
        for (int map : {0, 1, 2})
            if (std::none_of(mConfig.MapEvent.begin(), mConfig.MapEvent.end(), [&](const MapEventConfig& row) { return row.MapID == map; }))
                mProblems.push_back(fmt::format("MapEvent.json: no event for map {}", map == 0 ? "any" : std::to_string(map)));
        CheckStartOptions();
        return std::move(mProblems);
    }

private:
    void Action(const MapActionConfig& row, const std::string& what) {
        mProblems.push_back(fmt::format("MapAction.json: action {} ({}): {}", row.ID, row.ClassName, what));
    }
    void Event(const MapEventConfig& row, const std::string& what) {
        mProblems.push_back(fmt::format("MapEvent.json: event {}: {}", row.ID, what));
    }
    bool HasText(int id) const { return mConfig.Language.Contains(id); }
    bool HasBuffId(int id) const { return mConfig.Buff.Contains(id); }

    void CheckAction(const MapActionConfig& row) {
        auto found = Needs().find(row.ClassName);
        // The stem must be known both here and in the registry. Without an entry there are no
        // needs to compare, so the row's other checks are skipped.
        if (found == Needs().end() || !MapActionModel::Registry().Contains(row.ClassName)) {
            Action(row, "no such action class");
            return;
        }
        const ClassNeeds& needs = found->second;
        // The named ids are looked up only when there are enough parameters. A GetCard row without
        // any gets the message about the count and not a second one about card 0.
        if (int(row.Params.size()) < needs.Params)
            Action(row, fmt::format("needs {} parameters, has {}", needs.Params, row.Params.size()));
        else CheckNamed(row, needs.Named);
        // Only these conditions carry an id in their value. For the others it is an amount, a
        // rarity or unused, so there is nothing to look up.
        switch (row.Condition) {
            case MapActionBase::HoldsBuff:
                if (!HasBuffId(row.ConditionValue)) Action(row, fmt::format("its condition names buff {}, which has no row", row.ConditionValue));
                break;
            case MapActionBase::NoneUnlockedOrEquipUnlocked:
            case MapActionBase::EquipNotWorn:
                if (!mConfig.Equip.Contains(row.ConditionValue))
                    Action(row, fmt::format("its condition names equipment {}, which has no row", row.ConditionValue));
                break;
            default: break;
        }
        // A negative number is itself the follow-up's id, while RandomNegative asks for a draw at
        // run time. The cycle walk runs only when the first follow-up exists.
        if (row.Negative < 0) {
            const MapActionConfig* next = mConfig.MapAction.Find(row.Negative);
            if (!next) Action(row, fmt::format("its follow-up {} has no row", row.Negative));
            else if (FollowUpCycle(row)) Action(row, "its follow-ups come back to it");
        } else if (row.Negative == MapActionBase::RandomNegative) {
            // The draw can land on any id from -7 to -2, so each of the six needs a row, not just
            // one of them.
            for (int id = MapActionBase::FirstRandomNegative; id < MapActionBase::RandomNegativeEnd; ++id)
                if (!mConfig.MapAction.Contains(id)) Action(row, fmt::format("its random follow-up {} has no row", id));
        }
        if (!HasText(row.ID + TextOffset::MapActionDesc))
            Action(row, fmt::format("no text {} for its description", row.ID + TextOffset::MapActionDesc));
        // Follow-ups have negative ids and need no result text of their own.
        if (row.ID > 0 && !HasText(row.ID + TextOffset::MapActionResult))
            Action(row, fmt::format("no text {} for its result", row.ID + TextOffset::MapActionResult));
    }

    void CheckNamed(const MapActionConfig& row, Names named) {
        // The count was checked by the caller; the 0 only keeps an empty list from being read.
        const int first = row.Params.empty() ? 0 : row.Params[0];
        switch (named) {
            case Names::Nothing: break;
            case Names::CardOrRandom:
                // For this kind a first parameter of 0 means a random card and needs no row. Any
                // other number falls through and is looked up as a card.
                if (first == 0) break;
                [[fallthrough]];
            case Names::Card:
                if (!mConfig.Card.Contains(first)) Action(row, fmt::format("no card {}", first));
                break;
            case Names::Equip:
                if (!mConfig.Equip.Contains(first)) Action(row, fmt::format("no equipment {}", first));
                break;
            case Names::Enemies:
                // Each parameter is an enemy of the battle, so all are checked, beyond the one
                // that the class needs at least.
                for (int enemyId : row.Params) {
                    const EnemyConfig* enemy = mConfig.Enemy.Find(enemyId);
                    if (!enemy) Action(row, fmt::format("no enemy {}", enemyId));
                    // A boss fought from an event would end the map's boss room early.
                    else if (enemy->UnitType() != EUnitType::Normal && enemy->UnitType() != EUnitType::Elite)
                        Action(row, fmt::format("enemy {} is not a normal or elite enemy", enemyId));
                }
                break;
        }
    }

    /// Walks the fixed follow-ups from a row; true when the walk meets a row twice.
    bool FollowUpCycle(const MapActionConfig& start) const {
        std::set<int> seen{start.ID};
        const MapActionConfig* row = &start;
        while (row && row->Negative < 0) {
            // The start row is in the set from the beginning. For 5 to -20 to -21 and back to -20,
            // the second insert of -20 fails and the walk reports a cycle. Each step adds an id,
            // so the walk ends on any table.
            if (!seen.insert(row->Negative).second) return true;
            // A follow-up without a row gives null and ends the walk as no cycle; the row that
            // names it gets its own message from CheckAction.
            row = mConfig.MapAction.Find(row->Negative);
        }
        return false;
    }

    /// An option that can be taken whatever the hero has.
    bool AlwaysTakeable(const MapActionConfig& row) const {
        auto found = Needs().find(row.ClassName);
        // A class that decides for itself may refuse whatever the row says, so it cannot count as
        // a sure way out.
        if (found == Needs().end() || found->second.OwnCondition) return false;
        // Conditions 1 to 8 depend on the hero. Numbers outside that range reach the default case
        // of MatchCondition, which is true: 0 passes here and 6 does not.
        return row.Condition < MapActionBase::GoldAtLeast || row.Condition > MapActionBase::EquipNotWorn;
    }

    void CheckEvent(const MapEventConfig& row) {
        if (row.MapID < 0 || row.MapID > 3) Event(row, fmt::format("map {} is not 0 to 3", row.MapID));
        if (row.Icon.empty()) Event(row, "no picture");
        if (row.Options.empty()) Event(row, "no options");
        // An event needs one sure way out: either it can be left at once, or at least one option
        // has no condition. Otherwise a hero who meets none of the conditions would be stuck in
        // it.
        bool wayOut = row.Leave == 1;
        for (int id : row.Options) {
            const MapActionConfig* option = mConfig.MapAction.Find(id);
            // An option that has no row or is a follow-up gets a message and does not count as a
            // way out.
            if (!option) Event(row, fmt::format("option {} has no row", id));
            else if (id <= 0) Event(row, fmt::format("option {} is a follow-up", id));
            else wayOut = wayOut || AlwaysTakeable(*option);
        }
        if (!wayOut) Event(row, "no way out: it cannot be left at once and no option can always be taken");
        if (!HasText(row.ID + TextOffset::MapEventName)) Event(row, fmt::format("no text {} for its name", row.ID + TextOffset::MapEventName));
        if (!HasText(row.ID + TextOffset::MapEventDesc)) Event(row, fmt::format("no text {} for its story", row.ID + TextOffset::MapEventDesc));
    }

    /// The start options are shown before the hero has anything but its start: 99 gold, full hit
    /// points, the start deck and no equipment bought.
    void CheckStartOptions() {
        // The set joins the lists, so an option offered in several of them is checked and reported
        // once.
        std::set<int> ids;
        for (const auto* list : {&GameConst::StartNormalChoose, &GameConst::StartBadChoose, &GameConst::StartFailChoose})
            ids.insert(list->begin(), list->end());
        ids.insert(GameConst::StartDiamondChoose.begin(), GameConst::StartDiamondChoose.end());
        int lowestHp = std::numeric_limits<int>::max();
        // The weakest hero sets the limit. With heroes of 80 and 70 hit points the lowest start is
        // 70 - 40 = 30, so a start option asking for 30 passes and one asking for 31 is reported.
        for (const CharactorConfig& hero : mConfig.Charactor) lowestHp = std::min(lowestHp, hero.Hp - HardestStartHpLoss);
        for (int id : ids) {
            const MapActionConfig* row = mConfig.MapAction.Find(id);
            if (!row) {
                mProblems.push_back(fmt::format("MapAction.json: no start option {}", id));
                continue;
            }
            // Starts from the general answer, which is no for any condition from 1 to 8, and lets
            // the lines below replace it where the start state is known. The class tests come
            // last, so they win over the row's condition.
            bool takeable = AlwaysTakeable(*row);
            if (row->Condition == MapActionBase::GoldAtLeast) takeable = row->ConditionValue <= GameConst::StartGold;
            if (row->Condition == MapActionBase::HpAtLeast) takeable = row->ConditionValue <= lowestHp;
            // The start deck is taken to meet both of these conditions.
            if (row->Condition == MapActionBase::DeckNotEmpty || row->Condition == MapActionBase::DeckEmptyOrFirstLevelCard)
                takeable = true;
            // This class has its own condition, so the general answer was no. Its first parameter
            // is compared with the start gold instead: a price of 99 passes and 100 does not.
            if (row->ClassName == "RandomGoldEquip") takeable = !row->Params.empty() && row->Params[0] <= GameConst::StartGold;
            // The equipment draws wait only for their pools, which the equipment table fills.
            if (row->ClassName == "RandomCardEquip" || row->ClassName == "GetRandomEquip") takeable = true;
            if (!takeable) Action(*row, "a start option that a hero setting out with 99 gold cannot take");
        }
    }

    const ConfigManager& mConfig;
    std::vector<std::string> mProblems;
};

}  // namespace

// An empty list means that no check found a problem.
std::vector<std::string> CheckMapTables(const ConfigManager& config) { return Checker(config).Run(); }

}  // namespace game
