/*
 * Gives the map actions one way to reach the hero, the deck, the run's random stream and the
 * equipment pools. The hero comes from a battle hook that may be unset, so each lookup tests the
 * hook before calling it. Equipment goes through two steps: DrawDropEquip picks an id from the
 * pools, and GiveEquip checks that id and adds it.
 */
#include "run/actions/ActionHelpers.h"

#include "battle/combatant/Charactor.h"
#include "battle/combatant/CharactorBag.h"
#include "battle/resolution/BattleHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "run/EquipModel.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/WinName.h"
#include "shell/core/Model.h"
#include "shell/windows/UIManager.h"

#include <string>

namespace game::actions {

namespace {
constexpr std::string_view GoldParticle = "GoldParticle.prefab";
constexpr std::string_view GoldSound = "Gold";
}  // namespace

Charactor* Hero() {
    const BattleHooks& hooks = BattleHooks::Instance();
    Charactor* hero = hooks.BattlePlayer ? hooks.BattlePlayer() : nullptr;
    // A hero without data counts as no hero, so whoever gets a pointer from here can use Data()
    // untested.
    if (!hero || !hero->Data()) {
        eng::Log::Error("a map action found no hero to act on");
        return nullptr;
    }
    return hero;
}

CharactorData* HeroData() {
    Charactor* hero = Hero();
    return hero ? hero->Data() : nullptr;
}

bool HeroWears(int equipId) {
    // Asks the hook directly instead of calling Hero(), which would log an error where a plain no
    // is enough.
    const BattleHooks& hooks = BattleHooks::Instance();
    Charactor* hero = hooks.BattlePlayer ? hooks.BattlePlayer() : nullptr;
    return hero && hero->Bag() && hero->Bag()->HasEquip(equipId);
}

eng::Random& RunRandom() { return eng::RandomStreams::Get(eng::RandomStream::Run); }

int Range(int min, int max) { return RunRandom().Range(min, max); }

const CardList& Deck() { return CardPickManager::Instance().PickCardList; }

void PlayGoldParticle() {
    const BattleHooks& hooks = BattleHooks::Instance();
    if (hooks.PlayParticle) hooks.PlayParticle(std::string(GoldParticle), std::string(GoldSound), {});
}

void OpenCardList(ECardCellShowType type) {
    // The mode is stored first, so it is already in place when the window opens.
    CardPickManager::Instance().SetCardCellShowType(type);
    UIManager::Instance().OpenPop(WinName::CardList);
}

bool GiveEquip(int equipId) {
    // DrawDropEquip returns 0 when nothing is left, so its result can be passed in as it is.
    if (equipId == 0) return false;
    if (!ConfigManager::Instance().Equip.Contains(equipId)) {
        eng::Log::Error("Equip.json: a map action grants equipment {}, which has no row", equipId);
        return false;
    }
    // One shared piece per id: wearing it twice would attach its one buff twice.
    if (HeroWears(equipId)) return false;
    Model::Instance().Equip().AddEquip(equipId);
    return true;
}

int DrawDropEquip() {
    EquipModel& equip = Model::Instance().Equip();
    // The first draw can land on a rarity whose pool is empty and return 0. The loop then takes
    // the lowest rarity that still has a piece.
    if (const int drawn = equip.GetRandomEquip(EquipModel::AnyDropRare); drawn != 0) return drawn;
    for (int rare = EquipModel::FirstDropRare; rare <= EquipModel::LastDropRare; ++rare) {
        auto pool = equip.DropEquipDict.find(rare);
        if (pool != equip.DropEquipDict.end() && !pool->second.empty()) return equip.GetRandomEquip(rare);
    }
    return 0;
}

bool DropEquipLeft() {
    const EquipModel& equip = Model::Instance().Equip();
    // Tests the same pools as the fallback in DrawDropEquip, but without drawing.
    for (int rare = EquipModel::FirstDropRare; rare <= EquipModel::LastDropRare; ++rare) {
        auto pool = equip.DropEquipDict.find(rare);
        if (pool != equip.DropEquipDict.end() && !pool->second.empty()) return true;
    }
    return false;
}

}  // namespace game::actions
