/*
 * Turns rows of the buff table into instances and recycles them: a request first takes an idle
 * instance from the pool of its id and only builds a new one when that pool is empty. Initialize
 * has to run first, since lookups by stem read the dictionary it fills. The enemy editor's choice
 * holds collected instances until they are released or handed to an enemy.
 */
#include "buffs/BuffModel.h"

#include "battle/combatant/Charactor.h"
#include "buffs/BuffBase.h"
#include "buffs/BuffGroup.h"
#include "buffs/BuffRowRules.h"
#include "engine/core/Log.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/LogUtil.h"

#include <fmt/format.h>

namespace game {

namespace {
constexpr int OfferedInEditor = 1;
constexpr int EditorLevel = 1;
constexpr int EditorStacks = 1;
}  // namespace

BuffModel::BuffModel() = default;
// Defined here because destroying mCreated needs the complete BuffBase, which the header only
// forward-declares.
BuffModel::~BuffModel() = default;

BuffRegistry& BuffModel::Registry() {
    static BuffRegistry registry;
    return registry;
}

void BuffModel::Initialize() {
    ModelBase::Initialize();
    mUID = 0;
    // The classes must be registered before the loop, or its Contains test would report rows whose
    // class is merely not added yet.
    RegisterBuffClasses(Registry());
    for (const BuffConfig& row : ConfigManager::Instance().Buff) {
        BuffNameDict[row.BuffTypeName] = row.ID;
        BuffPool[row.ID];
        if (row.Edit == OfferedInEditor) EditBuffList.push_back(row.ID);
        if (!Registry().Contains(row.BuffTypeName)) {
            mRowsWithoutClass.push_back(row.ID);
            eng::Log::Error("no buff class {}Buff (buff {})", row.BuffTypeName, row.ID);
        }
    }
    // Table faults are content errors: always shown, and the rows still load.
    for (const std::string& problem : BuffRowRules::Check(ConfigManager::Instance())) eng::Log::Error("{}", problem);
}

int BuffModel::GetBuffIDByName(std::string_view stem) const {
    auto found = BuffNameDict.find(std::string(stem));
    return found == BuffNameDict.end() ? 0 : found->second;
}

BuffBase* BuffModel::CollectBuff(std::string_view stem, int level, int stacks) {
    auto found = BuffNameDict.find(std::string(stem));
    if (found == BuffNameDict.end()) {
        LogUtil::LogError(fmt::format("no buff {}", stem));
        return nullptr;
    }
    return CollectBuff(found->second, level, stacks);
}

BuffBase* BuffModel::CollectBuff(int buffId, int level, int stacks) {
    const BuffConfig* row = ConfigManager::Instance().Buff.Find(buffId);
    if (!row) {
        LogUtil::LogError(fmt::format("no buff of id {}", buffId));
        return nullptr;
    }
    // Reached only for an id with a row, so an unknown id never leaves an empty pool behind.
    std::deque<BuffBase*>& pool = BuffPool[buffId];
    if (!pool.empty()) {
        BuffBase* buff = pool.front();
        pool.pop_front();
        // A reused instance keeps its unique id; level, stacks and cooldown are set anew here.
        buff->mPooled = false;
        buff->SetLevel(level);
        buff->SetStackCount(stacks);
        buff->InitCD();
        return buff;
    }
    std::unique_ptr<BuffBase> made = Registry().Create(row->BuffTypeName);
    if (!made) {
        LogUtil::LogError(fmt::format("no buff class {}Buff (buff {})", row->BuffTypeName, buffId));
        return nullptr;
    }
    // The id is taken only once the class was made, so a failed creation uses none up.
    made->Initialize(*row, mUID++, level, stacks);
    mCreated.push_back(std::move(made));
    // The raw pointer stays valid when the vector grows, as only the owning pointers move.
    return mCreated.back().get();
}

void BuffModel::ReleaseBuff(BuffBase* buff) {
    if (!buff) return;
    // Pooling an instance twice, or while a group holds it, would let two later requests or owners
    // share one object.
    if (buff->mPooled || buff->mGroup) {
        LogUtil::LogError(fmt::format("buff {} cannot go back to its pool: it is pooled already or still listed", buff->ID()));
        return;
    }
    buff->mPooled = true;
    BuffPool[buff->ID()].push_back(buff);
}

const BuffConfig* BuffModel::GetBuffConfig(int buffId) const {
    const BuffConfig* row = ConfigManager::Instance().Buff.Find(buffId);
    if (!row) LogUtil::LogError(fmt::format("no buff of id {}", buffId));
    return row;
}

void BuffModel::ToggleEditBuff(int buffId) {
    if (auto chosen = EditBuffSelect.find(buffId); chosen != EditBuffSelect.end()) {
        BuffBase* buff = chosen->second;
        // The pointer is copied out first, because erasing invalidates the iterator.
        EditBuffSelect.erase(chosen);
        buff->Release();
        return;
    }
    if (BuffBase* buff = CollectBuff(buffId, EditorLevel, EditorStacks)) EditBuffSelect.emplace(buffId, buff);
}

void BuffModel::ClearEditBuffSelect() {
    tsl::ordered_map<int, BuffBase*> chosen;
    // Swapping empties the member before the first release, so the loop walks a private map that
    // later changes to the choice cannot disturb.
    chosen.swap(EditBuffSelect);
    for (auto& [id, buff] : chosen) buff->Release();
}

void BuffModel::GiveEditBuffs(Charactor& enemy) {
    // The group may merge or refuse an instance and so pool it: the editor forgets them all first.
    tsl::ordered_map<int, BuffBase*> chosen;
    chosen.swap(EditBuffSelect);
    for (auto& [id, buff] : chosen) {
        if (enemy.Buff()) enemy.Buff()->AddBuff(buff, &enemy, &enemy);
        else buff->Release();
    }
}

}  // namespace game
