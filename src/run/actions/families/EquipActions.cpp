#include "battle/combatant/Charactor.h"
#include "battle/combatant/CharactorBag.h"
#include "battle/combatant/CharactorData.h"
#include "run/EquipModel.h"
#include "run/actions/ActionHelpers.h"
#include "run/actions/MapActionBase.h"
#include "run/actions/families/Families.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/Model.h"
#include "shell/core/Utility.h"

namespace game {

namespace {

using namespace actions;

/// The masks a half-face grants one of (the upper one excluded).
constexpr int FirstHalfFace = 104;
constexpr int HalfFaceEnd = 109;

/// Gives the piece named, unless the hero already wears it.
class GetEquipAction final : public MapActionBase {
    void Effect() override { GiveEquip(GetValue(0)); }
};

/// Gives a random piece of a rarity's drop pool. It may be taken only while the pool has one, so
/// that nothing paid for it (diamonds at the run's start, a follow-up's price) buys nothing.
class GetRandomEquipAction final : public MapActionBase {
public:
    bool MatchCondition() const override { return MapActionBase::MatchCondition() && PoolLeft(GetValue(0)); }

private:
    static bool PoolLeft(int rare) {
        if (rare == EquipModel::AnyDropRare) return DropEquipLeft();
        const EquipModel& equip = Model::Instance().Equip();
        auto pool = equip.DropEquipDict.find(rare);
        return pool != equip.DropEquipDict.end() && !pool->second.empty();
    }
    void Effect() override {
        const int rare = GetValue(0);
        GiveEquip(rare == EquipModel::AnyDropRare ? DrawDropEquip() : Model::Instance().Equip().GetRandomEquip(rare));
    }
};

/// With a chance in a hundred, gives a random piece of common to rare.
class ProbilityGetEquipAction final : public MapActionBase {
    void Effect() override {
        if (Range(0, 100) < GetValue(0)) GiveEquip(DrawDropEquip());
    }
};

/// Gives one of the masks the hero does not wear yet; nothing when it wears them all.
class HalfFaceAction final : public MapActionBase {
    void Effect() override {
        std::vector<int> masks;
        for (int id = FirstHalfFace; id < HalfFaceEnd; ++id)
            if (ConfigManager::Instance().Equip.Contains(id) && !HeroWears(id)) masks.push_back(id);
        if (!masks.empty()) GiveEquip(masks[size_t(Range(0, int(masks.size())))]);
    }
};

/// Takes a piece off the hero; the drop pools stay as they are.
class LoseEquipAction final : public MapActionBase {
    void Effect() override {
        if (Charactor* hero = Hero(); hero && hero->Bag()) hero->Bag()->UnloadEquip(GetValue(0));
    }
};

/// Trades a random card of the deck, chosen when the option is shown, for a random piece of
/// common to rare. It has no follow-up.
class RandomCardEquipAction final : public MapActionBase {
public:
    void OnCollect() override {
        mDeleteCard = nullptr;
        CardList deck = Deck();
        Utility::Shuffle(deck, RunRandom());
        if (!deck.empty()) mDeleteCard = deck.front();
    }
    /// The row's condition, a card to give and a piece to get.
    bool MatchCondition() const override { return MapActionBase::MatchCondition() && mDeleteCard && DropEquipLeft(); }

private:
    void Effect() override {
        if (!mDeleteCard) return;
        // The piece is drawn first, so that nothing is taken for an empty draw.
        const int equipId = DrawDropEquip();
        if (equipId == 0) return;
        CardPickManager::Instance().DeletePickCard(mDeleteCard);
        GiveEquip(equipId);
    }

    CardRef mDeleteCard;
};

/// Sells a random piece of common to rare for a price fixed when the option is shown: the least
/// price, or a random price from it up to below the hero's gold. It has no follow-up.
class RandomGoldEquipAction final : public MapActionBase {
public:
    void OnCollect() override {
        const int least = GetValue(0);
        const int gold = Gold();
        SetValue(least >= gold ? least : Range(least, gold));
    }
    /// The hero can pay the least price and a piece is left; the row's condition is not read.
    bool MatchCondition() const override { return Gold() >= GetValue(0) && DropEquipLeft(); }
    std::string GetDesc() const override { return DescWith({Value()}); }

private:
    static int Gold() {
        const CharactorData* hero = HeroData();
        return hero ? hero->Gold() : 0;
    }
    void Effect() override {
        CharactorData* hero = HeroData();
        if (!hero) return;
        // The piece is drawn first, so that nothing is paid for an empty draw.
        const int equipId = DrawDropEquip();
        if (equipId == 0) return;
        hero->SetGold(hero->Gold() - Value());
        GiveEquip(equipId);
    }
};

}  // namespace

void RegisterEquipActions(MapActionRegistry& registry) {
    registry.Add<GetEquipAction>("GetEquip");
    registry.Add<GetRandomEquipAction>("GetRandomEquip");
    registry.Add<ProbilityGetEquipAction>("ProbilityGetEquip");
    registry.Add<HalfFaceAction>("HalfFace");
    registry.Add<LoseEquipAction>("LoseEquip");
    registry.Add<RandomCardEquipAction>("RandomCardEquip");
    registry.Add<RandomGoldEquipAction>("RandomGoldEquip");
}

}  // namespace game
