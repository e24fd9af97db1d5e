/*
 * Connects names to code in one start-up pass: window classes and cell scripts go into the
 * template registries, so that a window opened by name is built from the right class. The same
 * pass hands callbacks to the toast service, the save manager and the message-box model, which
 * thereby reach the screen through UIManager. Registering opens no window; the callbacks do that
 * later, when they are called. The pass ends by copying the stored music and sound switches to the
 * audio.
 */
#include "ui/GameWindows.h"

#include "engine/audio/Audio.h"
#include "engine/templates/Templates.h"
#include "run/RuleModels.h"
#include "shell/config/LanguageModel.h"
#include "shell/core/GameModel.h"
#include "shell/core/MessageBoxModel.h"
#include "shell/core/Model.h"
#include "shell/save/GameDataManager.h"
#include "shell/services/ServiceToast.h"
#include "shell/windows/UIManager.h"
#include "ui/common/CommonWidgets.h"
#include "ui/common/UIMessageBox.h"
#include "ui/common/UIToast.h"
#include "ui/ServiceWindows.h"
#include "ui/cards/CardCell.h"
#include "ui/cards/UIBuffDesc.h"
#include "ui/cards/UICardList.h"
#include "ui/cards/UICardDesc.h"
#include "ui/battle/BattleOverlays.h"
#include "ui/battle/BattleWindows.h"
#include "ui/battle/CardSimpleCell.h"
#include "ui/battle/UIBlockList.h"
#include "ui/battle/UICardChoose.h"
#include "ui/battle/UIGame.h"
#include "ui/lobby/UILobby.h"
#include "ui/lobby/UILogin.h"
#include "ui/lobby/UISet.h"
#include "ui/lobby/UIStory.h"

namespace game {
namespace {

/// "The game could not be saved…".
constexpr int SaveFailedText = 751;

}  // namespace

// The id becomes text at the call, before the open is handed to UIManager, so a toast that has to
// wait for a loading template is not looked up again later.
void ShowToast(int textId) { UIManager::Instance().OpenFix(WinName::Toast, {}, LanguageModel::GetLanguage(textId)); }

bool IsWebAddress(std::string_view url) { return url.starts_with("https://") || url.starts_with("http://"); }

void RegisterGameWindows() {
    eng::Templates& templates = eng::Templates::Instance();
    RegisterCommonWidgets(templates.Elements(), templates.Scripts());
    templates.SetTextResolver([](int textId) { return LanguageModel::GetLanguage(textId); });

    UIManager::RegisterWindow<UIToast>(std::string(WinName::Toast));
    UIManager::RegisterWindow<UIMessageBox>(std::string(WinName::MessageBox));
    UIManager::RegisterWindow<UILogin>(std::string(WinName::Login));
    UIManager::RegisterWindow<UILobby>(std::string(WinName::Lobby));
    UIManager::RegisterWindow<UIStory>(std::string(WinName::Story));
    UIManager::RegisterWindow<UISet>(std::string(WinName::Setting));
    templates.Scripts().Add<SetCell>("SetCell");
    RegisterServiceWindows();
    RegisterCardFaces(templates.Scripts());
    UIManager::RegisterWindow<UICardDesc>(std::string(WinName::CardDesc));
    UIManager::RegisterWindow<UIBuffDesc>(std::string(WinName::BuffDesc));
    RegisterBattleOverlays();
    RegisterBattleWindows();
    RegisterBattleScreen();
    RegisterHandCells(templates.Scripts());
    RegisterCardChoose(templates.Scripts());
    RegisterBlockList(templates.Scripts());
    RegisterCardList(templates.Scripts());

    ServiceToast::Instance().SetShower(ShowToast);
    GameDataManager::Instance().SetFailureNotice([] {
        // LayerRoot is null until UIManager has taken the canvas layers, and a toast needs the Fix
        // layer. False reports that no notice was put up; true means that the toast was asked for,
        // not that it is already visible.
        if (!UIManager::Instance().LayerRoot(EOpenType::Fix)) return false;
        ShowToast(SaveFailedText);
        return true;
    });

    // The container is made here, before start-up initialises it, so that its makers must be in.
    RegisterRuleModels();
    Model& models = Model::Instance();
    // The open carries no data, so the window has to get its content elsewhere than from the event
    // argument.
    models.MessageBox().SetOpenWindow([] { UIManager::Instance().OpenPop(WinName::MessageBox); });
    const GameModel& settings = models.Game();
    // Both switches are read once here; a later change of the settings does not reach the audio
    // through these lines.
    eng::Audio::Instance().SetMusicEnabled(settings.MusicEnable());
    eng::Audio::Instance().SetSoundEnabled(settings.SoundEnable());
}

}  // namespace game
