#include "BattleOverlayShots.h"
#include "CanvasPicture.h"

#include "battle/combatant/Charactor.h"
#include "battle/combatant/CharactorData.h"
#include "battle/effects/EntityManager.h"
#include "engine/assets/AtlasLibrary.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SdlRenderer.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/UICanvas.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/OrderRecords.h"
#include "shell/flow/GameScene.h"
#include "shell/windows/UIManager.h"
#include "ui/GameWindows.h"

#include <cstdio>
#include <string>

namespace gallery {

namespace {

constexpr int SettleFrames = 3;
constexpr int ReachFrames = 180;
constexpr int FramesPerSecond = 60;
constexpr const char* StageName = "GalleryBattleStage";
/// A battle backdrop with the two combatants where the battle screen places them.
constexpr const char* StageXml = R"(
<Window script="GalleryBattleStage">
  <Image anchor="stretch" sprite="Backdrop/Map1"/>
  <Panel name="Hero" anchor="center" size="340 340" at="-290 520">
    <Image anchor="stretch" sprite="Charactor/Player1"/>
  </Panel>
  <Panel name="Enemy" anchor="center" size="340 340" at="290 520">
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

class OverlayShots {
public:
    explicit OverlayShots(const std::filesystem::path& folder, eng::Engine& engine) : mFolder(folder), mEngine(engine) {}

    bool Ok() const { return mOk; }

    bool Reach(std::string_view name) {
        auto shown = [&] {
            game::UIBoxBase* window = game::UIManager::Instance().FindWindow(name);
            return window && window->GetNode().ActiveInHierarchy() && !game::UIManager::Instance().IsOpening();
        };
        if (mEngine.RunUntil(shown, ReachFrames)) {
            mEngine.RunFrames(SettleFrames);
            return true;
        }
        eng::Log::Error("gallery: window {} was not reached", name);
        return mOk = false;
    }

    eng::Vec3 PlaceOf(std::string_view part) {
        game::UIBoxBase* stage = game::UIManager::Instance().FindWindow(StageName);
        eng::Node* node = stage ? stage->GetNode().Find(part) : nullptr;
        if (!node) {
            eng::Log::Error("gallery: the stage has no {}", part);
            mOk = false;
            return {};
        }
        return node->Position();
    }

    /// Runs `seconds` of game time from the frame the sequence began.
    void RunSeconds(double seconds) { mEngine.RunFrames(int(seconds * FramesPerSecond + 0.5)); }

    void Snap(const std::string& name) {
        if (!WriteCanvasPicture(mFolder, name)) mOk = false;
    }

private:
    std::filesystem::path mFolder;
    eng::Engine& mEngine;
    bool mOk = true;
};

void SendParticle(int type, const std::string& name, const std::string& sound, eng::Vec3 at) {
    game::ParticleOrder order;
    order.ParticleType = type;
    order.Name = name;
    order.Sound = sound;
    order.Pos = {at.x, at.y + game::EntityManager::ParticleLift, at.z};
    const game::ParticleOrder* shown = &order;
    game::EventManager::Instance().Dispatch(game::EventName::PlayBattleParticle, shown);
}

void WriteAll(OverlayShots& shots) {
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
    hero.Entity().SetPosition(shots.PlaceOf("Hero"));
    enemy.Entity().SetPosition(shots.PlaceOf("Enemy"));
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
    enemy.PlayEffectText(game::EEffectTextType::Poison, "中毒+3");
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
    for (const auto& effect : effects) {
        SendParticle(effect.Type, effect.Name, effect.Sound, shots.PlaceOf(effect.Over));
        shots.RunSeconds(0.3);
        shots.Snap(effect.Picture);
        shots.RunSeconds(2.2);
    }

    // A card is played from the hand: its face 0.3 s into its entry.
    game::EventManager::Instance().Dispatch(game::EventName::OnExcuteCard, AttackCard, 1, 1);
    shots.RunSeconds(0.3);
    shots.Snap("UICardUse");
    shots.RunSeconds(2);
    game::EventManager::Instance().Dispatch(game::EventName::OnExcuteCard, UpgradedCard, 2, 2);
    shots.RunSeconds(0.3);
    shots.Snap("UICardUse-Upgraded");
    shots.RunSeconds(2);
}

}  // namespace

bool WriteBattleOverlays(const std::filesystem::path& folder, eng::SizeInt size) {
    auto hostOwner = std::make_unique<eng::HeadlessHost>(std::filesystem::path{}, size);
    eng::Engine& engine = eng::Engine::Boot(std::move(hostOwner), 1);
    eng::UICanvas::Install(eng::SdlRenderer::Offscreen({size.w, size.h}));
    eng::AtlasLibrary::Instance().LoadNow("Common");
    game::RegisterGameWindows();
    game::UIManager::RegisterWindow<GalleryBattleStage>(StageName);
    eng::Templates::Instance().AddText(StageName, StageXml);
    game::BuildGameScene();
    OverlayShots shots(folder, engine);
    WriteAll(shots);
    const bool ok = shots.Ok();
    eng::Engine::Shutdown();
    return ok;
}

}  // namespace gallery
