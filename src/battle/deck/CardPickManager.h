#pragma once
// The run deck and the battle's piles: the cards the player holds across a run, the reward
// cards on offer and the draw, hand and discard piles of a battle. At start-up it takes the
// unlocked cards from the save record and lists the cards still locked.

#include "shell/core/Singleton.h"

#include <unordered_set>
#include <vector>

namespace game {

class CardPickManager : public Singleton<CardPickManager> {
public:
    /// Ids of locked cards the player has not opened, in table order.
    std::vector<int> LockCardList;

    void Initialize();
    /// The run deck from the save record.
    void LoadPickCard();
    /// The reward cards still on offer, from the save record.
    void LoadRewardCard();
    /// Empties the battle's piles.
    void ResetCardGroup();
    bool IsCardLock(int cardId) const;

private:
    friend class Singleton<CardPickManager>;
    CardPickManager() = default;

    std::unordered_set<int> mUnlockCard;
};

}  // namespace game
