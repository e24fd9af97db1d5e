// The enemy and the board: it links blocks as the player does (Grid), devours the whole board
// (Dementor), or pollutes it with dirt (Pollute).

#include "battle/ai/intentions/IntentionFamilies.h"
#include "battle/ai/intentions/IntentionHelpers.h"
#include "battle/board/LinkGame.h"

namespace game {

namespace {

using namespace intentions;

const std::string DebuffSound = "Debuff";

/// The block type a grid intention names; any text but the six kinds links nothing in particular.
EBlockType GridBlockType(std::string_view name) {
    if (name == "Attack") return EBlockType::Attack;
    if (name == "Shield") return EBlockType::Shield;
    if (name == "Power") return EBlockType::Power;
    if (name == "Cure") return EBlockType::Cure;
    if (name == "Poison") return EBlockType::Poison;
    if (name == "Sacrifice") return EBlockType::Sacrifice;
    return EBlockType::None;
}

/// The enemy links blocks: StringParam[0] names the kind, IntParam[0] the count. Attack blocks
/// strike one at a time, each hit its own one-block link, until the battle ends; any other kind is
/// one link of the whole count. The preview counts every pair, an attack as the value of one hit.
class GridIntention final : public IntentionBase {
public:
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        // Read before the first wait: the intention belongs to the caller.
        const EBlockType type = GridBlockType(NameAt(intention, 0));
        const int count = IntAt(intention, 0);
        if (type == EBlockType::Attack) {
            for (int i = 0; i < count; ++i) {
                DamageInfo& hit = Link(source, target, EBlockType::Attack, 1);
                co_await hit.ResolveDamage();
                if (!Battle().BattleEnable() || source.IsDeath() || target.IsDeath()) break;
            }
            co_return;
        }
        DamageInfo& link = Link(source, target, type, count);
        co_await link.ResolveDamage();
    }
    DamageInfo* PreExcute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        DamageInfo& record = Record(source, target, EBuffTriggerType::OnLink);
        for (size_t i = 0; i < intention.StringParam.size(); ++i) {
            const EBlockType type = GridBlockType(intention.StringParam[i]);
            record.AddDestroyBlock(type, type == EBlockType::Attack ? 1 : IntAt(intention, i));
        }
        return Previewed(record);
    }

private:
    static DamageInfo& Link(Charactor& source, Charactor& target, EBlockType type, int count) {
        DamageInfo& record = Record(source, target, EBuffTriggerType::OnLink);
        record.LinkCount = count;
        record.LinkBlockType = type;
        record.AddDestroyBlock(type, count);
        return record;
    }
};

/// The enemy devours every block but dirt: attack blocks and hurt bombs become damage, shield,
/// poison, sacrifice and cure blocks their own amounts; then the board falls and refills. The
/// preview counts the same on the board as it stands.
class DementorIntention final : public IntentionBase {
public:
    /// What one hurt bomb adds to the devouring blow.
    static constexpr int HurtBombDamage = 20;

    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention&) override {
        DamageInfo& record = Record(source, target);
        if (LinkGame* board = LinkGame::Instance()) {
            Devour(*board, record, true);
            board->MoveGrid();
        }
        return record.ResolveDamage();
    }
    DamageInfo* PreExcute(Charactor& source, Charactor& target, const AIIntention&) override {
        DamageInfo& record = Record(source, target);
        if (LinkGame* board = LinkGame::Instance()) Devour(*board, record, false);
        return Previewed(record);
    }

private:
    static void Devour(LinkGame& board, DamageInfo& record, bool remove) {
        for (int x = 0; x < LinkGame::GridX; ++x)
            for (int y = 0; y < LinkGame::GridY; ++y) {
                const LinkBlock* block = board.GetBlock(x, y);
                if (!block || block->IsDirt()) continue;
                switch (block->BlockType) {
                    case EBlockType::Attack:
                        record.OriginalDamage += 1;
                        record.EndDamage += 1;
                        break;
                    case EBlockType::HurtBomb:
                        record.OriginalDamage += HurtBombDamage;
                        record.EndDamage += HurtBombDamage;
                        break;
                    case EBlockType::Shield: record.Shield += 1; break;
                    case EBlockType::Poison: record.Poison += 1; break;
                    case EBlockType::Sacrifice: record.Sacrifice += 1; break;
                    case EBlockType::Cure: record.Cure += 1; break;
                    default: break;
                }
                if (remove) board.DeleteBlock(x, y);
            }
    }
};

/// Up to IntParam[1] blocks of the board become dirt of type IntParam[0].
class PolluteIntention final : public IntentionBase {
public:
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        const int count = IntAt(intention, 1);
        if (LinkGame* board = LinkGame::Instance(); board && count > 0)
            board->PolluteGrid(count, EBlockType(IntAt(intention, 0)));
        PlaySound(DebuffSound);
        return IntentionBase::Excute(source, target, intention);
    }
};

}  // namespace

void RegisterBoardIntentions(IntentionRegistry& registry) {
    AddIntention<GridIntention>(registry, "Grid", IntentionNeeds().ReadsInts(1).ReadsNames(1).PairsOfBlocks());
    AddIntention<DementorIntention>(registry, "Dementor");
    AddIntention<PolluteIntention>(registry, "Pollute", IntentionNeeds().ReadsInts(2).BlockTypeAtFirst());
}

}  // namespace game
