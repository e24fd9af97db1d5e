#include "BattleOverlayShots.h"
#include "BattleSignals.h"
#include "ShotSession.h"

#include "battle/combatant/Charactor.h"
#include "battle/combatant/CharactorData.h"
#include "battle/effects/EntityManager.h"
#include "engine/templates/Templates.h"
#include "shell/config/LanguageModel.h"
#include "shell/config/TextIds.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/OrderRecords.h"
#include "shell/windows/UIManager.h"

#include <cstdio>
#include <string>

namespace gallery {

namespace {

constexpr const char* StageName = "GalleryBattleStage";
/// A battle backdrop with the two combatants where the battle screen places them.
constexpr const char* StageXml = R"(
<Window script="GalleryBattleStage">
  <Image anchor="stretch" sprite="Backdrop/Map1"/>
  <Panel name="Hero" anchor="center" size="240 240" at="-260 600">
    <Image anchor="stretch" sprite="Charactor/Player1"/>
  </Panel>
  <Panel name="Enemy" anchor="center" size="240 240" at="260 600">
    <Image anchor="stretch" sprite="Charactor/Charactor1"/>
  </Panel>
</Window>)";
/// The picture's hero and enemy.
constexpr int HeroId = 1;
constexpr int EnemyId = 1;
/// A plain attack at level 1 and an upgraded skill, as the played card.
constexpr int AttackCard = 101;
constexpr int UpgradedCard = 203;

class GalleryBattleStage : public game::UIBoxBase {
public:
    static const eng::BindTable<GalleryBattleStage>& Bindings() {
        static const eng::BindTable<GalleryBattleStage> table;
        return table;
    }
};

/// Where a part of the stage stands in the world.
eng::Vec3 PlaceOf(ShotSession& shots, std::string_view part) {
    eng::Node* node = shots.Part(StageName, part);
    return node ? node->Position() : eng::Vec3{};
}

void WriteAll(ShotSession& shots) {
    using game::WinName;
    game::UIManager& windows = game::UIManager::Instance();
    if (!shots.Reach(WinName::Lobby)) return;
    windows.Close(WinName::Lobby);
    windows.Open(StageName);
    if (!shots.Reach(StageName)) return;
    for (std::string_view overlay : {WinName::AnimationText, WinName::BattleParticle, WinName::CardUse}) {
        windows.OpenPop(overlay);
        if (!shots.Reach(overlay)) return;
    }

    // A link's blow lands: the enemy loses its shield and then health, the hero gains shield and
    // energy, and the enemy's poison grows. Five texts in one frame; at 0.7 s three are up.
    game::Charactor hero, enemy;
    hero.Entity().SetPosition(PlaceOf(shots, "Hero"));
    enemy.Entity().SetPosition(PlaceOf(shots, "Enemy"));
    hero.Initialize(HeroId, game::ECharactorType::Player);
    enemy.Initialize(EnemyId, game::ECharactorType::Enemy);
    game::CharactorData& foe = *enemy.Data();
    game::CharactorData& self = *hero.Data();
    foe.SetMaxHp(48);
    foe.SetHp(41);
    foe.SetShield(6);
    shots.RunSeconds(2.5);
    foe.SetShield(0);
    foe.SetHp(29);
    self.SetShield(self.Shield() + 8);
    self.SetEnergy(self.Energy() + 1);
    enemy.PlayEffectText(game::EEffectTextType::Poison, game::LanguageModel::GetLanguage(game::EffectTextId::PoisonGain, 3));
    shots.RunSeconds(0.7);
    shots.Snap("UIAnimationText");
    shots.RunSeconds(2.5);

    // One icon effect of each kind, caught 0.3 s into it.
    const struct {
        const char* Picture;
        int Type;
        const char* Name;
        const char* Sound;
        const char* Over;
    } effects[] = {
        {"UIBattleParticle-Hit", 2, "Attacked", "", "Enemy"},
        {"UIBattleParticle-Rise", 3, "Shield", "Shield", "Hero"},
        {"UIBattleParticle-Pop", 4, "Strength", "", "Hero"},
    };
    for (const auto& effect : effects)
        SnapParticle(shots, effect.Picture, effect.Type, effect.Name, PlaceOf(shots, effect.Over), effect.Sound);

    // A card is played from the hand: its face 0.3 s into its entry.
    SnapCardUse(shots, "UICardUse", AttackCard, 1, 1);
    SnapCardUse(shots, "UICardUse-Upgraded", UpgradedCard, 2, 2);
}

}  // namespace

bool WriteBattleOverlays(const std::filesystem::path& folder, eng::SizeInt size) {
    ShotSession shots(folder, size);
    game::UIManager::RegisterWindow<GalleryBattleStage>(StageName);
    eng::Templates::Instance().AddText(StageName, StageXml);
    shots.StartGame();
    WriteAll(shots);
    return shots.Ok();
}

}  // namespace gallery
