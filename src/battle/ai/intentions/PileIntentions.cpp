// The enemy fouls the player's cards: copies of a card (a curse, as the tables give it) go into
// the draw pile, the discard pile or the run's deck.

#include "battle/ai/intentions/IntentionFamilies.h"
#include "battle/ai/intentions/IntentionHelpers.h"
#include "battle/deck/CardPickManager.h"

namespace game {

namespace {

using namespace intentions;

const std::string DebuffSound = "Debuff";
/// The level of every card an intention adds.
constexpr int CardLevel = 1;

/// IntParam[1] copies of card IntParam[0] at random places of the draw pile.
class PollutePrepareCardIntention final : public IntentionBase {
public:
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        CardPickManager::Instance().PollutePrepareCard(IntAt(intention, 0), IntAt(intention, 1));
        PlaySound(DebuffSound);
        return IntentionBase::Excute(source, target, intention);
    }
};

/// IntParam[1] copies of card IntParam[0] onto the discard pile.
class PolluteDropCardIntention final : public IntentionBase {
public:
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        CardPickManager::Instance().PolluteDropCard(IntAt(intention, 0), IntAt(intention, 1));
        PlaySound(DebuffSound);
        return IntentionBase::Excute(source, target, intention);
    }
};

/// IntParam[1] copies of card IntParam[0] into the run's deck, for the rest of the run.
class PollutePickCardIntention final : public IntentionBase {
public:
    eng::Task<> Excute(Charactor& source, Charactor& target, const AIIntention& intention) override {
        CardPickManager::Instance().AddPickCard(IntAt(intention, 0), CardLevel, IntAt(intention, 1));
        PlaySound(DebuffSound);
        return IntentionBase::Excute(source, target, intention);
    }
};

}  // namespace

void RegisterPileIntentions(IntentionRegistry& registry) {
    const IntentionNeeds cardAndCount = IntentionNeeds().ReadsInts(2);
    AddIntention<PollutePrepareCardIntention>(registry, "PollutePrepareCard", cardAndCount);
    AddIntention<PolluteDropCardIntention>(registry, "PolluteDropCard", cardAndCount);
    AddIntention<PollutePickCardIntention>(registry, "PollutePickCard", cardAndCount);
}

}  // namespace game
