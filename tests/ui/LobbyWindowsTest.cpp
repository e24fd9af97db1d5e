#include "engine/audio/Audio.h"
#include "engine/host/Engine.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "run/PlayerModel.h"
#include "shell/config/Deployment.h"
#include "shell/config/LanguageModel.h"
#include "shell/core/GameModel.h"
#include "shell/core/Model.h"
#include "shell/core/PlayerPrefManager.h"
#include "shell/save/GameDataManager.h"
#include "shell/save/SaveFile.h"
#include "ui/GameWindowsFixture.h"
#include "ui/common/CommonWidgets.h"
#include "ui/lobby/UISet.h"

#include <algorithm>
#include <vector>

namespace game::testing {
namespace {

class StandInHeroChoose : public UIBoxBase {};

class LobbyWindowsTest : public GameWindowsTest {
protected:
    void ReopenLobby() {
        UIManager::Instance().Close(WinName::Lobby);
        UIManager::Instance().Open(WinName::Lobby);
        ASSERT_TRUE(Reach(WinName::Lobby));
    }
};

TEST_F(LobbyWindowsTest, StartUpPassesTheLoginToTheLobbyWhichOffersToContinueOnlyASavedRun) {
    RegisterGameWindows();
    BuildGameScene();
    ASSERT_TRUE(engine->RunUntil([&] { return Shown(WinName::Login); }, ReachFrames));
    EXPECT_FALSE(Visible(WinName::Login, "btnLogin")) << "the login button waits for the platform";

    ASSERT_TRUE(Reach(WinName::Lobby));
    EXPECT_EQ(UIManager::Instance().FindWindow(WinName::Login), nullptr) << "the login window frees itself";
    EXPECT_FALSE(Visible(WinName::Lobby, "Runs/objContinueGame")) << "a fresh save has no run to continue";

    GameDataManager::Instance().gameData->hasGame = true;
    ReopenLobby();
    EXPECT_TRUE(Visible(WinName::Lobby, "Runs/objContinueGame"));
    GameDataManager::Instance().gameData->hasGame = false;
    ReopenLobby();
    EXPECT_FALSE(Visible(WinName::Lobby, "Runs/objContinueGame"));
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(LobbyWindowsTest, ContinueIsOfferedExactlyWhenTheSaveFileHoldsARun) {
    for (const bool hasGame : {false, true}) {
        SCOPED_TRACE(hasGame);
        TearDown();
        SetUp();
        GameData saved;
        saved.hasGame = hasGame;
        saved.gameState = EGameState::Map;
        ASSERT_TRUE(engine->GetStorage().WriteAtomic(SaveFile::Name, SaveFile::Encode(saved).value()));
        BootToLobby();
        EXPECT_EQ(Visible(WinName::Lobby, "Runs/objContinueGame"), hasGame);
        EXPECT_TRUE(TakeErrors().empty());
    }
}

TEST_F(LobbyWindowsTest, TheFirstNewGameTellsTheStoryOnceAndItsArrowGoesWhenScrolled) {
    UIManager::RegisterWindow<StandInHeroChoose>("StandInHeroChoose");
    eng::Templates::Instance().AddText(std::string(WinName::HeroChoose), R"(<Window script="StandInHeroChoose"/>)");
    BootToLobby();
    ASSERT_TRUE(Model::Instance().Player().FirstGame());

    Tap(WinName::Lobby, "Runs/NewGame");
    ASSERT_TRUE(Reach(WinName::Story));
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::Lobby));
    EXPECT_TRUE(Visible(WinName::Story, "objArrow")) << "the story's end lies below the screen";

    // Every paragraph is read in one face: each fits its box whole, none shrunk below the others.
    eng::Node& story = *Part(WinName::Story, "Page/Story");
    std::vector<eng::Text*> paragraphs;
    story.GetComponentsInChildren(paragraphs);
    std::vector<int> sizes;
    for (const eng::Text* text : paragraphs) {
        const eng::Vec2 box = eng::RectTransform::Of(text->GetNode())->Size();
        const eng::Text::Layout layout = text->LayOut({int(box.x), int(box.y)}, 1);
        EXPECT_TRUE(layout.Fits) << text->GetText();
        sizes.push_back(layout.PixelSize);
    }
    ASSERT_GE(sizes.size(), 2u);
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), sizes.front()), long(sizes.size()));

    auto* scroll = story.GetComponent<eng::ScrollView>();
    ASSERT_NE(scroll, nullptr);
    scroll->SetScrollOffset(scroll->MaxScrollOffset());
    engine->Step();
    EXPECT_FALSE(Visible(WinName::Story, "objArrow"));

    Tap(WinName::Story, "Continue");
    ASSERT_TRUE(Reach(WinName::HeroChoose));
    engine->Step();
    EXPECT_EQ(UIManager::Instance().FindWindow(WinName::Story), nullptr);
    EXPECT_FALSE(Model::Instance().Player().FirstGame());
    EXPECT_EQ(PlayerPrefManager::Instance().GetInt(PlayerModel::FirstGameKey, -1), 0);

    UIManager::Instance().Close(WinName::HeroChoose);
    UIManager::Instance().Open(WinName::Lobby);
    ASSERT_TRUE(Reach(WinName::Lobby));
    Tap(WinName::Lobby, "Runs/NewGame");
    ASSERT_TRUE(Reach(WinName::HeroChoose));
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::Story)) << "the story is told once";
}

TEST_F(LobbyWindowsTest, SettingsSwitchesWriteThePreferencesAndTheAudioAndCopyTheChatGroup) {
    BootToLobby();
    Deployment::Instance().Load(R"({"ChatGroup": "20240611"})");
    Tap(WinName::Lobby, "Setting");
    ASSERT_TRUE(Reach(WinName::Setting));
    auto* settings = static_cast<UISet*>(UIManager::Instance().FindWindow(WinName::Setting));
    EXPECT_FALSE(Visible(WinName::Setting, "Panel/objExitGame")) << "over the lobby there is no run to leave";
    EXPECT_TRUE(settings->toggleMusic->ToggleEnable());
    EXPECT_EQ(settings->txChatGroup->GetText(), LanguageModel::GetLanguage(UISet::ChatGroupText) + "20240611");

    struct Switch {
        const char* Path;
        std::string_view Key;
        ToggleCell* UISet::*Look;
        bool (eng::Audio::*Audible)() const;
    };
    const Switch switches[] = {
        {"Panel/Music/Switch", GameModel::MusicKey, &UISet::toggleMusic, &eng::Audio::MusicEnabled},
        {"Panel/Sound/Switch", GameModel::SoundKey, &UISet::toggleSound, &eng::Audio::SoundEnabled},
    };
    for (const Switch& entry : switches) {
        SCOPED_TRACE(entry.Path);
        for (bool expected : {false, true}) {
            Tap(WinName::Setting, entry.Path);
            EXPECT_EQ(PlayerPrefManager::Instance().GetInt(entry.Key, -1), expected ? 1 : 0);
            EXPECT_EQ((eng::Audio::Instance().*entry.Audible)(), expected);
            EXPECT_EQ((settings->*entry.Look)->ToggleEnable(), expected);
            EXPECT_EQ((settings->*entry.Look)->objEnable->ActiveSelf(), expected);
        }
    }

    const bool introBefore = GameDataManager::Instance().gameData->showStartEnemyDesc;
    Tap(WinName::Setting, "Panel/Enemy/Switch");
    EXPECT_NE(GameDataManager::Instance().gameData->showStartEnemyDesc, introBefore);

    Tap(WinName::Setting, "Panel/ChatGroup/Copy");
    EXPECT_EQ(engine->GetHost().ClipboardText(), "20240611");
    ASSERT_TRUE(Reach(WinName::Toast));
    EXPECT_EQ(Part(WinName::Toast, "Plate/Tips")->GetComponent<eng::Text>()->GetText(),
              LanguageModel::GetLanguage(UISet::CopiedText));
}

}  // namespace
}  // namespace game::testing
