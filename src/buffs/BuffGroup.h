#pragma once
// The buffs one combatant holds, in eleven priority lists. It decides what adding a buff the
// holder already has does (stack, replace, keep both or refuse), finds and deletes buffs, clears
// them at turn ticks, dispersal and battle ends, and runs the three passes through which every
// resolution record goes. Pass order is a rule of the game: lower priorities first, and within a
// list the oldest instance first.
//
// Index 0 of a list holds the newest instance. A pass walks each list from its last index down,
// reading the list again at every step, so a hook that deletes or inserts buffs shifts what the
// walk still meets: after a removal below the current index the current buff is met again, and
// after an insertion at index 0 the next older buff is skipped and the newcomer is met last.

#include "shell/config/GameConst.h"

#include <array>
#include <string_view>
#include <vector>

namespace game {

class BuffBase;
class Charactor;
class CharactorData;
class DamageInfo;

class BuffGroup {
public:
    static constexpr int ListCount = GameConst::MaxBuffPriority + 1;
    using BuffList = std::vector<BuffBase*>;

    explicit BuffGroup(Charactor* owner);
    ~BuffGroup();
    BuffGroup(const BuffGroup&) = delete;
    BuffGroup& operator=(const BuffGroup&) = delete;

    /// An enemy gets its innate buffs from its table row; any other combatant nothing.
    void Change(Charactor* owner);

    /// The only way a buff enters a group; the row's stack type decides what happens.
    void AddBuff(BuffBase* buff, Charactor* source, Charactor* target);

    BuffBase* FindBuff(std::string_view stem) const;
    /// The newest instance of the id, or none.
    BuffBase* FindBuff(int buffId) const;
    /// Every instance, priorities 0 to 10, each list newest first.
    std::vector<BuffBase*> FindAllBuff() const;
    bool Contains(const BuffBase* buff) const;

    /// Deletes the oldest instance of the id.
    void DeleteBuff(int buffId);
    void DeleteBuff(std::string_view stem);
    /// Deletes this very instance; one that has left the group stands for the oldest of its id.
    void DeleteBuff(BuffBase* buff);

    void DisperseBuff();
    /// Removes what has run out (cooldown or stacks at 0), after a turn tick.
    void ClearDisableBuff();
    /// End of a battle the player survived: buffs that outlive battles stay, the rest go.
    void ClearCurBattleBuff();
    void ClearAllBuff();

    /// Asks the buffs in pass order how the holder's power takes a record's `gained` power; false
    /// when none has a rule of its own.
    bool GainPower(CharactorData& holder, int gained);
    /// Asks the buffs in pass order to save the holder from death; true once one has.
    bool Revive(CharactorData& holder);

    void SourceDamageFilter(DamageInfo& record);
    void TargetDamageFilter(DamageInfo& record);
    void DamageBackFilter(DamageInfo& record);

    const BuffList& List(int priority) const { return mBuffDict[size_t(priority)]; }
    Charactor* Owner() const { return mOwner; }

private:
    template <class Visit>
    void Pass(Visit visit);
    BuffList* ListOf(int priority);
    const BuffList* ListOf(int priority) const;
    bool Insert(BuffBase* buff, Charactor* source, Charactor* target);
    /// Takes the instance out of its list, then releases it.
    void Remove(BuffList& list, size_t index);

    Charactor* mOwner;
    std::array<BuffList, ListCount> mBuffDict;
};

}  // namespace game
