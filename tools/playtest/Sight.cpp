/*
 * Turns the live battle into a plain snapshot and finds the longest links on its board. Look reads
 * the board, the battle, the enemy's intention, the hand, the purse and the piles into a Sight.
 * LongestLinks then works on that Sight alone, running one bounded search from each linkable cell,
 * so its paths are only as fresh as the snapshot. What could not be read keeps its default value.
 */
#include "Sight.h"

#include "Windows.h"
#include "battle/BattleController.h"
#include "battle/BattleGame.h"
#include "battle/ai/AIManager.h"
#include "battle/board/LinkGame.h"
#include "battle/combatant/CharactorData.h"
#include "battle/deck/CardPickManager.h"
#include "buffs/BuffGroup.h"
#include "engine/widgets/UICanvas.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/DiamondPurse.h"

#include <algorithm>
#include <map>

namespace playtest {
namespace {

using game::BattleGame;
using game::LinkGame;

constexpr std::string_view HealsStrikeStem = "Baptism";

// A combatant without data keeps the default numbers; its buffs are still read, since the two are
// checked apart.
Fighter Read(const game::Charactor& who) {
    Fighter fighter;
    if (const game::CharactorData* data = who.Data()) {
        fighter.Hp = data->Hp();
        fighter.MaxHp = data->MaxHp();
        fighter.Shield = data->Shield();
        fighter.Attack = data->Attack();
        fighter.Power = data->Power();
    }
    if (const game::BuffGroup* buffs = who.Buff()) fighter.HealsStrike = buffs->FindBuff(HealsStrikeStem) != nullptr;
    return fighter;
}

bool IsAttackGroup(game::EIntentionGroupType type) {
    using G = game::EIntentionGroupType;
    return type == G::Attack || type == G::AttackShield || type == G::AttackBuff || type == G::AttackDebuff;
}

/// Depth-first search for the longest simple path of one type, with a shared budget of steps.
class LongestSearch {
public:
    LongestSearch(const Sight& sight, int cap) : mSight(sight), mCap(cap) {}

    // The start must be present and linkable, which is left to the caller: only the cells after it
    // are tested here.
    void From(GridCell start, int& budget) {
        mType = mSight.At(start).Type;
        mPath.assign(1, start);
        // Unwinding in Walk frees each cell but the start, so without this reset the previous
        // start would stay blocked for the next search.
        mUsed = {};
        mUsed[size_t(start.x)][size_t(start.y)] = true;
        Walk(budget);
    }
    // Kept across starts, so each type ends with its longest path from any start; on equal length
    // the earlier one stays.
    std::map<EBlockType, std::vector<GridCell>> Best;

private:
    // Each call spends one step of the shared budget. With 600 steps, 600 calls record and extend
    // their path; the next one drops the budget to -1 and the whole search unwinds, keeping the
    // best found so far.
    void Walk(int& budget) {
        if (--budget < 0) return;
        std::vector<GridCell>& best = Best[mType];
        if (mPath.size() > best.size()) best = mPath;
        // Tested after the path is recorded, so with a cap of 3 a path of three cells counts but
        // is not extended. A cap of 0 means no limit.
        if (mCap > 0 && int(mPath.size()) >= mCap) return;
        const GridCell at = mPath.back();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const GridCell next{at.x + dx, at.y + dy};
                // The bounds come first because the next cell indexes the board and the used
                // marks. Diagonal neighbours count as adjacent.
                if ((dx == 0 && dy == 0) || next.x < 0 || next.y < 0 || next.x >= Sight::Size || next.y >= Sight::Size)
                    continue;
                const BlockSight& block = mSight.At(next);
                if (mUsed[size_t(next.x)][size_t(next.y)] || !block.Present || !block.Linkable || block.Type != mType)
                    continue;
                mUsed[size_t(next.x)][size_t(next.y)] = true;
                mPath.push_back(next);
                Walk(budget);
                mPath.pop_back();
                mUsed[size_t(next.x)][size_t(next.y)] = false;
                if (budget < 0) return;
            }
    }

    const Sight& mSight;
    int mCap;
    EBlockType mType = EBlockType::None;
    std::vector<GridCell> mPath;
    std::array<std::array<bool, Sight::Size>, Sight::Size> mUsed{};
};

/// Search steps per start cell: enough to find long chains, bounded however the board looks.
constexpr int StepsPerStart = 600;

}  // namespace

// False while the intention is hidden, because Look then leaves it unset.
bool Sight::AttackShown() const { return Intention && IsAttackGroup(*Intention) && IntentionValue > 0; }

Sight Look() {
    Sight sight;
    LinkGame* board = LinkGame::Instance();
    BattleGame* battle = BattleGame::Instance();
    // An empty sight comes back when the board, the battle or the canvas is absent; BlockSight
    // cells then stay at their defaults.
    if (!board || !battle || !eng::UICanvas::Exists()) return sight;
    const eng::UICanvas& canvas = eng::UICanvas::Instance();
    for (int x = 0; x < Sight::Size; ++x)
        for (int y = 0; y < Sight::Size; ++y) {
            BlockSight& cell = sight.Cells[size_t(x)][size_t(y)];
            const game::LinkBlock* block = board->GetBlock(x, y);
            if (!block || !block->GetNode().ActiveInHierarchy()) continue;
            cell.Present = true;
            cell.Type = block->BlockType;
            cell.Linkable = block->Linkable();
            // Window pixels are the space the pointer events use, hence both conversions.
            cell.Screen = canvas.CanvasToWindow(canvas.WorldToCanvas(block->GetNode().Position()));
        }
    sight.LinkEnergy = board->LinkEnergy();
    sight.PickPoint = board->PickPoint();
    sight.DestroyCount = board->DestroyCount();
    // An unset cap reaches the search as 0, its mark for no limit.
    if (board->CanLinkCount != LinkGame::Off) sight.LinkCap = board->CanLinkCount;
    sight.PlayerTurn = battle->TurnType() == game::ETurnType::Player;
    sight.EndTurnEnabled = battle->PlayerTurnOpen();
    // One moving block, a held pointer, a mask or a waiting window is enough to make this false,
    // even on the player's turn.
    sight.BoardReady = battle->BattleEnable() && !battle->BattlePause() && !battle->Resolving() && sight.PlayerTurn &&
                       board->MovingBlockCount() == 0 && !board->IsCheckMove() && !board->IsMouseDown && !MaskShown() &&
                       !WindowWaiting();
    sight.CardPlaying = game::CardPickManager::Instance().UseCardData() != nullptr;
    sight.Player = Read(battle->Player);
    sight.Enemy = Read(battle->Enemy);
    if (game::AIManager::Exists()) {
        const game::AIManager& ai = game::AIManager::Instance();
        if (ai.ShowAI && ai.CurIntention) {
            sight.Intention = ai.CurIntention->GroupType;
            sight.IntentionValue = ai.CurValue;
        }
    }
    const game::ConfigManager& config = game::ConfigManager::Instance();
    const game::BattleController& controller = game::BattleController::Instance();
    const game::CardList& hand = game::CardPickManager::Instance().ChooseCardList;
    for (size_t i = 0; i < hand.size(); ++i) {
        CardSight seen;
        if (const game::CardRef& card = hand[i]) {
            seen.Id = card->ID;
            seen.Level = card->Level;
            if (const game::CardConfig* row = config.Card.Find(card->ID)) seen.Type = row->CardType();
        }
        // An empty slot is still costed and pushed, so a position in this list stays the card's
        // index in the real hand.
        seen.Cost = controller.CardCost(int(i));
        sight.Hand.push_back(seen);
    }
    if (const game::DiamondPurse* purse = game::DiamondPurse::OfPlayer()) sight.Diamonds = purse->Diamond();
    sight.HandLimit = game::CardPickManager::HandLimit;
    const game::CardPickManager& deck = game::CardPickManager::Instance();
    // Cards in hand are not counted, only those still to draw and those dropped.
    sight.PileCards = int(deck.PrepareCardList.size() + deck.DropCardList.size());
    return sight;
}

std::vector<LinkPath> LongestLinks(const Sight& sight) {
    LongestSearch search(sight, sight.LinkCap.value_or(0));
    for (int x = 0; x < Sight::Size; ++x)
        for (int y = 0; y < Sight::Size; ++y) {
            const BlockSight& block = sight.Cells[size_t(x)][size_t(y)];
            if (!block.Present || !block.Linkable) continue;
            int budget = StepsPerStart;
            search.From({x, y}, budget);
        }
    std::vector<LinkPath> links;
    // Links come out in order of block type, not length, and a lone block is no link.
    for (auto& [type, cells] : search.Best)
        if (cells.size() >= 2) links.push_back({type, cells});
    return links;
}

}  // namespace playtest
