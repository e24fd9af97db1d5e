// Reading and checking an AI table. The file is JSON; enumerations are written by name (preferred)
// or by number. Every fault is logged with the asset and the path of its element and refuses the
// table; doubtful content that still plays is logged as a warning.

#include "battle/ai/AIData.h"
#include "battle/ai/AIManager.h"
#include "battle/ai/Intention.h"
#include "battle/board/BoardTypes.h"
#include "engine/core/Log.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/ConfigRows.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>

namespace game {

namespace {

using Json = nlohmann::json;

// One row pairs the text a table file may use with the enumerator it stands for. ReadEnum tests
// both columns, the name exactly and with case, or the number against Value. An enumerator without
// a row is therefore refused in either form, so a new one needs its row here.
template <class E>
struct EnumName {
    const char* Name;
    E Value;
};

constexpr EnumName<EAIType> AITypes[] = {{"Line", EAIType::Line}, {"Condition", EAIType::Condition}, {"Loop", EAIType::Loop}};
// None can be read here but is still refused later: ReadIntention accepts only the four types that
// lead to an executor. A file that says None thus gets a fault about the choice, not about an
// unknown name.
constexpr EnumName<EIntentionType> IntentionTypes[] = {{"None", EIntentionType::None},
                                                       {"Grid", EIntentionType::Grid},
                                                       {"AddBuff", EIntentionType::AddBuff},
                                                       {"Pollute", EIntentionType::Pollute},
                                                       {"Action", EIntentionType::Action}};
constexpr EnumName<EIntentionGroupType> GroupTypes[] = {
    {"Attack", EIntentionGroupType::Attack},   {"AttackShield", EIntentionGroupType::AttackShield},
    {"AttackBuff", EIntentionGroupType::AttackBuff}, {"AttackDebuff", EIntentionGroupType::AttackDebuff},
    {"ShieldBuff", EIntentionGroupType::ShieldBuff}, {"Shield", EIntentionGroupType::Shield},
    {"Power", EIntentionGroupType::Power},     {"Cure", EIntentionGroupType::Cure},
    {"Poison", EIntentionGroupType::Poison},   {"Sacrifice", EIntentionGroupType::Sacrifice},
    {"Buff", EIntentionGroupType::Buff},       {"Debuff", EIntentionGroupType::Debuff}};
constexpr EnumName<ECharactorType> TargetTypes[] = {
    {"None", ECharactorType::None}, {"Player", ECharactorType::Player}, {"Enemy", ECharactorType::Enemy}};

/// The executors made by intention type rather than by name.
const char* StemOfType(EIntentionType type) {
    // Null means the type alone does not settle the executor: Action goes by the intention's own
    // Name, and None has no executor. Both the parser and ExecutorStem ask here, so the two checks
    // agree on which executor an intention gets.
    switch (type) {
        case EIntentionType::Grid: return "Grid";
        case EIntentionType::AddBuff: return "AddBuff";
        case EIntentionType::Pollute: return "Pollute";
        default: return nullptr;
    }
}

/// A block type by its name, as the board and its atlas name it; None when no type has it.
EBlockType BlockTypeNamed(std::string_view name) {
    // The empty text is kept from matching, so a value whose name is empty cannot be picked by it.
    // A name that fits nothing comes back as None, which the caller then puts through the same
    // dirt test as any other number.
    for (int value = 1; value < int(EBlockType::MaxType); ++value)
        if (blocktype::Name(EBlockType(value)) == name && !name.empty()) return EBlockType(value);
    return EBlockType::None;
}

/// The types pollution may spread: the board turns blocks into dirt only.
bool IsDirtType(int value) { return blocktype::IsDirt(EBlockType(value)); }

std::string DirtNames() {
    std::string names;
    // The list runs from Wound to Web with both ends included, so it relies on the dirt types
    // standing together in the enumeration. It only feeds the fault texts; the decision itself
    // lies with IsDirtType, and a dirt type placed outside this range would be missing from the
    // message.
    for (int value = int(EBlockType::Wound); value <= int(EBlockType::Web); ++value)
        names += fmt::format("{}{} {}", names.empty() ? "" : ", ", blocktype::Name(EBlockType(value)), value);
    return names;
}

/// The names a grid intention understands; any other text links nothing in particular.
bool IsGridBlockName(std::string_view name) {
    for (const char* known : {"Attack", "Shield", "Power", "Cure", "Poison", "Sacrifice"})
        if (name == known) return true;
    return false;
}

// Reads single fields out of JSON and keeps the fault count for one table. A reader that meets a
// bad value logs it, leaves the output as it was and lets the caller go on, so a single load
// reports the faults of the whole table. Only Fault raises the count; Warn never causes a refusal.
class TableReader {
public:
    explicit TableReader(std::string_view asset) : mAsset(asset) {}

    int Faults() const { return mFaults; }

    void Fault(const std::string& path, const std::string& message) {
        // The count is what refuses the table in AITableParser::Parse; the log line alone would
        // change nothing.
        ++mFaults;
        if (path.empty()) eng::Log::Error("{}: {}", mAsset, message);
        else eng::Log::Error("{}: {}: {}", mAsset, path, message);
    }
    void Warn(const std::string& path, const std::string& message) {
        eng::Log::Warning("{}: {}: {}", mAsset, path, message);
    }

    static std::string Join(const std::string& path, std::string_view key) {
        // At the root the key stands alone, giving "AIType" and not ".AIType". With Index the
        // parts chain: "StepList", 2, "IntentionGroupList" and 0 become
        // StepList[2].IntentionGroupList[0].
        return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
    }
    static std::string Index(const std::string& path, size_t i) { return fmt::format("{}[{}]", path, i); }

    /// Faults every key the object does not know; run-time state that a file should not carry is
    /// passed over with a warning.
    void CheckKeys(const Json& object, const std::string& path, std::initializer_list<std::string_view> known,
                   std::initializer_list<std::string_view> runtime = {}) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            const std::string& key = it.key();
            if (std::find(known.begin(), known.end(), key) != known.end()) continue;
            if (std::find(runtime.begin(), runtime.end(), key) != runtime.end()) {
                Warn(Join(path, key), "run-time state is not read from the table; ignored");
                continue;
            }
            // The field readers pass over an absent optional key in silence, so a misspelt
            // "NotLop" would leave NotLoop false with no trace. Faulting unknown keys is what
            // brings such a slip to light. A new field must therefore be added to the known list
            // of its object as well as being read.
            Fault(Join(path, key), "unknown field");
        }
    }

    template <class E, size_t N>
    bool ReadEnum(const Json& object, std::string_view key, const std::string& path, const EnumName<E> (&names)[N],
                  E& out, bool required) {
        // The result tells whether the output can be relied on: true for a value that was matched
        // and also for an absent optional key, where the caller's default stands. After a fault it
        // is false and the output keeps its former value.
        const std::string at = Join(path, key);
        auto found = object.find(key);
        if (found == object.end()) {
            if (required) Fault(at, "missing");
            return !required;
        }
        if (found->is_string()) {
            const std::string text = found->template get<std::string>();
            for (const auto& entry : names)
                if (text == entry.Name) {
                    out = entry.Value;
                    return true;
                }
            Fault(at, fmt::format("\"{}\" is not one of {}", text, NameList(names)));
            return false;
        }
        if (found->is_number_integer()) {
            const long long value = found->template get<long long>();
            for (const auto& entry : names)
                if (value == int(entry.Value)) {
                    out = entry.Value;
                    return true;
                }
            Fault(at, fmt::format("{} is not one of {}", value, NameList(names)));
            return false;
        }
        Fault(at, "must be a name or a number");
        return false;
    }

    void ReadBool(const Json& object, std::string_view key, const std::string& path, bool& out) {
        // An absent key keeps the default of the struct. Only the JSON words true and false count;
        // 1 or "true" is a fault.
        auto found = object.find(key);
        if (found == object.end()) return;
        if (found->is_boolean()) out = found->get<bool>();
        else Fault(Join(path, key), "must be true or false");
    }

    void ReadString(const Json& object, std::string_view key, const std::string& path, std::string& out) {
        auto found = object.find(key);
        if (found == object.end()) return;
        if (found->is_string()) out = found->get<std::string>();
        else Fault(Join(path, key), "must be a text");
    }

    bool ReadInt(const Json& value, const std::string& at, int& out) {
        // A number written with a fraction is refused even when it is whole, so 3.0 is a fault
        // where 3 is not.
        if (!value.is_number_integer()) {
            Fault(at, "must be a whole number");
            return false;
        }
        // The value is taken in a wider type before it is narrowed: 3000000000 fits there, is seen
        // to exceed INT_MAX and is faulted, where a direct read as int would have given some other
        // number.
        const long long number = value.get<long long>();
        if (number < INT_MIN || number > INT_MAX) {
            Fault(at, "is out of range");
            return false;
        }
        out = int(number);
        return true;
    }

    /// The array under `key`, or none (a fault when it is required or not an array).
    const Json* ReadArray(const Json& object, std::string_view key, const std::string& path, bool required) {
        auto found = object.find(key);
        if (found == object.end()) {
            if (required) Fault(Join(path, key), "missing");
            return nullptr;
        }
        if (!found->is_array()) {
            Fault(Join(path, key), "must be a list");
            return nullptr;
        }
        // The pointer leads into the parsed document, which is a local of AITableParser::Parse. It
        // must not be kept beyond that call.
        return &*found;
    }

private:
    template <class E, size_t N>
    static std::string NameList(const EnumName<E> (&names)[N]) {
        std::string list;
        for (const auto& entry : names) list += (list.empty() ? "" : ", ") + std::string(entry.Name);
        return list;
    }

    std::string mAsset;
    int mFaults = 0;
};

// Turns the text of one table into an AIData, going down from steps to groups to intentions. The
// fault count and the group names gather over the whole walk, so each table needs a parser of its
// own.
class AITableParser {
public:
    explicit AITableParser(std::string_view asset) : mReader(asset) {}

    std::optional<AIData> Parse(std::string_view text) {
        Json root;
        try {
            root = Json::parse(text, nullptr, true, true);
        } catch (const Json::parse_error& error) {
            mReader.Fault("", fmt::format("not valid JSON ({})", error.what()));
            return std::nullopt;
        }
        if (!root.is_object()) {
            mReader.Fault("", "must be an object with AIType and StepList");
            return std::nullopt;
        }
        AIData data;
        // The run-time fields of AIData are tolerated but not taken over: a table that carries
        // "AIStepIndex": 3 still starts its walk at step 0.
        mReader.CheckKeys(root, "", {"AIType", "StepList"}, {"StepDict", "AIStepIndex", "AIRound"});
        mReader.ReadEnum(root, "AIType", "", AITypes, data.AIType, true);
        if (const Json* steps = mReader.ReadArray(root, "StepList", "", true)) {
            if (steps->empty()) mReader.Fault("StepList", "needs at least one step");
            // A step goes into the list even when reading it failed. This keeps the index in
            // StepList equal to the index in the file, which CheckConditionNames needs to name the
            // right element.
            for (size_t i = 0; i < steps->size(); ++i)
                data.StepList.push_back(ReadStep((*steps)[i], TableReader::Index("StepList", i)));
        }
        // This has to wait until all steps are read, because a step may follow a group that stands
        // in a later step. Line and Loop tables never look at PreIntentionName, so their names are
        // not compared.
        if (data.AIType == EAIType::Condition) CheckConditionNames(data);
        // The check comes last, so that all the faults found on the way are logged before the
        // table is dropped.
        if (mReader.Faults() > 0) return std::nullopt;
        return data;
    }

    int Faults() const { return mReader.Faults(); }

private:
    AIStepData ReadStep(const Json& json, const std::string& path) {
        AIStepData step;
        if (!json.is_object()) {
            mReader.Fault(path, "must be an object");
            return step;
        }
        mReader.CheckKeys(json, path, {"NotLoop", "PreIntentionName", "IntentionName", "IntentionGroupList"},
                          {"probilityList"});
        mReader.ReadBool(json, "NotLoop", path, step.NotLoop);
        mReader.ReadString(json, "PreIntentionName", path, step.PreIntentionName);
        mReader.ReadString(json, "IntentionName", path, step.IntentionName);
        const std::string groupsPath = TableReader::Join(path, "IntentionGroupList");
        if (const Json* groups = mReader.ReadArray(json, "IntentionGroupList", path, true)) {
            if (groups->empty()) mReader.Fault(groupsPath, "needs at least one group");
            // The sum is kept in a wider type because a few large weights can pass the range of
            // int, and the test after the loop must see the true total.
            long long total = 0;
            for (size_t i = 0; i < groups->size(); ++i) {
                const std::string at = TableReader::Index(groupsPath, i);
                step.IntentionGroupList.push_back(ReadGroup((*groups)[i], at));
                const int weight = step.IntentionGroupList.back().Probility;
                total += std::max(0, weight);
                // The pick takes the first group whose running sum reaches the draw. Weights 50,
                // 0, 50 give the sums 50, 50, 100: a draw of 50 already goes to the first group
                // and 51 to the third, so the second never wins. The first group is exempt because
                // with weight 0 it still wins a draw of 0.
                if (i > 0 && weight == 0) mReader.Warn(TableReader::Join(at, "Probility"), "weight 0: never chosen");
            }
            // GetIntention adds the weights as int and draws with total + 1 as its upper bound. A
            // total of exactly INT_MAX would overflow there, so it is refused too.
            if (total >= INT_MAX) mReader.Fault(groupsPath, "the weights add up past the largest number");
        }
        return step;
    }

    AIIntentionGroup ReadGroup(const Json& json, const std::string& path) {
        AIIntentionGroup group;
        if (!json.is_object()) {
            mReader.Fault(path, "must be an object");
            return group;
        }
        mReader.CheckKeys(json, path, {"Probility", "IntentionName", "GroupType", "IntentionList"});
        // A group without a Probility keeps weight 0 and draws no fault. Behind another group it
        // then gets the warning of ReadStep that it is never chosen.
        if (auto found = json.find("Probility"); found != json.end()) {
            const std::string at = TableReader::Join(path, "Probility");
            if (mReader.ReadInt(*found, at, group.Probility) && group.Probility < 0) mReader.Fault(at, "must be 0 or more");
        }
        mReader.ReadString(json, "IntentionName", path, group.IntentionName);
        mReader.ReadEnum(json, "GroupType", path, GroupTypes, group.GroupType, false);
        // The name must have been read by now. The set spans all steps, and CheckConditionNames
        // uses it to tell whether a step's PreIntentionName can ever come up.
        mGroupNames.insert(group.IntentionName);
        const std::string listPath = TableReader::Join(path, "IntentionList");
        // The list must be present but may be empty, unlike the steps and the groups: such a group
        // is shown and carries out nothing.
        if (const Json* list = mReader.ReadArray(json, "IntentionList", path, true))
            for (size_t i = 0; i < list->size(); ++i)
                group.IntentionList.push_back(ReadIntention((*list)[i], TableReader::Index(listPath, i)));
        return group;
    }

    AIIntention ReadIntention(const Json& json, const std::string& path) {
        AIIntention intention;
        if (!json.is_object()) {
            mReader.Fault(path, "must be an object");
            return intention;
        }
        mReader.CheckKeys(json, path, {"IntentionType", "TargetType", "Name", "StringParam", "IntParam"});
        const bool typed = mReader.ReadEnum(json, "IntentionType", path, IntentionTypes, intention.IntentionType, true);
        mReader.ReadEnum(json, "TargetType", path, TargetTypes, intention.TargetType, false);
        mReader.ReadString(json, "Name", path, intention.Name);

        // Which executor carries it out decides what its parameters must hold.
        std::string stem;
        // When the type could not be read, the stem stays empty and no needs are looked up. The
        // parameters below are still checked for their JSON kind, but one wrong type does not
        // bring on a string of faults about missing parameters.
        if (typed) {
            if (const char* byType = StemOfType(intention.IntentionType)) {
                stem = byType;
            } else if (intention.IntentionType == EIntentionType::Action) {
                // The registry is asked for Action only, since the other types find their executor
                // through StemOfType. The match is on the exact name, so a renamed executor makes
                // the tables that still use its old name fail here at load.
                if (AIManager::Registry().Contains(intention.Name)) stem = intention.Name;
                else mReader.Fault(TableReader::Join(path, "Name"), fmt::format("\"{}\" names no intention", intention.Name));
            } else {
                mReader.Fault(TableReader::Join(path, "IntentionType"), "must be Grid, AddBuff, Pollute or Action");
            }
        }
        const IntentionNeeds* needs = stem.empty() ? nullptr : FindIntentionNeeds(stem);

        const std::string stringsPath = TableReader::Join(path, "StringParam");
        if (const Json* strings = mReader.ReadArray(json, "StringParam", path, false))
            for (size_t i = 0; i < strings->size(); ++i) {
                if ((*strings)[i].is_string()) intention.StringParam.push_back((*strings)[i].get<std::string>());
                else mReader.Fault(TableReader::Index(stringsPath, i), "must be a text");
            }

        const std::string intsPath = TableReader::Join(path, "IntParam");
        if (const Json* ints = mReader.ReadArray(json, "IntParam", path, false))
            for (size_t i = 0; i < ints->size(); ++i) {
                const Json& value = (*ints)[i];
                const std::string at = TableReader::Index(intsPath, i);
                int number = 0;
                // Only the first number can be a block type, and only for executors that declare
                // it. It may be given by name or by number; both ways end as the number in
                // IntParam, so the executor sees no difference.
                if (i == 0 && needs && needs->BlockTypeFirst) {
                    if (value.is_string()) {
                        const EBlockType type = BlockTypeNamed(value.get<std::string>());
                        number = int(type);
                        if (!IsDirtType(number))
                            mReader.Fault(at, fmt::format("\"{}\" is not a dirt block type ({})", value.get<std::string>(),
                                                          DirtNames()));
                    } else if (mReader.ReadInt(value, at, number) && !IsDirtType(number)) {
                        mReader.Fault(at, fmt::format("{} is not a dirt block type ({})", number, DirtNames()));
                    }
                } else {
                    mReader.ReadInt(value, at, number);
                }
                // The number is added even after a fault, as 0 if nothing could be read. The later
                // values keep their places, and CheckNeeds does not report a missing value on top
                // of the bad one.
                intention.IntParam.push_back(number);
            }

        // The counts are compared only now, because the number of values wanted can depend on the
        // number of names.
        if (needs) CheckNeeds(intention, stem, *needs, path);
        return intention;
    }

    void CheckNeeds(const AIIntention& intention, const std::string& stem, const IntentionNeeds& needs,
                    const std::string& path) {
        const int strings = int(intention.StringParam.size());
        const int ints = int(intention.IntParam.size());
        // The needs are lower bounds: too few names or values are a fault, more than needed pass
        // this test.
        if (strings < needs.StringParams)
            mReader.Fault(TableReader::Join(path, "StringParam"),
                          fmt::format("{} needs {} {}", stem, needs.StringParams, needs.StringParams == 1 ? "name" : "names"));
        // With IntPerString each name brings a value of its own. An executor with IntParams 1 that
        // is given two names wants 1 + 2 = 3 values, and with three names 4.
        const int wanted = needs.IntParams + (needs.IntPerString ? strings : 0);
        if (ints < wanted) {
            const std::string why = needs.IntPerString ? fmt::format(" ({} and one per name)", needs.IntParams) : "";
            mReader.Fault(TableReader::Join(path, "IntParam"),
                          fmt::format("{} needs {} {}{}", stem, wanted, wanted == 1 ? "value" : "values", why));
        }
        // With an empty buff table every name would look unknown, so the check is left out then.
        // An unknown buff is a warning and does not refuse the table.
        if (needs.BuffStems && !ConfigManager::Instance().Buff.empty())
            for (size_t i = 0; i < intention.StringParam.size(); ++i) {
                const std::string& name = intention.StringParam[i];
                const bool known = std::any_of(ConfigManager::Instance().Buff.begin(), ConfigManager::Instance().Buff.end(),
                                               [&](const BuffConfig& row) { return row.BuffTypeName == name; });
                if (!known)
                    mReader.Warn(TableReader::Index(TableReader::Join(path, "StringParam"), i),
                                 fmt::format("\"{}\" is no buff of the buff table", name));
            }
        if (needs.BlockPairs) {
            if (strings > 1 || ints > 1)
                mReader.Warn(path, fmt::format("{} carries out its first pair only, but its preview counts every pair", stem));
            if (strings > 0 && !IsGridBlockName(intention.StringParam[0]))
                mReader.Warn(TableReader::Index(TableReader::Join(path, "StringParam"), 0),
                             fmt::format("\"{}\" is none of Attack, Shield, Power, Cure, Poison, Sacrifice: the link has no type",
                                         intention.StringParam[0]));
        }
        // TargetType is optional and defaults to None, so leaving the key out leads here just as
        // writing "None" does.
        if (needs.TargetsBuffs && strings > 0 && intention.TargetType == ECharactorType::None)
            mReader.Warn(TableReader::Join(path, "TargetType"), fmt::format("{} gives its buffs to no one without a target", stem));
    }

    void CheckConditionNames(const AIData& data) {
        std::map<std::string, size_t> firstWith;
        for (size_t i = 0; i < data.StepList.size(); ++i) {
            const std::string& name = data.StepList[i].PreIntentionName;
            const std::string at = TableReader::Join(TableReader::Index("StepList", i), "PreIntentionName");
            // A name used twice is a fault because NextStep fills StepDict with emplace, which
            // keeps the first step and ignores the second. Two steps that both leave
            // PreIntentionName out collide as well, since both carry the empty name.
            auto [found, fresh] = firstWith.emplace(name, i);
            if (!fresh)
                mReader.Fault(at, fmt::format("\"{}\" is also the name of StepList[{}]", name, found->second));
            else if (!name.empty() && !mGroupNames.contains(name))
                mReader.Warn(at, fmt::format("no group is named \"{}\": the step is never reached by name", name));
        }
    }

    // Holds the fault count that decides in Parse whether the table is returned.
    TableReader mReader;
    std::set<std::string> mGroupNames;
};

/// The stem of the executor that carries out an intention; empty for none.
std::string ExecutorStem(const AIIntention& intention) {
    // The stem is worked out the same way as in ReadIntention, but without asking the registry,
    // since a parsed table has already passed that test.
    if (const char* byType = StemOfType(intention.IntentionType)) return byType;
    return intention.IntentionType == EIntentionType::Action ? intention.Name : std::string();
}

}  // namespace

void AIData::CheckHolderBuffs(int enemyId, std::string_view asset) const {
    const EnemyConfig* row = ConfigManager::Instance().Enemy.Find(enemyId);
    // Without a row there is no list of buffs to compare with, so nothing is reported.
    if (!row) return;
    // Remembers each pair of executor and buff already reported. An executor used in five groups
    // gives one warning for a buff the enemy lacks, not five.
    std::set<std::string> warned;
    for (const AIStepData& step : StepList)
        for (const AIIntentionGroup& group : step.IntentionGroupList)
            for (const AIIntention& intention : group.IntentionList) {
                const std::string stem = ExecutorStem(intention);
                const IntentionNeeds* needs = FindIntentionNeeds(stem);
                if (!needs) continue;
                for (const std::string& buff : needs->HolderBuffs) {
                    // Only the buffs in the enemy's table row count. A buff gained during the
                    // battle is not known here, which is why this warns and does not refuse.
                    const bool held = std::find(row->Buffs.begin(), row->Buffs.end(), buff) != row->Buffs.end();
                    if (!held && warned.insert(stem + "/" + buff).second)
                        eng::Log::Warning("{}: {} reads the enemy's \"{}\", which enemy {} does not hold", asset, stem, buff, enemyId);
                }
            }
}

std::optional<AIData> AIData::Parse(std::string_view json, std::string_view asset) {
    AITableParser parser(asset);
    std::optional<AIData> data = parser.Parse(json);
    // The closing line follows the single fault lines and gives their number, so a reader of the
    // log can tell that the table was dropped as a whole. The caller gets an empty optional and
    // never a partly read table.
    if (!data) eng::Log::Error("{}: refused with {} {}", asset, parser.Faults(), parser.Faults() == 1 ? "fault" : "faults");
    return data;
}

}  // namespace game
