#pragma once
// One piece of equipment, shared by every bag that holds its id, and the store that hands the
// pieces out (one per id, made on first request and bound to its table row). A piece acts only
// through the buff its row names: equipping collects that buff at level 1 with the row's stacks
// and gives it to the owner, the owner as applier and holder; unloading deletes that instance.

#include "shell/core/Singleton.h"

#include <map>
#include <memory>

namespace game {

class BuffBase;
class Charactor;
class IEquipBuffs;
struct EquipConfig;

class EquipPiece {
public:
    static constexpr int BuffLevel = 1;

    explicit EquipPiece(const EquipConfig* row) : mRow(row) {}

    /// The row's id, 0 without a row.
    int ID() const;
    const EquipConfig* Row() const { return mRow; }
    /// The buff kept while the piece is on, or none.
    BuffBase* Buff() const { return mBuff; }
    Charactor* Owner() const { return mOwner; }

    void OnEquip(Charactor* owner);
    void Unload();

private:
    bool GivesBuff() const;

    const EquipConfig* mRow;
    Charactor* mOwner = nullptr;
    BuffBase* mBuff = nullptr;
};

class EquipPieces : public Singleton<EquipPieces> {
public:
    /// The one shared piece of the id; a missing row is logged and gives a piece without a row.
    EquipPiece* CollectEquip(int equipId);

    void SetBuffs(IEquipBuffs* buffs) { mBuffs = buffs; }
    IEquipBuffs* Buffs() const { return mBuffs; }

private:
    friend class Singleton<EquipPieces>;
    EquipPieces() = default;

    std::map<int, std::unique_ptr<EquipPiece>> mPieces;
    IEquipBuffs* mBuffs = nullptr;
};

}  // namespace game
