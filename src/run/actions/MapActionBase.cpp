/*
 * Carries the shared life of a map action: bind to a table row, make the follow-up, answer whether
 * it can be taken, describe itself and run. Initialize must succeed first, since the other steps
 * read the row without testing it. A follow-up is an action of the same kind with a negative id,
 * and its parent may hand it a value that replaces its own parameters.
 */
#include "run/actions/MapActionBase.h"

#include "battle/combatant/Charactor.h"
#include "battle/combatant/CharactorData.h"
#include "buffs/BuffGroup.h"
#include "engine/core/Log.h"
#include "run/actions/ActionHelpers.h"
#include "run/actions/MapActionModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/Model.h"
#include "shell/core/Utility.h"
#include "shell/save/GameDataManager.h"

#include <algorithm>

namespace game {

bool MapActionBase::Initialize(int nID) {
    mID = nID;
    mRow = ConfigManager::Instance().MapAction.Find(nID);
    // Clears any earlier value, so SetValue has to come after Initialize. OnCollect keeps that
    // order, because CollectMapAction initializes the follow-up before returning it.
    mValue = 0;
    if (!mRow) eng::Log::Error("MapAction.json: no action {}", nID);
    return mRow != nullptr;
}

void MapActionBase::OnCollect() {
    MapActionModel& model = Model::Instance().MapAction();
    if (mRow->Negative < 0) {
        // A fixed follow-up that is already set is kept; the random branch below replaces whatever
        // is there.
        if (mNegativeAction) return;
        mNegativeAction = model.CollectMapAction(mRow->Negative);
        if (mNegativeAction) mNegativeAction->SetValue(mRow->NegativeValue);
    } else if (mRow->Negative == RandomNegative) {
        // The upper bound is excluded, so the draw gives an id from -7 to -2.
        mNegativeAction = model.CollectMapAction(actions::Range(FirstRandomNegative, RandomNegativeEnd));
    }
}

int MapActionBase::GetValue(int nIndex) const {
    // A value of 0 means none was given. With 50 from the parent, GetValue(0) and GetValue(1) both
    // return 50; with 0, each reads its own parameter.
    if (IsFollowUp() && mValue != 0) return mValue;
    if (nIndex < 0 || nIndex >= int(mRow->Params.size())) {
        eng::Log::Error("MapAction.json: action {} ({}) has no parameter {}", mID, mRow->ClassName, nIndex);
        return 0;
    }
    return mRow->Params[size_t(nIndex)];
}

bool MapActionBase::MatchCondition() const {
    const int value = mRow->ConditionValue;
    const CardList& deck = actions::Deck();
    // Empty card references in the deck are skipped, so the tests can use the card directly.
    auto anyCard = [&](auto test) {
        return std::any_of(deck.begin(), deck.end(), [&](const CardRef& card) { return card && test(*card); });
    };
    switch (mRow->Condition) {
        case GoldAtLeast: {
            const CharactorData* hero = actions::HeroData();
            return hero && hero->Gold() >= value;
        }
        case HoldsBuff: {
            const Charactor* hero = actions::Hero();
            return hero && hero->Buff() && hero->Buff()->FindBuff(value) != nullptr;
        }
        case HpAtLeast: {
            const CharactorData* hero = actions::HeroData();
            return hero && hero->Hp() >= value;
        }
        case DeckEmptyOrRareAtLeast:
            return deck.empty() || anyCard([&](const CardData& card) {
                       const CardConfig* row = ConfigManager::Instance().Card.Find(card.ID);
                       return row && row->Rare >= value;
                   });
        case DeckEmptyOrFirstLevelCard: return deck.empty() || anyCard([](const CardData& card) { return card.Level == 1; });
        case DeckNotEmpty: return !deck.empty();
        case NoneUnlockedOrEquipUnlocked: {
            const GameData* record = GameDataManager::Instance().Record("MapActionBase.MatchCondition");
            if (!record) return false;
            const IntList& unlocked = record->unlockEquipList;
            // An empty unlock list satisfies the condition whatever equipment the row names.
            return unlocked.empty() || std::find(unlocked.begin(), unlocked.end(), value) != unlocked.end();
        }
        case EquipNotWorn: return !actions::HeroWears(value);
        // Any other number, 0 included, sets no condition. The table check relies on this when it
        // looks for options that can be taken at any time.
        default: return true;
    }
}

std::string MapActionBase::DescWith(std::initializer_list<int> values) const {
    return Utility::ValueStringFormat(mRow->Desc(), values);
}

std::string MapActionBase::GetDesc() const {
    if (!IsFollowUp()) {
        std::string text = mRow->Desc();
        // A fixed follow-up is the option's own business; only a drawn drawback is told.
        if (mRow->Negative == RandomNegative && mNegativeAction) text += mNegativeAction->GetDesc();
        return text;
    }
    if (mValue != 0) return DescWith({mValue});
    return Utility::ValueStringFormat(mRow->Desc(), mRow->Params);
}

void MapActionBase::Excute() {
    Effect();
    // The follow-up's own Excute runs its follow-up in turn, so a chain takes effect from parent
    // to child.
    if (mNegativeAction) mNegativeAction->Excute();
}

}  // namespace game
