#pragma once
// What equipment needs of the buff core: a buff collected by stem, added to a combatant's group
// with an applier and a holder, and that very instance deleted again. The buff core sets its
// implementation on the equipment pieces (EquipPieces::SetBuffs).

#include <string_view>

namespace game {

class BuffBase;
class Charactor;

class IEquipBuffs {
public:
    virtual ~IEquipBuffs() = default;

    /// A new instance of the buff of `stem` at `level` with `stacks`; none for an unknown stem.
    virtual BuffBase* CollectBuff(std::string_view stem, int level, int stacks) = 0;
    /// Adds `buff` to the group of `holder`, from `source` to `target`.
    virtual void AddBuff(Charactor& holder, BuffBase* buff, Charactor* source, Charactor* target) = 0;
    /// Deletes exactly that instance from the group of `holder`.
    virtual void DeleteBuff(Charactor& holder, BuffBase* buff) = 0;
    /// Whether the instance stands in any group now.
    virtual bool InGroup(const BuffBase* buff) const = 0;
};

}  // namespace game
