/*
 * Collects a buff from the model and adds it to the holder's group, whose stack rule may release
 * that instance at once.
 */
#include "buffs/BuffHelpers.h"

#include "buffs/BuffModel.h"
#include "shell/core/Model.h"

namespace game::buffs {

BuffBase* GrantNow(Charactor* holder, std::string_view stem, int stacks, int level) {
    if (!holder || !holder->Buff()) return nullptr;
    BuffBase* buff = Model::Instance().Buff().CollectBuff(stem, level, stacks);
    if (buff) holder->Buff()->AddBuff(buff, holder, holder);
    return buff;
}

}  // namespace game::buffs
