#include "shell/flow/GameScene.h"

#include "battle/BattleGame.h"
#include "battle/board/LinkGame.h"
#include "battle/effects/EntityManager.h"
#include "engine/widgets/UICanvas.h"
#include "run/RuleModels.h"
#include "shell/flow/GameEntry.h"
#include "shell/flow/SafeArea.h"
#include "shell/services/AdsManager.h"
#include "shell/services/GiftCodeManager.h"

namespace game {

GameEntry& BuildGameScene() {
    RegisterRuleModels();
    eng::UICanvas& canvas = eng::UICanvas::Install();
    SafeArea& safeArea = canvas.SafeArea().AddComponent<SafeArea>();

    // Adding a component to an active node wakes it: every scene singleton has registered itself
    // before the start hooks below run.
    eng::Scene& scene = eng::Scene::Instance();
    GameEntry& entry = scene.CreateRoot("GameEntry").AddComponent<GameEntry>();
    scene.CreateRoot("EntityManager").AddComponent<EntityManager>();
    // The roots draw in their order: the battle's backdrop and portraits, then the board over it.
    scene.CreateRoot("BattleGame").AddComponent<BattleGame>();
    LinkGame::Create(scene.Root());
    scene.CreateRoot("GiftCodeManager").AddComponent<GiftCodeManager>();
    scene.CreateRoot("AdsManager").AddComponent<AdsManager>();

    entry.Start();
    safeArea.Start();
    return entry;
}

}  // namespace game
