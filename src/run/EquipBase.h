#pragma once
// One piece of equipment, shared by every bag and window that shows its id. It acts only through
// the buff its row names: equipping adds that buff to the owner, unloading takes exactly that
// instance away. A description made before the piece is worn makes the buff it will wear.

#include <memory>
#include <string>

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
    /// The combatant wearing the piece, or the last one that did.
    Charactor* Owner() const { return mOwner; }
    void SetOwner(Charactor* owner) { mOwner = owner; }
    /// The buff kept while the piece is on and its buff in the owner's group, or none.
    BuffBase* Buff() const { return mBuff; }

    void OnEquip(Charactor* owner);
    void Unload();
    /// The description of the piece's buff; empty without a row or a buff.
    std::string GetDesc();

private:
    /// The kept buff is still in the owner's group.
    bool BuffWorn() const;
    /// The kept buff when it is worn or still waits to be; else a new one, kept. None without a
    /// buff.
    BuffBase* KeptBuff();

    const EquipConfig* mRow;
    Charactor* mOwner = nullptr;
    BuffBase* mBuff = nullptr;
    /// mBuff was made for a description and has not been given to a group yet.
    bool mBuffWaiting = false;
};

}  // namespace game
