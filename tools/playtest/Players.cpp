#include "Players.h"

#include "shell/config/GameConst.h"

#include <fmt/format.h>

#include <algorithm>

namespace playtest {
namespace {

/// The score of a killing blow; nothing else comes near it.
constexpr double Kill = 1e6;
/// The score of a shield against a shown attack that would take a third of the life left.
constexpr double Urgent = 1e5;
/// The random player ends its turn with this chance (percent) while it still could act.
constexpr int RandomEndChance = 10;
/// The chance (percent, per frame) that the random player presses while the battle is busy.
constexpr int ImpatientChance = 2;

bool Affordable(const Sight& sight, const CardSight& card) { return card.Cost >= 1 && card.Cost <= sight.DestroyCount; }
bool CanDraw(const Sight& sight) {
    return int(sight.Hand.size()) < sight.HandLimit && sight.PileCards > 0 && sight.LinkEnergy >= sight.PickPoint;
}

Action LinkAction(const LinkPath& path) {
    Action action;
    action.Type = Action::Kind::Link;
    action.Link = path;
    return action;
}
Action CardAction(int index) {
    Action action;
    action.Type = Action::Kind::PlayCard;
    action.HandIndex = index;
    return action;
}
Action Simple(Action::Kind kind) {
    Action action;
    action.Type = kind;
    return action;
}

class CarefulPlayer final : public Player {
public:
    Action Choose(const Sight& sight) override {
        // A person waits for the board to settle and for a played card to finish.
        if (!sight.ActionsOpen() || sight.CardPlaying) return {};
        // Cards first: what the turn's links have destroyed is lost when the turn ends.
        int bestCard = -1;
        for (size_t i = 0; i < sight.Hand.size(); ++i) {
            const CardSight& card = sight.Hand[i];
            if (card.Type == game::ECardType::Curse || !Affordable(sight, card)) continue;
            if (bestCard < 0 || Rank(card) > Rank(sight.Hand[size_t(bestCard)])) bestCard = int(i);
        }
        if (bestCard >= 0) return CardAction(bestCard);

        const LinkPath* best = nullptr;
        double bestScore = 0;
        std::vector<LinkPath> links;
        if (sight.LinkEnergy >= 1) {
            links = LongestLinks(sight);
            for (const LinkPath& link : links) {
                const double score = Score(sight, link);
                if (!best || score > bestScore) best = &link, bestScore = score;
            }
        }
        // A draw costs the link energy of links that would pay for the card: worth it with an
        // empty hand and a link left over, or when no link is left to draw.
        const bool spare = sight.LinkEnergy >= sight.PickPoint + 1;
        if (best && bestScore >= Kill) return LinkAction(*best);
        if (sight.Hand.empty() && spare && CanDraw(sight)) return Simple(Action::Kind::Draw);
        if (best) return LinkAction(*best);
        if (CanDraw(sight)) return Simple(Action::Kind::Draw);
        return Simple(Action::Kind::EndTurn);
    }

    ReliveChoice Relive(const Sight& sight) override {
        // Worth paying, with the diamonds at hand, only while the enemy is already half beaten.
        const bool worth = sight.Enemy.Hp * 2 <= sight.Enemy.MaxHp && sight.Diamonds >= game::GameConst::ReliveDiamondCost;
        return worth ? ReliveChoice::PayDiamonds : ReliveChoice::Decline;
    }

private:
    static int Rank(const CardSight& card) {
        // Abilities last the battle, so they go first; then the dearest card.
        return (card.Type == game::ECardType::Ability ? 1000 : 0) + card.Cost;
    }

    static double Score(const Sight& sight, const LinkPath& link) {
        const int n = int(link.Cells.size());
        const int boosted = n + sight.Player.Power;
        const int enemyLife = sight.Enemy.Hp + sight.Enemy.Shield;
        const int threat = sight.AttackShown() ? std::max(0, sight.IntentionValue - sight.Player.Shield) : 0;
        switch (link.Type) {
            case EBlockType::Attack: {
                const int damage = AttackDamage(sight.Player, n);
                if (damage >= enemyLife) return Kill + n;
                return std::min(damage, enemyLife);
            }
            case EBlockType::Shield:
                // Against a shown attack that would take much of the remaining life, shield first.
                if (threat > 0 && threat * 3 >= sight.Player.Hp) return Urgent + std::min(boosted, threat);
                return std::min(boosted, threat) * 1.2 + 0.1 * n;
            case EBlockType::Poison: return boosted * 1.5;
            case EBlockType::Cure: {
                const double heal = std::min(boosted, sight.Player.MaxHp - sight.Player.Hp) * 0.9 + 0.1 * n;
                if (!sight.Player.HealsStrike) return heal;
                // The heal strikes the enemy too, through its shield as an attack goes.
                const int damage = boosted;
                if (damage >= enemyLife) return Kill + n;
                return std::min(damage, enemyLife) + heal;
            }
            case EBlockType::Energy: return (sight.LinkEnergy <= 1 ? 1.0 : 0.4) * boosted;
            case EBlockType::Power: return 0.6 * n;
            case EBlockType::Sacrifice: return sight.Player.Hp * 2 > sight.Player.MaxHp ? 0.8 * boosted : 0.05 * n;
            default: return 0.2 * n;  // clears what fouls the board
        }
    }
};

class RandomPlayer final : public Player {
public:
    explicit RandomPlayer(uint32_t seed) : mRandom(seed) {}

    Action Choose(const Sight& sight) override {
        // Now and then an impatient press while the battle is busy: the mask, the board and the
        // battle screen's rules must turn it away.
        if (!sight.ActionsOpen()) {
            if (mRandom.Range(0, 100) >= ImpatientChance) return {};
            switch (mRandom.Range(0, 3)) {
                case 0:
                    if (auto link = RandomLink(sight)) return LinkAction(*link);
                    return {};
                case 1: return Simple(Action::Kind::EndTurn);
                default: return sight.Hand.empty() ? Action{} : CardAction(mRandom.Range(0, int(sight.Hand.size())));
            }
        }
        std::vector<Action> options;
        for (size_t i = 0; i < sight.Hand.size(); ++i)
            if (Affordable(sight, sight.Hand[i])) options.push_back(CardAction(int(i)));
        if (CanDraw(sight)) options.push_back(Simple(Action::Kind::Draw));
        if (sight.LinkEnergy >= 1)
            if (auto link = RandomLink(sight)) options.push_back(LinkAction(*link));
        if (options.empty() || mRandom.Range(0, 100) < RandomEndChance) return Simple(Action::Kind::EndTurn);
        return options[size_t(mRandom.Range(0, int(options.size())))];
    }

    ReliveChoice Relive(const Sight&) override {
        return mRandom.Range(0, 2) == 0 ? ReliveChoice::PayDiamonds : ReliveChoice::Decline;
    }

private:
    /// A random walk from a random linkable block that has a neighbour of its type.
    std::optional<LinkPath> RandomLink(const Sight& sight) {
        std::vector<GridCell> starts;
        for (int x = 0; x < Sight::Size; ++x)
            for (int y = 0; y < Sight::Size; ++y)
                if (!Neighbours(sight, {x, y}, {}).empty()) starts.push_back({x, y});
        if (starts.empty()) return std::nullopt;
        LinkPath path;
        path.Cells.push_back(starts[size_t(mRandom.Range(0, int(starts.size())))]);
        path.Type = sight.At(path.Cells[0]).Type;
        const int cap = sight.LinkCap.value_or(Sight::Size * Sight::Size);
        const int length = mRandom.Range(2, Sight::Size + 3);
        while (int(path.Cells.size()) < std::min(length, cap)) {
            const std::vector<GridCell> next = Neighbours(sight, path.Cells.back(), path.Cells);
            if (next.empty()) break;
            path.Cells.push_back(next[size_t(mRandom.Range(0, int(next.size())))]);
        }
        if (path.Cells.size() < 2) return std::nullopt;
        return path;
    }

    static std::vector<GridCell> Neighbours(const Sight& sight, GridCell at, const std::vector<GridCell>& used) {
        std::vector<GridCell> found;
        const BlockSight& from = sight.At(at);
        if (!from.Present || !from.Linkable) return found;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const GridCell next{at.x + dx, at.y + dy};
                if ((dx == 0 && dy == 0) || next.x < 0 || next.y < 0 || next.x >= Sight::Size || next.y >= Sight::Size)
                    continue;
                const BlockSight& block = sight.At(next);
                if (!block.Present || !block.Linkable || block.Type != from.Type) continue;
                if (std::find(used.begin(), used.end(), next) != used.end()) continue;
                found.push_back(next);
            }
        return found;
    }

    eng::Random mRandom;
};

}  // namespace

int AttackDamage(const Fighter& attacker, int count) { return (count + attacker.Power) * attacker.Attack; }

std::string Action::Describe() const {
    switch (Type) {
        case Kind::Wait: return "wait";
        case Kind::Link: {
            std::string cells;
            for (const GridCell& cell : Link.Cells) cells += fmt::format(" {},{}", cell.x, cell.y);
            return fmt::format("link {} of {}:{}", Link.Cells.size(), int(Link.Type), cells);
        }
        case Kind::PlayCard: return fmt::format("play hand card {}", HandIndex);
        case Kind::Draw: return "draw";
        case Kind::EndTurn: return "end turn";
    }
    return "?";
}

std::unique_ptr<Player> MakeCarefulPlayer() { return std::make_unique<CarefulPlayer>(); }
std::unique_ptr<Player> MakeRandomPlayer(uint32_t seed) { return std::make_unique<RandomPlayer>(seed); }

}  // namespace playtest
