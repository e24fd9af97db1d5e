/*
 * Tests the stored settings, the set of models and the message box queue. Preference tests go
 * through PlayerPrefManager or a model and then look at the raw store, to tell a value that was
 * written from one that only reads the same. Model tests swap in a maker that records the order of
 * construction and initialisation. Message box tests replace the window with a recorder and play
 * its part by calling RunConfirm and OnBoxHidden themselves.
 */
#include "shell/core/GameModel.h"
#include "shell/core/MessageBoxModel.h"
#include "shell/core/Model.h"
#include "shell/core/PlayerPrefManager.h"
#include "shell/services/AdsModel.h"

#include "shell/core/CoreFixture.h"

namespace game {
namespace {

class PrefsTest : public testing::CoreTest {
protected:
    eng::Prefs& Store() { return engine->GetPrefs(); }
    PlayerPrefManager& Prefs() { return PlayerPrefManager::Instance(); }
};

TEST_F(PrefsTest, ABoolIsTrueOnlyWhenTheStoredIntIsOne) {
    EXPECT_TRUE(Prefs().GetBool("absent", true));
    EXPECT_FALSE(Prefs().GetBool("absent", false));
    // The default counts only when no int is stored: 2 is present and is not 1, so it reads false
    // even with a default of true.
    Store().SetInt("two", 2);
    EXPECT_FALSE(Prefs().GetBool("two", true));
    EXPECT_FALSE(Prefs().GetBool("two", false));
    Store().SetFloat("float", 1.0f);
    EXPECT_TRUE(Prefs().GetBool("float", true)) << "a key of another type reads as the default";
    EXPECT_FALSE(Prefs().GetBool("float", false));
    Prefs().SaveBool("saved", true);
    EXPECT_EQ(Store().FindInt("saved"), 1);
    Prefs().SaveBool("saved", false);
    EXPECT_EQ(Store().FindInt("saved"), 0);
}

TEST_F(PrefsTest, SwitchSettersWriteOnlyWhenTheReadValueChanges) {
    GameModel game;
    EXPECT_TRUE(game.MusicEnable());
    game.SetMusicEnable(true);
    EXPECT_FALSE(Store().HasKey(GameModel::MusicKey)) << "the default already reads true";

    // A stored 2 reads as false. Setting false therefore changes nothing and leaves the 2 in
    // place, while setting true writes 1.
    Store().SetInt(GameModel::SoundKey, 2);
    EXPECT_FALSE(game.SoundEnable());
    game.SetSoundEnable(false);
    EXPECT_EQ(Store().FindInt(GameModel::SoundKey), 2) << "unchanged value, nothing written";
    game.SetSoundEnable(true);
    EXPECT_EQ(Store().FindInt(GameModel::SoundKey), 1);

    AdsModel ads;
    ads.RemoveAds();
    EXPECT_FALSE(ads.AdsEnable());
    EXPECT_EQ(Store().FindInt(AdsModel::AdsEnableKey), 0);
}

/// A model that only records when it is made and initialised.
class RecordingModel : public ModelBase {
public:
    RecordingModel(Model::Slot slot, std::vector<std::string>& log) : mSlot(slot), mLog(log) {
        mLog.push_back("new " + std::string(Model::SlotName(slot)));
    }
    void Initialize() override { mLog.push_back("init " + std::string(Model::SlotName(mSlot))); }

private:
    Model::Slot mSlot;
    std::vector<std::string>& mLog;
};

class ModelOrderTest : public testing::CoreTest {
protected:
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        // The maker refers to a log local to the test body, which is gone by now. Clearing it
        // keeps a later test from calling it.
        Model::SetMaker(nullptr);
    }
};

TEST_F(ModelOrderTest, ConstructionAndInitialisationFollowTheirOwnOrders) {
    std::vector<std::string> log;
    Model::SetMaker([&log](Model::Slot slot) { return std::make_unique<RecordingModel>(slot, log); });
    Model& model = Model::Instance();
    model.Initialize();
    model.Initialize();

    // All eleven models exist before the first is initialised. The orders differ: Language is made
    // seventh but initialised first.
    const std::vector<std::string> expected = {
        "new MessageBox", "new Equip", "new Buff", "new Map", "new Game", "new Player",
        "new Language", "new Enemy", "new Card", "new MapAction", "new Ads",
        "init Language", "init MessageBox", "init Game", "init Equip", "init Buff", "init Map",
        "init Player", "init Enemy", "init Card", "init MapAction", "init Ads",
    };
    EXPECT_EQ(log, expected) << "and a second Initialize does nothing";
}

TEST_F(ModelOrderTest, WithoutTheRulesTheShellModelsStillStand) {
    Model& model = Model::Instance();
    EXPECT_NE(model.Find(Model::Slot::Game), nullptr);
    EXPECT_EQ(model.Find(Model::Slot::Card), nullptr);
    // No maker is set here, so seven of the eleven slots stay empty and Initialize has to get past
    // them.
    EXPECT_EQ(TakeErrors().size(), 7u) << "each missing rule model is reported";
    model.Initialize();
    EXPECT_TRUE(model.Game().MusicEnable());
}

class MessageBoxTest : public testing::CoreTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        // Records the content at the moment a box opens, so a box still waiting leaves no entry.
        box.SetOpenWindow([this] { shown.push_back(box.TxContent()); });
    }
    MessageBoxModel box;
    std::vector<std::string> shown;
};

TEST_F(MessageBoxTest, TheShortFormsShowEveryButton) {
    bool confirmed = false;
    box.ShowMessageBox("content", [&] { confirmed = true; });
    EXPECT_TRUE(box.IsCloseBtnShow() && box.IsCancelBtnShow() && box.IsConfirmBtnShow());
    // No cancel action was given; running it must not fall through to the confirm action.
    box.RunCancel();
    EXPECT_FALSE(confirmed);
    box.RunConfirm();
    EXPECT_TRUE(confirmed);

    // Until the box is reported hidden, the next request would only be queued.
    box.OnBoxHidden();
    box.ShowMessageBox("only confirm", false, false, true);
    EXPECT_FALSE(box.IsCloseBtnShow());
    EXPECT_FALSE(box.IsCancelBtnShow());
    EXPECT_TRUE(box.IsConfirmBtnShow());
}

TEST_F(MessageBoxTest, ABoxAskedForWhileOneIsShownWaitsAndKeepsItsOwnActions) {
    std::vector<std::string> ran;
    box.ShowMessageBox("title", "first", true, true, true, [&] { ran.push_back("cancel first"); },
                       [&] {
                           ran.push_back("confirm first");
                           // Asked for while "first" is still shown and "second" already waits, so
                           // it goes to the back of the queue.
                           box.ShowMessageBox("from the action", [&] { ran.push_back("confirm third"); });
                       });
    box.ShowMessageBox("second", [&] { ran.push_back("confirm second"); });
    EXPECT_EQ(shown, (std::vector<std::string>{"first"}));
    EXPECT_EQ(box.TxTitle(), "title");

    box.RunConfirm();  // The shown box's action, not the waiting one's.
    // Running an action does not move the queue on; the hidden report does.
    box.OnBoxHidden();
    EXPECT_EQ(box.TxContent(), "second");
    box.RunConfirm();
    box.OnBoxHidden();
    box.RunConfirm();
    box.OnBoxHidden();

    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "from the action"}));
    EXPECT_EQ(ran, (std::vector<std::string>{"confirm first", "confirm second", "confirm third"}));
    EXPECT_FALSE(box.Showing());
}

}  // namespace
}  // namespace game
