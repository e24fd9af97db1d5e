#pragma once
// The run deck and the battle's piles: the cards the player holds across a run, the reward
// cards on offer and the draw, hand and discard piles of a battle.

#include "shell/core/Singleton.h"

namespace game {

class CardPickManager : public Singleton<CardPickManager> {
public:
    void Initialize();
    /// The run deck from the save record.
    void LoadPickCard();
    /// The reward cards still on offer, from the save record.
    void LoadRewardCard();
    /// Empties the battle's piles.
    void ResetCardGroup();

private:
    friend class Singleton<CardPickManager>;
    CardPickManager() = default;
};

}  // namespace game
