/*
 * Runs a single card from its table row: it reads values scaled by level, builds the description,
 * and carries a play or a drop through to its end. A play goes from Excute to ExcuteBegin, which
 * resolves an opening battle record, awaits ExcuteAsync and then awaits ExcuteEnd, unless the end
 * was handed over. A drop goes through DropRoad instead and resolves no closing record. Both
 * report to the battle through EndOfCard, even after a logged effect failure.
 */
#include "cards/CardBase.h"

#include "battle/BattleGame.h"
#include "battle/deck/CardPickManager.h"
#include "battle/resolution/DamageInfo.h"
#include "battle/resolution/DamageSystem.h"
#include "cards/CardModel.h"
#include "engine/core/Log.h"
#include "engine/tasks/Scope.h"
#include "engine/tasks/Wait.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/LanguageModel.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/core/Utility.h"

#include <exception>

namespace game {

namespace {

// The error must not be null, since rethrowing a null exception_ptr is undefined; both callers
// test it first.
std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return thrown.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

void CardBase::Initialize(int id, int uid, int level) {
    mID = id;
    mUID = uid;
    mLevel = level;
    // An unknown id leaves mConfig null, and the methods that read the row check for that before
    // using it.
    mConfig = ConfigManager::Instance().Card.Find(id);
    if (!mConfig) eng::Log::Error("card {}: no row in the card table", id);
}

int CardBase::GetValue(int index) const {
    if (!mConfig) return 0;
    const std::vector<int>& values = mConfig->Value;
    // The negative test comes first because a negative index cast to size_t would become a huge
    // number.
    if (index < 0 || size_t(index) >= values.size()) {
        eng::Log::Error("card {} ({}): no value {}, the row has {}", mID, mConfig->ClassName, index, values.size());
        return 0;
    }
    const std::vector<int>& upgrades = mConfig->UpgradeValue;
    if (size_t(index) >= upgrades.size()) {
        eng::Log::Error("card {} ({}): no upgrade value {}, the row has {}", mID, mConfig->ClassName, index,
                        upgrades.size());
        return values[size_t(index)];
    }
    // Level 1 is the plain row value: with value 6 and upgrade 3, level 3 gives 6 + 3 * 2 = 12.
    return values[size_t(index)] + upgrades[size_t(index)] * (mLevel - 1);
}

std::vector<int> CardBase::Values() const {
    std::vector<int> values;
    if (!mConfig) return values;
    for (size_t i = 0; i < mConfig->Value.size(); ++i) values.push_back(GetValue(int(i)));
    return values;
}

bool CardBase::ExhaustsOnPlay() const {
    if (!mConfig) return false;
    return mConfig->Once == CardOnce::Exhaust || (mConfig->Once == CardOnce::ExhaustAtFirstLevel && mLevel == 1);
}

bool CardBase::IsAbility() const { return mConfig && mConfig->CardType() == ECardType::Ability; }

int CardBase::ArgOrValue(const CardArgs& datas, int index) const {
    if (!datas.empty()) {
        const std::any& first = datas.front();
        // The cast matches int exactly, so a long or an unsigned argument also falls through to
        // the table value.
        if (const int* amount = std::any_cast<int>(&first)) return *amount;
        eng::Log::Error("card {}: the play's argument is not an integer, value {} used instead", mID, index);
    }
    return GetValue(index);
}

void CardBase::Excute(const CardArgs&) {
    if (ExhaustsOnPlay()) {
        const CardData copy = Model::Instance().Card().CollectCardData(mID, mLevel);
        CardList burnt{std::make_shared<CardData>(copy)};
        EventManager::Instance().Dispatch(EventName::OnCardDestroy, burnt, !IsAbility());
    }
    EventManager::Instance().Dispatch(EventName::OnExcuteCard, mID, mUID, mLevel);
    // The play never receives what its caller passed.
    StartCardTask(ExcuteBegin(CardArgs{}), "card play");
}

eng::Task<> CardBase::ExcuteBegin(CardArgs) {
    // Cleared on each play, so a hand-over from an earlier play cannot keep this one from ending.
    mHandedOver = false;
    std::exception_ptr failure;
    try {
        DamageInfo& begin = CardModel::CollectBattleRecord(EBuffTriggerType::OnCardExcute);
        co_await begin.ResolveDamage();
        CardArgs none;
        co_await ExcuteAsync(std::move(none));
    } catch (...) {
        // C++ forbids co_await inside a catch handler, so the error is kept here and the closing
        // steps run after the block. A failing opening record lands here too and skips the effect.
        failure = std::current_exception();
    }
    if (failure)
        eng::Log::Error("card {} ({}): the play failed: {}", mID, mConfig ? mConfig->ClassName : std::string(), ErrorText(failure));
    // The play ends however its effect went, unless a window has taken the end over; a failed
    // effect leaves no window to end it.
    if (failure || !mHandedOver) co_await ExcuteEnd();
}

eng::Task<> CardBase::ExcuteAsync(CardArgs) { co_return; }

eng::Task<> CardBase::ExcuteEnd() {
    try {
        DamageInfo& end = CardModel::CollectBattleRecord(EBuffTriggerType::OnCardExcuteEnd);
        co_await end.ResolveDamage();
    } catch (const std::exception& error) {
        eng::Log::Error("card {}: the record ending the play failed: {}", mID, error.what());
    }
    EndOfCard();
}

void CardBase::OnDrop() { StartCardTask(DropRoad(), "card drop"); }

eng::Task<> CardBase::DropRoad() {
    std::exception_ptr failure;
    try {
        co_await OnDropAsync();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        eng::Log::Error("card {} ({}): the drop effect failed: {}", mID, mConfig ? mConfig->ClassName : std::string(), ErrorText(failure));
    co_await eng::EndOfFrame();
    EndOfCard();
}

eng::Task<> CardBase::OnDropAsync() { co_return; }

std::string CardBase::GetDesc(ECardDescType descType) {
    if (!mConfig) return {};
    std::vector<int> values = Values();
    // Only value 0 of an attack card is previewed, and only in the battle description; the list is
    // a copy, so the table row keeps its numbers.
    if (descType == ECardDescType::Battle && mConfig->CardType() == ECardType::Attack && !values.empty())
        values[0] = PreviewDamage(values[0]);
    std::string text = Utility::ValueStringFormat(mConfig->Desc(), values);
    if (ShowsExhaustNote()) text += LanguageModel::GetLanguage(ExhaustText);
    return text;
}

// Differs from ExhaustsOnPlay in one case: an ability with Exhaust is exhausted when played, yet
// shows no note.
bool CardBase::ShowsExhaustNote() const {
    if (!mConfig) return false;
    return (mConfig->Once == CardOnce::ExhaustAtFirstLevel && mLevel == 1) ||
           (mConfig->Once == CardOnce::Exhaust && !IsAbility());
}

// Runs the amount through the pre-damage step alone, without ResolveDamage. The result is read
// before Release, after which the record must not be used.
int CardBase::PreviewDamage(int amount) const {
    DamageInfo& preview = Model::Instance().Card().CollectCardDamageInfo();
    preview.OriginalDamage = amount;
    preview.EndDamage = amount;
    preview.ResolvePreDamage();
    const int shown = preview.EndDamage;
    preview.Release();
    return shown;
}

int CardBase::PreviewShield(int amount) const {
    DamageInfo& preview = Model::Instance().Card().CollectCardDamageInfo();
    preview.Shield = amount;
    preview.ResolvePreDamage();
    const int shown = preview.Shield;
    preview.Release();
    return shown;
}

void CardBase::EndOfCard() {
    if (BattleGame* battle = BattleGame::Instance()) battle->OnCardExcuteEnd();
}

// Outside a battle there is no BattleGame to start the task, so the engine spawns it directly.
void CardBase::StartCardTask(eng::Task<> task, std::string what) {
    if (BattleGame* battle = BattleGame::Instance()) battle->StartTask(std::move(task), std::move(what));
    else eng::Spawn(std::move(task), std::move(what));
}

}  // namespace game
