/*
 * Gives compile-time names to the keys under which EventManager files its handler lists. A sender
 * and a listener meet only when the two texts are equal character for character. A dispatch under
 * a text that nobody has bound logs nothing: Find returns null and the dispatch ends. Two
 * constants with the same text would share one handler list.
 */
#pragma once
// The names of the event bus's events. Senders and listeners use these constants, never the text;
// a constant may differ from its text (OnPickCard is sent as "OnPickCardChange").

#include <string_view>

namespace game {

// Holds static constants alone, so no instance is needed. The values view string literals, which
// last as long as the program, so a view may be kept without copying. A new event needs just a new
// constant, since the bus makes its list at the first Bind.
struct EventName {
    static constexpr std::string_view AttrChange = "AttrChange";
    static constexpr std::string_view BuffChange = "BuffChange";
    static constexpr std::string_view EffectText = "EffectText";
    static constexpr std::string_view UnloadEquip = "UnloadEquip";
    static constexpr std::string_view LinkEnergyChange = "LinkEnergyChange";
    static constexpr std::string_view OnDie = "OnDie";
    static constexpr std::string_view OnPoisonKill = "OnPoisonKill";
    static constexpr std::string_view OnGridPollute = "OnGridPollute";
    static constexpr std::string_view OnHurt = "OnHurt";
    static constexpr std::string_view OnIntentChange = "OnIntentChange";
    static constexpr std::string_view OnEndTurnStateChange = "OnEndTurnStateChange";
    static constexpr std::string_view OnTargetComplete = "OnTargetComplete";
    static constexpr std::string_view OnAddEquip = "OnAddEquip";
    static constexpr std::string_view OnDeleteEquip = "OnDeleteEquip";
    static constexpr std::string_view OnPrepareCardChange = "OnPrepareCardChange";
    static constexpr std::string_view OnDropCardChange = "OnDropCardChange";
    static constexpr std::string_view OnDestroyCardChange = "OnDestroyCardChange";
    static constexpr std::string_view OnChooseCardChange = "OnChooseCardChange";
    // The bus knows this event as "OnPickCardChange"; a handler bound with the literal
    // "OnPickCard" would sit in a separate list that a dispatch through this constant does not
    // reach.
    static constexpr std::string_view OnPickCard = "OnPickCardChange";
    static constexpr std::string_view OnUpgradeCard = "OnUpgradeCard";
    static constexpr std::string_view OnDeleteCard = "OnDeleteCard";
    static constexpr std::string_view OnExcuteCard = "OnExcuteCard";
    static constexpr std::string_view OnCardDestroy = "OnCardDestroy";
    static constexpr std::string_view OnWinOpen = "OnWinOpen";
    static constexpr std::string_view OnWinClose = "OnWinClose";
    static constexpr std::string_view OnMapActionEnd = "OnMapActionEnd";
    static constexpr std::string_view OnCardForgeEnd = "OnCardForgeEnd";
    static constexpr std::string_view OnStairChange = "OnStairChange";
    static constexpr std::string_view OnMapChange = "OnMapChange";
    // Carries a ParticleOrder that is reused after the dispatch, so a listener must copy whatever
    // it needs later before it returns.
    static constexpr std::string_view PlayBattleParticle = "PlayBattleParticle";
    static constexpr std::string_view OnShuffle = "OnShuffle";
    static constexpr std::string_view OnPickPointChange = "OnPickPointChange";
    static constexpr std::string_view OnDestroyCountChange = "OnDestroyCountChange";
    static constexpr std::string_view OnCardCostNotEnough = "OnCardCostNotEnough";
    // The bus adds no prefix: this text has no "On", unlike OnCardCostNotEnough, and must be
    // matched as it stands.
    static constexpr std::string_view LinkEnergyNotEnough = "LinkEnergyNotEnough";
    static constexpr std::string_view OnAntiAddictionSuccess = "OnAntiAddictionSuccess";
    static constexpr std::string_view OnLoginFail = "OnLoginFail";
    static constexpr std::string_view OnRewardAdsStateChange = "OnRewardAdsStateChange";
    static constexpr std::string_view OnEditEnemyChange = "OnEditEnemyChange";
    static constexpr std::string_view OnEditEquipChange = "OnEditEquipChange";
};

}  // namespace game
