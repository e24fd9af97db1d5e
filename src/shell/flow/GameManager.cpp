#include "shell/flow/GameManager.h"

#include "battle/BattleGame.h"
#include "battle/combatant/CharactorBag.h"
#include "battle/deck/CardPickManager.h"
#include "buffs/BuffGroup.h"
#include "cards/CardModel.h"
#include "engine/core/Log.h"
#include "run/EquipModel.h"
#include "run/MapEventManager.h"
#include "run/PlayerModel.h"
#include "run/map/MapModel.h"
#include "shell/config/WinName.h"
#include "shell/core/Model.h"
#include "shell/save/GameDataManager.h"
#include "shell/windows/UIManager.h"

namespace game {
namespace {

/// The HUD, the equipment strip and the card-destruction overlay that every run screen has.
void OpenRunOverlays() {
    UIManager& windows = UIManager::Instance();
    windows.OpenPop(WinName::Hud);
    windows.OpenPop(WinName::Equip);
    windows.OpenPop(WinName::CardDestroy);
}

BattleGame* Battle() {
    BattleGame* battle = BattleGame::Instance();
    if (!battle) eng::Log::Error("game flow: the scene has no BattleGame");
    return battle;
}

}  // namespace

void GameManager::NewGame() {
    MapEventManager::Instance().SetGameState(EGameState::Start);
    OpenRunOverlays();
    UIManager::Instance().Open(WinName::MapStart);
}

void GameManager::ContinueGame() {
    Model& models = Model::Instance();
    CardPickManager::Instance().LoadPickCard();
    CardPickManager::Instance().LoadRewardCard();
    models.Card().LoadCardData();
    models.Equip().LoadEquipData();
    models.Map().LoadMap();
    models.Player().LoadData();
    const EGameState state = MapEventManager::Instance().GameState();
    if (BattleGame* battle = Battle()) battle->LoadPlayer();
    CardPickManager::Instance().ResetCardGroup();

    // One template loads at a time and the rest wait in order, so the state's screen is made
    // before the overlays opened after it.
    UIManager& windows = UIManager::Instance();
    switch (state) {
        case EGameState::None:
        case EGameState::Map: windows.Open(WinName::Map); break;
        case EGameState::Start:
        case EGameState::StartLeave: windows.Open(WinName::MapStart); break;
        case EGameState::Battle:
            if (BattleGame* battle = Battle()) battle->LoadBattle();
            break;
        case EGameState::Reward: windows.OpenPop(WinName::BattleWin); break;
        case EGameState::Shop: windows.Open(WinName::MapShop); break;
        case EGameState::Event: windows.Open(WinName::MapEvent); break;
        case EGameState::Spring: windows.Open(WinName::MapSpring); break;
        case EGameState::Box: windows.Open(WinName::MapBox); break;
        case EGameState::Finish:
        default: break;
    }
    OpenRunOverlays();
}

void GameManager::ExitGame() {
    Model& models = Model::Instance();
    if (const GameData* record = GameDataManager::Instance().Record("GameManager.ExitGame"))
        models.Card().ShopDeleteCost = record->shopDeleteCost;
    models.Player().ResetData();
    if (BattleGame* battle = Battle()) {
        if (CharactorBag* bag = battle->Player.Bag()) bag->Clear();
        if (BuffGroup* buffs = battle->Player.Buff()) buffs->ClearAllBuff();
    }
    // A battle is always torn down, also while a link, a card or an enemy step resolves: its
    // tasks end first, so nothing of it goes on under the lobby.
    if (models.Player().GameMode != EGameMode::Normal || MapEventManager::Instance().GameState() == EGameState::Battle)
        if (BattleGame* battle = Battle()) battle->ExitBattle();
    UIManager::Instance().CloseAll();
    UIManager::Instance().Open(WinName::Lobby);
}

}  // namespace game
