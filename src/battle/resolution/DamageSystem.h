#pragma once
// The pool of resolution records. It owns every record for the life of the game; a record is in
// use from its draw until its resolution ends or its producer releases it. An idle record is
// reused only once three or more are idle, so a record just given back is not handed out again
// at once.

#include "shell/core/Enums.h"
#include "shell/core/Singleton.h"

#include <deque>
#include <memory>
#include <tsl/ordered_map.h>
#include <vector>

namespace game {

class Charactor;
class DamageInfo;

class DamageSystem : public Singleton<DamageSystem> {
public:
    /// Idle records needed before the oldest of them is reused.
    static constexpr size_t ReuseThreshold = 3;

    static DamageInfo& CollectDamageInfo(Charactor* source, Charactor* target, EBuffTriggerType triggerType);
    /// Back to the pool when registered; nothing otherwise.
    static void ReleaseDamageInfo(DamageInfo& record);
    /// Leaving a battle: every record in use goes back, and resolutions still waiting stop.
    static void ReleaseAllDamage();

    size_t IdleCount() const { return mDamageInfoPool.size(); }
    size_t UsingCount() const { return mUsingDamage.size(); }
    int NextID() const { return mIndex; }

private:
    friend class Singleton<DamageSystem>;
    DamageSystem();
    ~DamageSystem();

    int mIndex = 0;
    std::deque<DamageInfo*> mDamageInfoPool;
    tsl::ordered_map<int, DamageInfo*> mUsingDamage;
    std::vector<std::unique_ptr<DamageInfo>> mRecords;
};

}  // namespace game
