#pragma once
// One piece of equipment, shared by every bag that holds its id. It acts only through the buff its
// row names: equipping adds that buff to the owner, unloading takes exactly that instance away.

#include <memory>

namespace game {

class BuffBase;
class Charactor;
struct EquipConfig;

class EquipBase {
public:
    explicit EquipBase(const EquipConfig* row) : mRow(row) {}

    /// The row's id, 0 without a row.
    int ID() const;
    const EquipConfig* Row() const { return mRow; }
    /// The buff kept while the piece is on and its buff in the owner's group, or none.
    BuffBase* Buff() const { return mBuff; }

    void OnEquip(Charactor* owner);
    void Unload();

private:
    /// The kept buff is still in the owner's group.
    bool BuffWorn() const;

    const EquipConfig* mRow;
    Charactor* mOwner = nullptr;
    BuffBase* mBuff = nullptr;
};

}  // namespace game
