/*
 * Drives the lobby and the windows reached from it in a running engine, through taps, key events
 * and direct calls to the window manager, and checks what is shown, stored and logged. A test
 * first puts in place what start-up or a window will read, such as a save file, a template or
 * deployment settings, then boots to the lobby, taps, and waits with Reach before it looks at a
 * window. The window manager, models and preferences are singletons, so tests that need a fresh
 * start for each case call TearDown and SetUp inside their loop. TakeErrors collects the logged
 * errors, which lets a test demand silence or a particular complaint.
 */
#include "engine/audio/Audio.h"
#include "engine/host/Engine.h"
#include "engine/templates/Templates.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "run/PlayerModel.h"
#include "shell/config/Deployment.h"
#include "shell/config/LanguageModel.h"
#include "shell/core/GameModel.h"
#include "shell/core/MessageBoxModel.h"
#include "shell/core/Model.h"
#include "shell/core/PlayerPrefManager.h"
#include "shell/save/GameDataManager.h"
#include "shell/save/SaveFile.h"
#include "ui/GameWindowsFixture.h"
#include "ui/common/CommonWidgets.h"
#include "ui/lobby/RateView.h"
#include "ui/lobby/UISet.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace game::testing {
namespace {

// Gives the hero choice a window that can open. The class is registered under its own script name,
// while its template is added under WinName::HeroChoose, so opening that name builds this empty
// box.
class StandInHeroChoose : public UIBoxBase {};

/// A bare window that shows one settings row.
class SetCellHost : public UIBoxBase {
public:
    // The key "cell" must equal the bind attribute in the template that the settings row test
    // adds; that match is what fills the pointer. The static local builds the table once, on first
    // use.
    static const eng::BindTable<SetCellHost>& Bindings() {
        static const auto table = eng::BindTable<SetCellHost>().Field("cell", &SetCellHost::cell);
        return table;
    }
    // Null until the template is bound, so it may be read only once the window has been made.
    SetCell* cell = nullptr;
};

class LobbyWindowsTest : public GameWindowsTest {
protected:
    // Closes and opens the lobby so that it shows the current game data; changing the data alone
    // is not relied on to refresh an open window. A failed ASSERT here returns from this helper
    // only, and the calling test carries on.
    void ReopenLobby() {
        UIManager::Instance().Close(WinName::Lobby);
        UIManager::Instance().Open(WinName::Lobby);
        ASSERT_TRUE(Reach(WinName::Lobby));
    }
};

// Starts the game scene by hand instead of calling BootToLobby, because the login window has to be
// seen before it gives way.
TEST_F(LobbyWindowsTest, StartUpPassesTheLoginToTheLobbyWhichOffersToContinueOnlyASavedRun) {
    RegisterGameWindows();
    BuildGameScene();
    ASSERT_TRUE(engine->RunUntil([&] { return Shown(WinName::Login); }, ReachFrames));
    EXPECT_FALSE(Visible(WinName::Login, "btnLogin")) << "the login button waits for the platform";

    // Nothing is tapped between login and lobby: the login must pass on by itself.
    ASSERT_TRUE(Reach(WinName::Lobby));
    EXPECT_EQ(UIManager::Instance().FindWindow(WinName::Login), nullptr) << "the login window frees itself";
    EXPECT_FALSE(Visible(WinName::Lobby, "Runs/objContinueGame")) << "a fresh save has no run to continue";

    // Only the flag in memory changes, with no deck or blocks added and no file written. The next
    // test covers the checks made on a run that comes from the save file.
    GameDataManager::Instance().gameData->hasGame = true;
    ReopenLobby();
    EXPECT_TRUE(Visible(WinName::Lobby, "Runs/objContinueGame"));
    GameDataManager::Instance().gameData->hasGame = false;
    ReopenLobby();
    EXPECT_FALSE(Visible(WinName::Lobby, "Runs/objContinueGame"));
    EXPECT_TRUE(TakeErrors().empty());
}

// Each case but the last two differs in whether a run exists; those two take one needed list away
// from an otherwise usable run.
TEST_F(LobbyWindowsTest, ContinueIsOfferedExactlyWhenTheSaveFileHoldsARunThatCanGoOn) {
    struct Case {
        const char* name;
        bool hasGame, hasDeck, hasBlocks, offered;
    };
    for (const Case& c : {Case{"no run", false, true, true, false}, Case{"a run", true, true, true, true},
                          Case{"a run without a deck", true, false, true, false},
                          Case{"a run without blocks", true, true, false, false}}) {
        SCOPED_TRACE(c.name);
        // Every case needs a new start, since the save must be in storage before BootToLobby for
        // start-up to read it.
        TearDown();
        SetUp();
        GameData saved;
        saved.hasGame = c.hasGame;
        saved.gameState = EGameState::Map;
        if (c.hasDeck) saved.pickCardList = {CardData(1001, 1, 1)};
        if (c.hasBlocks) saved.cellTypeList = {EBlockType::Attack, EBlockType::Shield};
        ASSERT_TRUE(engine->GetStorage().WriteAtomic(SaveFile::Name, SaveFile::Encode(saved).value()));
        BootToLobby();
        EXPECT_EQ(Visible(WinName::Lobby, "Runs/objContinueGame"), c.offered);
        // The condition groups as (hasGame && !offered) ? 1 : 0. "A run without a deck" has
        // hasGame true and offered false, so one error is expected; "no run" has hasGame false, so
        // its missing button must stay unlogged.
        EXPECT_EQ(TakeErrors().size(), c.hasGame && !c.offered ? 1u : 0u) << "an unusable run is logged";
    }
}

// Follows the first new game through the story to the hero choice, then starts a second one to
// show that the story is skipped.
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
        // The box size is cut to whole units, so a paragraph must fit a box no larger than its
        // real one.
        const eng::Vec2 box = eng::RectTransform::Of(text->GetNode())->Size();
        const eng::Text::Layout layout = text->LayOut({int(box.x), int(box.y)}, 1);
        EXPECT_TRUE(layout.Fits) << text->GetText();
        sizes.push_back(layout.PixelSize);
    }
    // Guards the next check: front() needs an element, and comparing sizes means something only
    // with two or more paragraphs.
    ASSERT_GE(sizes.size(), 2u);
    // Counting how often the first size occurs and getting the full length proves that all sizes
    // are equal.
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), sizes.front()), long(sizes.size()));

    auto* scroll = story.GetComponent<eng::ScrollView>();
    ASSERT_NE(scroll, nullptr);
    scroll->SetScrollOffset(scroll->MaxScrollOffset());
    // The arrow is checked only after a frame has run, which gives the window a chance to react to
    // the new offset.
    engine->Step();
    EXPECT_FALSE(Visible(WinName::Story, "objArrow"));

    Tap(WinName::Story, "Continue");
    ASSERT_TRUE(Reach(WinName::HeroChoose));
    engine->Step();
    EXPECT_EQ(UIManager::Instance().FindWindow(WinName::Story), nullptr);
    EXPECT_FALSE(Model::Instance().Player().FirstGame());
    // The default of -1 tells a key that was never written from a stored 0.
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
    // Loaded before the settings open, so that the chat group label and the copy button have this
    // number to work with.
    Deployment::Instance().Load(R"({"ChatGroup": "20240611"})");
    Tap(WinName::Lobby, "Setting");
    ASSERT_TRUE(Reach(WinName::Setting));
    auto* settings = static_cast<UISet*>(UIManager::Instance().FindWindow(WinName::Setting));
    EXPECT_FALSE(Visible(WinName::Setting, "Panel/objExitGame")) << "over the lobby there is no run to leave";
    // Music has to start switched on, because the loop below expects the first tap to turn it off.
    EXPECT_TRUE(settings->toggleMusic->ToggleEnable());
    EXPECT_EQ(settings->txChatGroup->GetText(), LanguageModel::GetLanguage(UISet::ChatGroupText) + "20240611");

    // Pointers to members let one loop check both switches: Look picks the toggle in the window,
    // Audible the matching query on the audio.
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
        // Off, then on again: both directions are tested and each switch ends where it began.
        // Every tap must agree in four places: the stored preference, the audio, the toggle's
        // state and its visible object.
        for (bool expected : {false, true}) {
            Tap(WinName::Setting, entry.Path);
            EXPECT_EQ(PlayerPrefManager::Instance().GetInt(entry.Key, -1), expected ? 1 : 0);
            EXPECT_EQ((eng::Audio::Instance().*entry.Audible)(), expected);
            EXPECT_EQ((settings->*entry.Look)->ToggleEnable(), expected);
            EXPECT_EQ((settings->*entry.Look)->objEnable->ActiveSelf(), expected);
        }
    }

    // The starting value is read, not assumed, so this checks only that one tap flips it.
    const bool introBefore = GameDataManager::Instance().gameData->showStartEnemyDesc;
    Tap(WinName::Setting, "Panel/Enemy/Switch");
    EXPECT_NE(GameDataManager::Instance().gameData->showStartEnemyDesc, introBefore);

    Tap(WinName::Setting, "Panel/ChatGroup/Copy");
    // The clipboard gets the bare number, without the translated label that precedes it on screen.
    EXPECT_EQ(engine->GetHost().ClipboardText(), "20240611");
    ASSERT_TRUE(Reach(WinName::Toast));
    EXPECT_EQ(Part(WinName::Toast, "Plate/Tips")->GetComponent<eng::Text>()->GetText(),
              LanguageModel::GetLanguage(UISet::CopiedText));
}

TEST_F(LobbyWindowsTest, AWindowThatCannotBeMadeIsNamedInAMessageAndTheLobbyStaysOrComesBack) {
    // None of these windows has a template yet; the lobby closes itself for the first two.
    struct Case {
        std::string_view button, missing;
    };
    for (const Case& c : {Case{"Runs/Challenge/Go", WinName::HeroChoose}, Case{"Runs/Edit/Go", WinName::HeroChoose},
                          Case{"Albums/Equip", WinName::EquipAll}, Case{"Albums/Card", WinName::CardAll},
                          Case{"Albums/Achievement", WinName::AchievementAll}}) {
        SCOPED_TRACE(c.button);
        TearDown();
        SetUp();
        BootToLobby();
        Tap(WinName::Lobby, c.button);
        ASSERT_TRUE(Reach(WinName::MessageBox));
        EXPECT_TRUE(Shown(WinName::Lobby));
        EXPECT_NE(Model::Instance().MessageBox().TxContent().find(c.missing), std::string::npos)
            << Model::Instance().MessageBox().TxContent();
        // Other errors may come first; only the last must name the window. The ASSERT keeps back()
        // from being called on an empty list.
        const auto errors = TakeErrors();
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find(c.missing), std::string::npos);

        Tap(WinName::MessageBox, "Panel/Buttons/objConfirm");
        engine->RunFrames(3);
        EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::MessageBox));
        EXPECT_TRUE(Shown(WinName::Lobby));
    }
}

// The save passes the checks for a usable run, so Continue is offered and the failure comes only
// when the run's screens are opened.
TEST_F(LobbyWindowsTest, ContinuingIntoScreensThatCannotBeMadeBringsTheLobbyBackWithOneMessage) {
    GameData saved;
    saved.hasGame = true;
    saved.gameState = EGameState::Map;
    saved.pickCardList = {CardData(1001, 1, 1)};
    saved.cellTypeList = {EBlockType::Attack, EBlockType::Shield};
    ASSERT_TRUE(engine->GetStorage().WriteAtomic(SaveFile::Name, SaveFile::Encode(saved).value()));
    BootToLobby();
    Tap(WinName::Lobby, "Runs/objContinueGame");
    ASSERT_TRUE(Reach(WinName::MessageBox));
    EXPECT_TRUE(Shown(WinName::Lobby));
    const std::string& text = Model::Instance().MessageBox().TxContent();
    for (std::string_view missing : {WinName::Map, WinName::Hud, WinName::Equip, WinName::CardDestroy})
        EXPECT_NE(text.find(missing), std::string::npos) << text;
    // The box on show is not counted as waiting, so zero means that no second message is queued
    // behind it.
    EXPECT_EQ(Model::Instance().MessageBox().WaitingCount(), 0u) << "one message names them all";
    // Errors are expected here and their text is not checked; taking them empties the list.
    TakeErrors();
}

TEST_F(LobbyWindowsTest, EscapeClosesTheTopmostWindowThatHasACloseButtonTheTapsCanReach) {
    BootToLobby();
    // Sends one back key and runs three frames, so that the key is handled and a closing window is
    // gone before the next check.
    const auto back = [&] {
        headless->Inject(eng::KeyEvent{eng::KeyEvent::Kind::Back});
        engine->RunFrames(3);
    };
    const auto open = [] { return UIManager::Instance().OpenWinNames(); };
    // The baseline for the whole test: a back key over the bare lobby must leave this list
    // unchanged, and the last one must restore it.
    const auto lobbyOnly = open();
    back();
    EXPECT_EQ(open(), lobbyOnly) << "the lobby has no way back";

    Tap(WinName::Lobby, "Setting");
    ASSERT_TRUE(Reach(WinName::Setting));
    Model::Instance().MessageBox().ShowMessageBox("tip", true, true, true);
    ASSERT_TRUE(Reach(WinName::MessageBox));
    back();
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::MessageBox)) << "the box is on top";
    EXPECT_TRUE(Shown(WinName::Setting));

    // A box that can only be answered keeps the key from the window under it, as its shade keeps the taps.
    Model::Instance().MessageBox().ShowMessageBox("decide", false, false, true);
    ASSERT_TRUE(Reach(WinName::MessageBox));
    back();
    EXPECT_TRUE(Shown(WinName::MessageBox));
    EXPECT_TRUE(Shown(WinName::Setting));
    // Answering the box removes what held the key, so the next back reaches the settings.
    Tap(WinName::MessageBox, "Panel/Buttons/objConfirm");
    engine->RunFrames(3);

    back();
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::Setting));
    EXPECT_EQ(open(), lobbyOnly);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(LobbyWindowsTest, ASaveThatFailsIsToldByAToastOnce) {
    BootToLobby();
    const std::filesystem::path file = engine->GetStorage().PathOf(SaveFile::Name);
    std::filesystem::remove(file);
    // A directory standing at the save file's path makes the write fail. The file must be removed
    // first, because a directory cannot be created over it.
    std::filesystem::create_directory(file);
    EXPECT_FALSE(GameDataManager::Instance().SaveData());
    ASSERT_TRUE(Reach(WinName::Toast));
    auto* tips = Part(WinName::Toast, "Plate/Tips");
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->GetComponent<eng::Text>()->GetText(), LanguageModel::GetLanguage(751));
    // The first toast has to be gone before the second failed save; otherwise an open toast would
    // not show whether it was told again.
    engine->RunUntil([] { return !UIManager::Instance().IsOpen(WinName::Toast); }, 2 * ReachFrames);
    EXPECT_FALSE(GameDataManager::Instance().SaveData());
    engine->RunFrames(5);
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::Toast)) << "told once";
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_F(LobbyWindowsTest, ASettingsRowTintsItsRingIconAndLabelTogether) {
    UIManager::RegisterWindow<SetCellHost>("SetCellHost");
    ASSERT_TRUE(eng::Templates::Instance().AddText(
        "SetCellHost", R"(<Window script="SetCellHost"><Include template="Cells/SetCell" bind="cell"/></Window>)"));
    BootToLobby();
    UIManager::Instance().OpenPop("SetCellHost");
    ASSERT_TRUE(Reach("SetCellHost"));
    SetCell& row = *static_cast<SetCellHost*>(UIManager::Instance().FindWindow("SetCellHost"))->cell;
    // Stops the test before the row's parts are dereferenced if the included template left one
    // unbound.
    ASSERT_TRUE(row.ImgBg && row.ImgIcon && row.TxSet);
    EXPECT_TRUE(row.ImgBg->GetNode().ActiveInHierarchy());
    EXPECT_FALSE(row.TxSet->GetText().empty());
    // Ends on false a second time to show that the enabled tint is fully undone, not just that a
    // new row can be disabled.
    for (const bool on : {false, true, false}) {
        SCOPED_TRACE(on);
        on ? row.SetEnable() : row.SetDisable();
        const eng::Color expected = on ? SetCell::EnableColor : SetCell::DisableColor;
        EXPECT_EQ(row.ImgBg->GetColor(), expected);
        EXPECT_EQ(row.ImgIcon->GetColor(), expected);
        EXPECT_EQ(row.TxSet->GetColor(), expected);
    }
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(LobbyWindowsTest, TheRatingPanelGoesEitherWayAndOpensOnlyAConfiguredStorePage) {
    BootToLobby();
    // Opens says whether the store address must reach the host, Logs whether an error is expected.
    // An empty store counts as not configured and stays silent, while a file address is refused
    // with an error.
    const struct {
        const char* Button;
        const char* Store;
        bool Opens;
        bool Logs;
    } cases[] = {
        {"Panel/Close", "https://example.org/store", false, false},
        {"Panel/Buttons/Later", "https://example.org/store", false, false},
        {"Panel/Buttons/Rate", "https://example.org/store", true, false},
        {"Panel/Buttons/Rate", "", false, false},
        {"Panel/Buttons/Rate", "file:///etc/passwd", false, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.Button) + " " + test.Store);
        // The engine is kept across cases, so addresses opened by an earlier case must be cleared
        // before the exact comparison below.
        headless->OpenedUrls.clear();
        Deployment::Instance().Load(nlohmann::json{{"StoreUrl", test.Store}}.dump());
        UIManager::Instance().OpenPop(RateView::Name);
        ASSERT_TRUE(Reach(RateView::Name));
        Tap(RateView::Name, test.Button);
        // The panel must be closed straight after the tap with each button, even when Rate has no
        // page to open.
        EXPECT_FALSE(UIManager::Instance().IsOpen(RateView::Name));
        EXPECT_EQ(headless->OpenedUrls, test.Opens ? std::vector<std::string>{test.Store} : std::vector<std::string>{});
        EXPECT_EQ(TakeErrors().empty(), !test.Logs);
        engine->RunFrames(2);
    }
}

}  // namespace
}  // namespace game::testing
