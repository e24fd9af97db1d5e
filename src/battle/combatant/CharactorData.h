#pragma once
// A combatant's attributes. The setters are the one place where hit points, shield, attack, gold,
// power and energy change: they clamp, keep the run's damage and shield statistics, show floating
// texts and the heal particle, turn block energy into the board's link energy, run the death check
// with its two revivals, and report each change as "AttrChange" (type, attribute, change).

#include "shell/core/Enums.h"

#include <string>

namespace game {

class Charactor;

class CharactorData {
public:
    static constexpr int MaxShield = 999;

    CharactorData(int charactorId, ECharactorType type, Charactor* owner);

    const ECharactorType CharactorType;
    bool IsDeath = false;
    /// While false, gold gains are ignored.
    bool GoldEnable = true;
    /// While false, hit-point gains are ignored.
    bool CureEnable = true;
    int CharactorID = 0;
    std::string Name;
    EUnitType UnitType = EUnitType::Player;

    int MaxHp() const { return mMaxHp; }
    void SetMaxHp(int value);
    int Hp() const { return mHp; }
    void SetHp(int value);
    int Attack() const { return mAttack; }
    void SetAttack(int value);
    int Shield() const { return mShield; }
    void SetShield(int value);
    int Gold() const { return mGold; }
    void SetGold(int value);
    int Power() const { return mPower; }
    void SetPower(int value);
    int MaxEnergy() const { return mMaxEnergy; }
    void SetMaxEnergy(int value);
    int Energy() const { return mEnergy; }
    void SetEnergy(int value);

    /// The table attributes of `CharactorID`, each through its setter.
    void Reset();
    void Change(int charactorId);
    /// Leaving a battle: no shield, no power.
    void ClearBattle();
    /// Run whenever a setting of `Hp` stores 0: a revival, or a final death and "OnDie".
    void OnDeath();

    /// Raises (or with a negative amount lowers) the maximum hit points. A gain heals by as much
    /// when `heal` is set; hit points never stay above the new maximum.
    void ChangeMaxHp(int amount, bool heal);

    Charactor* Owner() const { return mOwner; }

private:
    void Report(EAttrType attr, int change) const;
    /// Floats the language text `textId` with the change in its {0} over the owner.
    void Text(EEffectTextType type, int textId, int value) const;

    Charactor* mOwner;
    int mMaxHp = 0;
    int mHp = 0;
    int mAttack = 0;
    int mGold = 0;
    int mShield = 0;
    int mPower = 0;
    int mEnergy = 0;
    int mMaxEnergy = 0;
};

}  // namespace game
