/*
 * Resolves the texts and background names that the rows do not store. A name or description is
 * looked up in LanguageModel under the row's ID plus an offset for that kind of text, so a row's
 * ID also fixes where its texts must be in the language table. The lookup happens on each call and
 * nothing is cached in the row.
 */
#include "shell/config/ConfigRows.h"

#include "shell/config/LanguageModel.h"
#include "shell/config/TextIds.h"

namespace game {

std::string EquipConfig::Name() const { return LanguageModel::GetLanguage(ID + TextOffset::EquipName); }

std::string BuffConfig::Name() const { return LanguageModel::GetLanguage(ID + TextOffset::BuffName); }
std::string BuffConfig::Desc() const { return LanguageModel::GetLanguage(ID + TextOffset::BuffDesc); }

std::string CharactorConfig::Name() const { return LanguageModel::GetLanguage(ID + TextOffset::CharactorName); }
std::string CharactorConfig::Desc() const { return LanguageModel::GetLanguage(ID + TextOffset::CharactorDesc); }

std::string EnemyConfig::Name() const { return LanguageModel::GetLanguage(ID + TextOffset::EnemyName); }
std::string EnemyConfig::Desc() const { return LanguageModel::GetLanguage(ID + TextOffset::EnemyDesc); }

// CardType() is an unchecked cast of CardTypeInt, so the default branch takes curses and any
// number outside the three named types.
std::string CardConfig::CardBg() const {
    switch (CardType()) {
        case ECardType::Attack: return "CardAttack";
        case ECardType::Skill: return "CardSkill";
        case ECardType::Ability: return "CardAbility";
        default: return "CardCurse";
    }
}

// The label depends on the type alone, so it uses fixed text ids and not the card's ID; unknown
// types read as curses, matching CardBg.
std::string CardConfig::TypeName() const {
    switch (CardType()) {
        case ECardType::Attack: return LanguageModel::GetLanguage(CardTypeTextId::Attack);
        case ECardType::Skill: return LanguageModel::GetLanguage(CardTypeTextId::Skill);
        case ECardType::Ability: return LanguageModel::GetLanguage(CardTypeTextId::Ability);
        default: return LanguageModel::GetLanguage(CardTypeTextId::Curse);
    }
}

std::string CardConfig::Name() const { return LanguageModel::GetLanguage(ID + TextOffset::CardName); }
std::string CardConfig::Desc() const { return LanguageModel::GetLanguage(ID + TextOffset::CardDesc); }

std::string MapEventConfig::Name() const { return LanguageModel::GetLanguage(ID + TextOffset::MapEventName); }
std::string MapEventConfig::Desc() const { return LanguageModel::GetLanguage(ID + TextOffset::MapEventDesc); }

// Follow-up actions have negative IDs, so their texts lie below the offset: ID -7 reads the text
// at MapActionDesc - 7.
std::string MapActionConfig::Desc() const { return LanguageModel::GetLanguage(ID + TextOffset::MapActionDesc); }
std::string MapActionConfig::ResultDesc() const { return LanguageModel::GetLanguage(ID + TextOffset::MapActionResult); }

std::string AchievementConfig::Name() const { return LanguageModel::GetLanguage(ID + TextOffset::AchievementName); }
std::string AchievementConfig::Desc() const { return LanguageModel::GetLanguage(ID + TextOffset::AchievementDesc); }

}  // namespace game
