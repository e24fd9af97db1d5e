#pragma once
// The equipment a combatant carries, in the order it was put in. A piece acts only through its
// buff: putting it in attaches that buff to the owner, taking it out removes it again.

#include <vector>

namespace game {

class Charactor;
class EquipBase;

class CharactorBag {
public:
    explicit CharactorBag(Charactor* owner) : mOwner(owner) {}

    const std::vector<EquipBase*>& EquipList() const { return mEquipList; }

    /// A piece already in the bag changes nothing: its one shared buff is already attached.
    void PutEquip(int equipId);
    /// Takes the first piece of the id out.
    void UnloadEquip(int equipId);
    bool HasEquip(int equipId) const;
    EquipBase* GetEquip(int index) const;
    /// Takes every piece out, quietly.
    void Clear();

private:
    Charactor* mOwner;
    std::vector<EquipBase*> mEquipList;
};

}  // namespace game
