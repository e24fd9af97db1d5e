#include "battle/combatant/Charactor.h"
#include "buffs/BuffGroup.h"
#include "run/actions/ActionHelpers.h"
#include "run/actions/MapActionBase.h"
#include "run/actions/families/Families.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/WinName.h"
#include "shell/windows/UIManager.h"

#include <algorithm>

namespace game {

namespace {

using namespace actions;

constexpr int FirstLevel = 1;
constexpr int EggLevel = 2;
constexpr int CurseRare = -1;
/// The curses a random curse is drawn from (the upper one excluded).
constexpr int FirstRandomCurse = 4;
constexpr int RandomCurseEnd = 8;
constexpr int RandomCurse = 0;
/// The two basic cards of every start deck.
constexpr int BasicAttack = 101;
constexpr int BasicShield = 201;

CardPickManager& Cards() { return CardPickManager::Instance(); }

/// The egg buff under which a gained card of the type comes upgraded.
const char* EggOf(ECardType type) {
    switch (type) {
        case ECardType::Attack: return "FireEgg";
        case ECardType::Skill: return "PoisonEgg";
        case ECardType::Ability: return "FrozenEgg";
        default: return nullptr;
    }
}

/// Adds one card, upgraded when the hero holds the egg of its type.
class GetCardAction final : public MapActionBase {
    void Effect() override {
        const int cardId = GetValue(0);
        int level = FirstLevel;
        const CardConfig* row = ConfigManager::Instance().Card.Find(cardId);
        const Charactor* hero = Hero();
        if (row && hero && hero->Buff())
            if (const char* egg = EggOf(row->CardType()); egg && hero->Buff()->FindBuff(egg)) level = EggLevel;
        Cards().AddPickCard(cardId, level, 1);
    }
};

/// Adds a random card of a rarity (-1: any of 1 to 3).
class GetRandomCardAction final : public MapActionBase {
    void Effect() override { Cards().PickRandomRareCard(GetValue(0), FirstLevel); }
};

/// Offers the event's cards of a rarity (0: a random one) to pick one from.
class PickCardAction final : public MapActionBase {
    void Effect() override {
        Cards().GenerateEventRewardCard(GetValue(0));
        UIManager::Instance().OpenPop(WinName::CardPick);
    }
};

/// Adds a curse: the one named, or a random one of 4 to 7.
class CurseAction final : public MapActionBase {
    void Effect() override {
        int cardId = GetValue(0);
        if (cardId == RandomCurse) cardId = Range(FirstRandomCurse, RandomCurseEnd);
        Cards().AddPickCard(cardId, FirstLevel, 1);
    }
};

/// Removes every curse from the deck at once.
class DeleteAllCurseAction final : public MapActionBase {
    void Effect() override {
        CardList curses;
        for (const CardRef& card : Deck()) {
            const CardConfig* row = card ? ConfigManager::Instance().Card.Find(card->ID) : nullptr;
            if (row && row->Rare == CurseRare) curses.push_back(card);
        }
        if (!curses.empty()) Cards().DeletePickCard(curses);
    }
};

/// Upgrades up to that many random cards of the deck.
class RandomUpgradeCardAction final : public MapActionBase {
    void Effect() override { Cards().RandomUpgradeCard(GetValue(0)); }
};

/// Upgrades every card not yet upgraded.
class UpgradeAllCardAction final : public MapActionBase {
    void Effect() override { Cards().UpgradeAllCard(); }
};

/// Upgrades every basic attack and basic shield not yet upgraded, together.
class UpgradeBasicAction final : public MapActionBase {
    void Effect() override {
        std::vector<int> basics;
        for (const CardRef& card : Deck())
            if (card && card->Level <= FirstLevel && (card->ID == BasicAttack || card->ID == BasicShield)) basics.push_back(card->UID);
        if (!basics.empty()) Cards().UpgradeCard(basics);
    }
};

}  // namespace

void RegisterCardActions(MapActionRegistry& registry) {
    registry.Add<GetCardAction>("GetCard");
    registry.Add<GetRandomCardAction>("GetRandomCard");
    registry.Add<PickCardAction>("PickCard");
    registry.Add<CurseAction>("Curse");
    registry.Add<DeleteAllCurseAction>("DeleteAllCurse");
    registry.Add<RandomUpgradeCardAction>("RandomUpgradeCard");
    registry.Add<UpgradeAllCardAction>("UpgradeAllCard");
    registry.Add<UpgradeBasicAction>("UpgradeBasic");
}

}  // namespace game
