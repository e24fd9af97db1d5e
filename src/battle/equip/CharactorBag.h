#pragma once
// The equipment a combatant carries, in the order it was put in. A piece acts only through its
// buff: putting it in gives that buff to the owner, taking it out removes it again.

#include <vector>

namespace game {

class Charactor;
class EquipPiece;

class CharactorBag {
public:
    explicit CharactorBag(Charactor* owner) : mOwner(owner) {}

    const std::vector<EquipPiece*>& EquipList() const { return mEquipList; }

    /// Puts the piece of a table row in and announces it. A piece already in the bag changes
    /// nothing: its one shared buff is on already.
    void PutEquip(int equipId);
    /// Takes the first piece of the id out and announces it; an id not held is ignored.
    void UnloadEquip(int equipId);
    bool HasEquip(int equipId) const;
    /// The piece at that place of the list, or none.
    EquipPiece* GetEquip(int index) const;
    /// Takes every piece out, silently.
    void Clear();

private:
    Charactor* mOwner;
    std::vector<EquipPiece*> mEquipList;
};

}  // namespace game
