/*
 * Tests the running battle's state against rules that should hold between frames, and tells
 * whether anything has changed since the last look. The playtest calls the three checks after each
 * engine step, cards first, then board, then battle; each returns the first broken rule as text,
 * or nothing when its rules hold. They read the game's shared instances and keep no state of their
 * own. ProgressWatch does keep some: the snapshot of its previous call, which the battle loop uses
 * to notice a stuck game.
 */
#include "Checks.h"

#include "battle/BattleGame.h"
#include "battle/board/LinkGame.h"
#include "battle/combatant/CharactorData.h"
#include "battle/deck/CardPickManager.h"

#include <fmt/format.h>

#include <map>

namespace playtest {
namespace {

using game::CardList;
using game::CardPickManager;

// Both ends of the range are allowed, so a fighter at 0 or at full health passes: with a maximum
// of 80, 81 and -1 are faults. A fighter without data has nothing to check and passes.
std::optional<std::string> CheckFighter(const char* who, const game::Charactor& fighter) {
    const game::CharactorData* data = fighter.Data();
    if (!data) return std::nullopt;
    if (data->Hp() < 0 || data->Hp() > data->MaxHp())
        return fmt::format("{} hit points {} outside [0, {}]", who, data->Hp(), data->MaxHp());
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckCards() {
    const CardPickManager& cards = CardPickManager::Instance();
    if (cards.ChooseCardList.size() > size_t(CardPickManager::HandLimit))
        return fmt::format("the hand holds {} cards, more than {}", cards.ChooseCardList.size(), CardPickManager::HandLimit);

    // The piles hold the deck's own copies, so a unique id is checked once per list family: the
    // deck, the battle's piles with the card being played, and the offer apart from the deck.
    std::map<int, std::string> deck;
    for (const game::CardRef& card : cards.PickCardList) {
        if (!card) continue;
        // emplace leaves an existing entry alone and returns false for `fresh`, which is how a
        // repeated id shows.
        if (auto [at, fresh] = deck.emplace(card->UID, "the deck"); !fresh)
            return fmt::format("two deck cards share unique id {} (card {})", card->UID, card->ID);
    }
    std::map<int, std::string> piles;
    // All calls of this lambda fill the same map, so an id is caught whether it repeats within one
    // list or across two; `at->second` names the list that held it first. Unlike in the deck
    // above, an empty entry here is a fault.
    auto walk = [&](const CardList& list, const char* name) -> std::optional<std::string> {
        for (const game::CardRef& card : list) {
            if (!card) return fmt::format("an empty card in {}", name);
            if (auto [at, fresh] = piles.emplace(card->UID, name); !fresh)
                return fmt::format("unique id {} (card {}) is in {} and in {}", card->UID, card->ID, at->second, name);
        }
        return std::nullopt;
    };
    for (auto [list, name] : {std::pair{&cards.PrepareCardList, "the draw pile"}, {&cards.ChooseCardList, "the hand"},
                              {&cards.DropCardList, "the discard pile"}, {&cards.DestroyCardList, "the destroyed pile"}})
        if (auto fault = walk(*list, name)) return fault;
    // With no card being played this is skipped, since walk would report the null as an empty
    // card. A card still listed in a pile while it is being played counts as a duplicate.
    if (const game::CardRef& playing = cards.UseCardData())
        if (auto fault = walk(CardList{playing}, "the card being played")) return fault;
    // Offer cards are compared with the deck only, so two offers sharing an id are not reported.
    for (const game::CardRef& card : cards.RewardCardList)
        if (card && deck.contains(card->UID))
            return fmt::format("offer card {} has unique id {} of a deck card", card->ID, card->UID);
    return std::nullopt;
}

std::optional<std::string> CheckBoard() {
    const game::LinkGame* board = game::LinkGame::Instance();
    const game::BattleGame* battle = game::BattleGame::Instance();
    if (!board || !battle || !battle->BattleEnable()) return std::nullopt;
    // Tested before the early return below, because a negative count is wrong even while the board
    // is busy.
    if (board->MovingBlockCount() < 0) return fmt::format("the board's moving-block count is {}", board->MovingBlockCount());
    // The per-type counts are held to the full total only once no block moves and no move check is
    // running.
    if (board->MovingBlockCount() > 0 || board->IsCheckMove()) return std::nullopt;
    int sum = 0;
    for (const auto& [type, count] : board->GridBlockTypeDict) {
        if (count < 0) return fmt::format("the board counts {} blocks of type {}", count, int(type));
        sum += count;
    }
    // Only the total is compared: one type counted one too high and another one too low cancel out
    // and pass.
    if (sum != game::LinkGame::CellCount)
        return fmt::format("the still board counts {} blocks, not {}", sum, game::LinkGame::CellCount);
    return std::nullopt;
}

std::optional<std::string> CheckBattle() {
    const game::BattleGame* battle = game::BattleGame::Instance();
    // A missing battle is a fault here, while CheckBoard lets it pass.
    if (!battle) return std::string("the scene has no battle");
    if (auto fault = CheckFighter("the hero's", battle->Player)) return fault;
    if (auto fault = CheckFighter("the enemy's", battle->Enemy)) return fault;
    return std::nullopt;
}

bool ProgressWatch::Moved() {
    const game::BattleGame* battle = game::BattleGame::Instance();
    const game::LinkGame* board = game::LinkGame::Instance();
    const CardPickManager& cards = CardPickManager::Instance();
    std::vector<int64_t> now;
    // Absent objects add no values, so a battle or board that appears or goes away changes the
    // snapshot's length and counts as movement.
    if (battle) {
        now.insert(now.end(), {battle->TurnCount(), int64_t(battle->TurnType()), int64_t(battle->BattleState()),
                               battle->Resolving(), battle->BattlePause(), battle->BattleEnable()});
        for (const game::Charactor* fighter : {&battle->Player, &battle->Enemy})
            if (const game::CharactorData* data = fighter->Data())
                now.insert(now.end(), {data->Hp(), data->MaxHp(), data->Shield(), data->Power(), data->Energy()});
    }
    if (board) now.insert(now.end(), {board->LinkEnergy(), board->DestroyCount(), board->MovingBlockCount()});
    // Only the pile sizes are recorded; swapping one card for another within a pile does not count
    // as progress by itself.
    now.insert(now.end(), {int64_t(cards.ChooseCardList.size()), int64_t(cards.PrepareCardList.size()),
                           int64_t(cards.DropCardList.size()), int64_t(cards.DestroyCardList.size())});
    // Compared before the move below overwrites the old snapshot. Only neighbouring calls are
    // compared, so a value that changes and returns between two calls goes unseen.
    const bool moved = now != mLast;
    mLast = std::move(now);
    return moved;
}

}  // namespace playtest
