/*
 * Plays a headless game from its login window through the lobby, settings, toast, message box,
 * description and story windows, and snaps each one. WriteGameWindows puts the deployment, an
 * extra window and its template in place, starts the game and hands the session to WriteAll, which
 * follows one fixed path. The steps share one running game, so a pop-up that was reached is closed
 * or answered before the next opens, and changes to the save or the settings are undone. The story
 * comes last because nothing here leads back from it to the lobby.
 */
#include "GameWindowShots.h"
#include "ShotSession.h"

#include "engine/core/Log.h"
#include "engine/widgets/ScrollView.h"
#include "shell/config/LanguageModel.h"
#include "shell/core/MessageBoxModel.h"
#include "shell/core/Model.h"
#include "shell/save/GameDataManager.h"
#include "shell/windows/UIManager.h"
#include "shell/config/Deployment.h"
#include "ui/common/UIToast.h"
#include "ui/lobby/RateView.h"
#include "ui/lobby/UISet.h"
#include "engine/templates/Templates.h"
#include "battle/deck/CardPickManager.h"
#include "buffs/BuffModel.h"
#include "cards/CardModel.h"
#include "shell/config/ConfigManager.h"

#include <cstdio>
#include <string>

namespace gallery {

namespace {

/// The deployment ships without a chat group; the settings are shown with a number of the right length.
constexpr const char* SampleDeployment = R"({"ChatGroup": "735180264"})";
/// A notice and the texts of a one-button box, as the game shows them.
constexpr int CopiedText = 74;
// Ids for LanguageModel::GetLanguage: 177 is the text of the box that is cancelled, 80 and 81 the
// title and text of the one-button box.
constexpr int ChallengeTipText = 177;
constexpr int IntentionTitleText = 80;
constexpr int IntentionAttackText = 81;

/// Two settings rows over the lobby, the upper one on and the lower one off: no window of the
/// game shows the row's look.
class GallerySetRows : public game::UIBoxBase {
public:
    // Registers the window, keys its template and opens it. The script attribute in the template
    // spells the same name again, so a rename has to change both.
    static constexpr std::string_view Name = "GallerySetRows";
    static constexpr std::string_view Template = R"(<Window script="GallerySetRows">
  <Dimmer/>
  <Panel size="920 400" layout="column" spacing="40" padding="60">
    <Image style="frameGold"/>
    <Image style="plateStone"/>
    <Include template="Cells/SetCell" bind="on"/>
    <Include template="Cells/SetCell" bind="off"/>
  </Panel>
</Window>)";

    // The field names match the bind attributes of the two included cells; a name that differs
    // would leave its pointer null.
    static const eng::BindTable<GallerySetRows>& Bindings() {
        static const auto table =
            eng::BindTable<GallerySetRows>().Field("on", &GallerySetRows::on).Field("off", &GallerySetRows::off);
        return table;
    }

    game::SetCell* on = nullptr;
    game::SetCell* off = nullptr;

    // Puts the rows in opposite states once the base class has handled the show; a row that was
    // not bound is skipped.
    void OnShow(const game::EventArg& datas) override {
        UIBoxBase::OnShow(datas);
        if (on) on->SetEnable();
        if (off) off->SetDisable();
    }
};

// Shows the lobby anew so that it reflects a hasGame changed while it was open.
void ReopenLobby(ShotSession& shots) {
    game::UIManager& windows = game::UIManager::Instance();
    windows.Close(game::WinName::Lobby);
    windows.Open(game::WinName::Lobby);
    shots.Reach(game::WinName::Lobby);
}

/// A card the player has not unlocked: the first attack card's row under an id of its own.
constexpr int LockedCardId = 9901;
// Both shown as a card of its own, at levels 1 and 2, and used as the source row for the locked
// card.
constexpr int StrikeId = 101;
constexpr int CurseId = 1;
/// A card with two recommendations.
constexpr int RecommendingCardId = 337;
constexpr int PoisonBuffId = 1001;

// Adds the locked card to the live table and to the manager's lock list. The strike row is copied
// by value first, so row 101 keeps its own lock and rarity; without that row nothing is added.
void AddLockedCard() {
    game::ConfigManager& config = game::ConfigManager::Instance();
    // A second call finds row 9901 and stops here, so neither the row nor the list entry is
    // doubled.
    if (config.Card.Find(LockedCardId)) return;
    if (const game::CardConfig* strike = config.Card.Find(StrikeId)) {
        game::CardConfig locked = *strike;
        locked.ID = LockedCardId;
        locked.Lock = 1;
        locked.Rare = 2;
        config.Card.Add({locked});
        game::CardPickManager::Instance().LockCardList.push_back(LockedCardId);
    }
}

// Opens one card's description over the lobby, snaps it under the given name and waits for the
// lobby again, so that calls can follow one another. With preview set, the window's toggle is
// tapped before the picture is taken.
void CardDescShot(ShotSession& shots, int cardId, int level, const std::string& name, bool preview = false) {
    using game::WinName;
    game::UIManager& windows = game::UIManager::Instance();
    const game::CardData card = game::Model::Instance().Card().CollectCardData(cardId, level);
    windows.OpenPop(WinName::CardDesc, {}, card, game::ECardDescType::Normal);
    if (!shots.Reach(WinName::CardDesc)) return;
    if (preview)
        if (eng::Node* toggle = shots.Part(WinName::CardDesc, "Panel/Preview")) shots.Tap(*toggle);
    shots.Snap(name);
    windows.Close(WinName::CardDesc);
    shots.Reach(WinName::Lobby);
}

void WriteDescriptions(ShotSession& shots) {
    using game::WinName;
    // Has to come before the locked shot, which looks its card up by id 9901.
    AddLockedCard();
    CardDescShot(shots, StrikeId, 1, "UICardDesc");
    CardDescShot(shots, StrikeId, 2, "UICardDesc-Level2");
    CardDescShot(shots, LockedCardId, 1, "UICardDesc-Locked");
    CardDescShot(shots, CurseId, 1, "UICardDesc-Curse");
    CardDescShot(shots, RecommendingCardId, 1, "UICardDesc-Recommend");
    CardDescShot(shots, RecommendingCardId, 1, "UICardDesc-Preview", true);

    game::BuffBase* poison = game::Model::Instance().Buff().CollectBuff(PoisonBuffId, 1, 3);
    game::UIManager::Instance().OpenPop(WinName::BuffDesc, {}, poison);
    if (shots.Reach(WinName::BuffDesc)) {
        shots.Snap("UIBuffDesc");
        game::UIManager::Instance().Close(WinName::BuffDesc);
    }
    shots.Reach(WinName::Lobby);
}

void WriteAll(ShotSession& shots) {
    using game::WinName;
    game::UIManager& windows = game::UIManager::Instance();

    // The age check passes on the frame after the login window shows, so it is taken at once.
    if (!shots.Reach(WinName::Login, 0)) return;
    shots.Snap("UILogin");

    // A fresh save: no run to continue. The new-game button is held down to show its pressed look.
    if (!shots.Reach(WinName::Lobby)) return;
    if (eng::Node* newGame = shots.Part(WinName::Lobby, "Runs/NewGame")) {
        shots.Press(*newGame);
        shots.Snap("UILobby");
        // Letting go away from the button keeps the press from counting as a click, which would
        // start the new game and leave the lobby that the next steps need.
        shots.ReleaseAside();
    }
    // A saved run: the continue button shows.
    game::GameData& save = *game::GameDataManager::Instance().gameData;
    // Changes the running game's own data through the reference. It is set back to false after the
    // picture, so the later lobby and the new game at the end see a save without a run.
    save.hasGame = true;
    ReopenLobby(shots);
    shots.Snap("UILobby-SavedRun");
    save.hasGame = false;
    ReopenLobby(shots);

    windows.OpenPop(WinName::Setting);
    if (shots.Reach(WinName::Setting)) {
        shots.Snap("UISet");
        if (eng::Node* music = shots.Part(WinName::Setting, "Panel/Music/Switch")) {
            shots.Tap(*music);
            shots.Snap("UISet-MusicOff");
            // The second tap switches the music back, leaving the setting as it was found.
            shots.Tap(*music);
        }
        windows.Close(WinName::Setting);
    }
    windows.OpenPop(GallerySetRows::Name);
    if (shots.Reach(GallerySetRows::Name)) {
        shots.Snap("SetCell");
        windows.Close(GallerySetRows::Name);
    }
    windows.OpenPop(game::RateView::Name);
    if (shots.Reach(game::RateView::Name)) {
        shots.Snap("RateView");
        windows.Close(game::RateView::Name);
    }
    shots.Reach(WinName::Lobby);

    windows.OpenFix(WinName::Toast, {}, game::LanguageModel::GetLanguage(CopiedText));
    if (shots.Reach(WinName::Toast)) shots.Snap("UIToast");
    // Waits out the toast's full showing time, so it does not hang over the message box pictures
    // that follow.
    shots.RunSeconds(game::UIToast::ShowSeconds);
    shots.Settle();

    game::MessageBoxModel& box = game::Model::Instance().MessageBox();
    box.ShowMessageBox(game::LanguageModel::GetLanguage(ChallengeTipText), true, true, true);
    if (shots.Reach(WinName::MessageBox)) {
        shots.Snap("UIMessageBox");
        // The boxes are answered through their own buttons, not closed by name: this one by
        // cancel, the next by confirm, the button it has.
        if (eng::Node* cancel = shots.Part(WinName::MessageBox, "Panel/Buttons/objCancel")) shots.Tap(*cancel);
    }
    shots.Reach(WinName::Lobby);
    box.ShowMessageBox(game::LanguageModel::GetLanguage(IntentionTitleText), game::LanguageModel::GetLanguage(IntentionAttackText),
                       false, false, true, {}, {});
    if (shots.Reach(WinName::MessageBox)) {
        shots.Snap("UIMessageBox-OneButton");
        if (eng::Node* confirm = shots.Part(WinName::MessageBox, "Panel/Buttons/objConfirm")) shots.Tap(*confirm);
    }

    WriteDescriptions(shots);

    // The first new game opens the story.
    if (eng::Node* newGame = shots.Part(WinName::Lobby, "Runs/NewGame")) shots.Tap(*newGame);
    if (!shots.Reach(WinName::Story)) return;
    shots.Snap("UIStory");
    if (eng::Node* story = shots.Part(WinName::Story, "Page/Story")) {
        if (auto* scroll = story->GetComponent<eng::ScrollView>()) {
            // Jumps to the far end of the text, so the two pictures show the story's beginning and
            // its end.
            scroll->SetScrollOffset(scroll->MaxScrollOffset());
            // The window is already open; reaching it again lets the scrolled page come to rest
            // before the picture.
            shots.Reach(WinName::Story);
            shots.Snap("UIStory-Scrolled");
        }
    }
}

}  // namespace

// The deployment is loaded before StartGame, so the game starts with the sample chat group, and
// the extra window is registered with its template before WriteAll opens it by name.
bool WriteGameWindows(const std::filesystem::path& folder, eng::SizeInt size) {
    ShotSession shots(folder, size);
    game::Deployment::Instance().Load(SampleDeployment);
    game::UIManager::RegisterWindow<GallerySetRows>(std::string(GallerySetRows::Name));
    eng::Templates::Instance().AddText(std::string(GallerySetRows::Name), std::string(GallerySetRows::Template));
    shots.StartGame();
    WriteAll(shots);
    return shots.Ok();
}

}  // namespace gallery
