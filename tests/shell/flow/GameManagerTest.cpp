/*
 * Drives ContinueGame, NewGame and ExitGame and reads the outcome from the recorded window events,
 * the UI layers and the models. Windows may still be opening when these calls return, so Settle
 * runs frames before anything is compared. The order of the events matters as much as their
 * content: continuing opens the state's screen before the overlays, a new game opens it after
 * them.
 */
#include "battle/BattleGame.h"
#include "cards/CardModel.h"
#include "engine/host/Engine.h"
#include "run/MapEventManager.h"
#include "run/PlayerModel.h"
#include "run/RuleModels.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/Model.h"
#include "shell/flow/FlowFixture.h"
#include "shell/flow/GameManager.h"
#include "shell/save/GameDataManager.h"
#include "shell/save/SaveFile.h"

namespace game::testing {
namespace {

using Lines = std::vector<std::string>;

class GameManagerTest : public FlowTest {
protected:
    // The base fixture comes first because it registers the windows and serves the tables and
    // templates the rest relies on. LoadData runs here with whatever the storage holds, so a test
    // that writes its own save has to load again.
    void SetUp() override {
        FlowTest::SetUp();
        GameDataManager::Instance().LoadData();
        RegisterRuleModels();
        eng::Scene::Instance().CreateRoot("BattleGame").AddComponent<BattleGame>();
        UIManager::Instance().Initialize();
    }
    // Waits at most 60 frames for the pending windows, then runs one more so that work left for
    // the next frame is done too.
    void Settle() {
        engine->RunUntil([] { return !UIManager::Instance().IsOpening(); }, 60);
        engine->Step();
    }
    // The window must exist, as the result of FindWindow is used without a null check.
    eng::Node* LayerOf(std::string_view name) { return UIManager::Instance().FindWindow(name)->GetNode().Parent(); }
};

TEST_F(GameManagerTest, ContinueOpensTheSavedStatesScreenBeforeTheRunOverlays) {
    struct Case {
        int State;
        std::string_view Screen;  // empty: none
    };
    // States 10 and 42 have no screen of their own; the three overlays must open all the same.
    const Case cases[] = {
        {0, WinName::Map},         {1, WinName::MapStart},  {2, WinName::MapStart}, {3, WinName::Map},
        {4, WinName::Game},        {5, WinName::BattleWin}, {6, WinName::MapShop},  {7, WinName::MapEvent},
        {8, WinName::MapSpring},   {9, WinName::MapBox},    {10, {}},               {42, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.State);
        // Each state gets a fresh engine and an empty event list. The first TearDown ends the
        // framework's own SetUp, and the last SetUp is ended by the framework's TearDown, so the
        // calls stay paired.
        TearDown();
        SetUp();
        const bool battle = EGameState(test.State) == EGameState::Battle;
        if (battle) {
            // The saved battle's enemy; the battle opens its start window over its screen.
            ASSERT_TRUE(ConfigManager::Instance().StoreTable("Enemy", R"({"Value":[{"ID":1,"Map":1,"UnitTypeInt":1,"Hp":[9,9]}]})"));
            // Must match the ID of the row stored just above, from which the battle takes its
            // enemy.
            GameDataManager::Instance().Record("test")->enemyID = 1;
        }
        MapEventManager::Instance().SetGameState(EGameState(test.State));
        GameManager::Instance().ContinueGame();
        Settle();
        Lines expected;
        // The start window reports itself before the battle screen, so state 4 yields BattleStart,
        // Game, Hud, Equip, CardDestroy.
        if (battle) expected.push_back("open:" + std::string(WinName::BattleStart));
        if (!test.Screen.empty()) expected.push_back("open:" + std::string(test.Screen));
        for (std::string_view overlay : {WinName::Hud, WinName::Equip, WinName::CardDestroy})
            expected.push_back("open:" + std::string(overlay));
        EXPECT_EQ(windowEvents, expected);
        for (std::string_view overlay : {WinName::Hud, WinName::Equip, WinName::CardDestroy})
            EXPECT_EQ(LayerOf(overlay), UIManager::Instance().LayerRoot(EOpenType::Pop));
        if (!test.Screen.empty()) {
            // The win screen is the one state screen that sits on the Pop layer, along with the
            // overlays.
            const EOpenType layer = test.Screen == WinName::BattleWin ? EOpenType::Pop : EOpenType::Main;
            EXPECT_EQ(LayerOf(test.Screen), UIManager::Instance().LayerRoot(layer));
        }
    }
}

TEST_F(GameManagerTest, NewGameOpensTheOverlaysThenTheStartScreen) {
    GameManager::Instance().NewGame();
    Settle();
    EXPECT_EQ(MapEventManager::Instance().GameState(), EGameState::Start);
    EXPECT_EQ(windowEvents, (Lines{"open:UIHud", "open:UIEquip", "open:UICardDestroy", "open:UIMapStart"}));
}

TEST_F(GameManagerTest, ExitClosesEverythingButTheAchievementAndOpensTheLobby) {
    MapEventManager::Instance().SetGameState(EGameState::Map);
    GameManager::Instance().ContinueGame();
    UIManager::Instance().OpenFix(WinName::Achievement);
    Settle();
    // Drops the open events so far, so that the list below holds only what ExitGame causes.
    windowEvents.clear();
    GameManager::Instance().ExitGame();
    Settle();
    EXPECT_EQ(windowEvents, (Lines{"close:UIMap", "close:UIHud", "close:UIEquip", "close:UICardDestroy", "open:UILobby"}));
    EXPECT_TRUE(Shown(WinName::Achievement));
}

TEST_F(GameManagerTest, ExitWritesNothingAndTakesTheRemovalPriceAndLevelBackFromTheRecord) {
    GameData saved;
    saved.hasGame = true;
    saved.gameState = EGameState::Shop;
    saved.pickCardList = {CardData(1, 1, 1)};
    saved.cellTypeList = {EBlockType::Attack, EBlockType::Shield};
    saved.shopDeleteCost = 100;
    saved.playerLevel = 3;
    saved.playerExp = 12;
    saved.gainMaxHp = 7;
    // Kept to the end as the yardstick for the file's content after the exit.
    const std::vector<uint8_t> bytes = SaveFile::Encode(saved).value();
    eng::Storage& storage = eng::Engine::Instance().GetStorage();
    ASSERT_TRUE(storage.WriteAtomic(SaveFile::Name, bytes));
    GameDataManager::Instance().LoadData();
    GameManager::Instance().ContinueGame();
    Settle();

    // What the shop and the run change in memory after the last save.
    Model& models = Model::Instance();
    // Each value differs from the one in the record, so a model that is not reset on exit shows up
    // below.
    models.Card().ShopDeleteCost = 150;
    models.Player().PlayerLevel = 4;
    models.Player().GainMaxHp = 20;
    models.Player().BandageUse = true;
    // Changes the record in memory but not the file. Had the exit saved, the gold would make the
    // bytes differ.
    GameDataManager::Instance().gameData->playerGold = 999;
    GameManager::Instance().ExitGame();
    Settle();

    EXPECT_TRUE(Shown(WinName::Lobby));
    EXPECT_EQ(storage.ReadAll(SaveFile::Name), bytes) << "the file is the last save, byte for byte";
    EXPECT_FALSE(storage.Exists(SaveFile::Backup)) << "no save was started";
    EXPECT_EQ(models.Card().ShopDeleteCost, 100);
    EXPECT_EQ(models.Player().PlayerLevel, 3);
    EXPECT_EQ(models.Player().PlayerExp, 12);
    EXPECT_EQ(models.Player().GainMaxHp, 7);
    // The record built above does not set this flag, so going back to the record clears it.
    EXPECT_FALSE(models.Player().BandageUse);
}

}  // namespace
}  // namespace game::testing
