#pragma once
// The two players. Each looks at what the battle shows (Sight) and names its next action; the
// battle runner carries it out as a person would, by pointer on the board and through the battle
// screen's rules for the hand and the buttons.
//
// The careful player takes a killing blow when it sees one, shields against a shown attack it
// cannot outlast, plays every card it can pay for, draws when its hand is empty and a link is
// left to pay for the card (or no link is left at all), and otherwise takes the link worth most. The random player takes any legal
// action at random, ends its turn now and then, and sometimes presses while the battle is busy.

#include "Sight.h"
#include "engine/core/Random.h"

#include <memory>
#include <string>

namespace playtest {

/// What a person at the relive offer does.
enum class ReliveChoice { Decline, PayDiamonds };

struct Action {
    enum class Kind { Wait, Link, PlayCard, Draw, EndTurn };
    Kind Type = Kind::Wait;
    LinkPath Link;
    int HandIndex = -1;

    std::string Describe() const;
};

class Player {
public:
    virtual ~Player() = default;
    /// The next action, when the board is ready or the turn is the player's.
    virtual Action Choose(const Sight& sight) = 0;
    virtual ReliveChoice Relive(const Sight& sight) = 0;
};

std::unique_ptr<Player> MakeCarefulPlayer();
std::unique_ptr<Player> MakeRandomPlayer(uint32_t seed);

/// The damage a link of `count` Attack blocks deals as the battle screen's numbers show it.
int AttackDamage(const Fighter& attacker, int count);

}  // namespace playtest
