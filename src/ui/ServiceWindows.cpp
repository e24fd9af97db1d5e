#include "ui/ServiceWindows.h"

#include "engine/templates/Templates.h"
#include "shell/config/LanguageModel.h"
#include "shell/services/ServiceToast.h"
#include "shell/windows/UIManager.h"
#include "ui/common/UIAds.h"
#include "ui/lobby/UIGiftCode.h"
#include "ui/lobby/UISL.h"

namespace game {

void RegisterServiceWindows() {
    UIManager::RegisterWindow<UIGiftCode>(std::string(WinName::GiftCode));
    UIManager::RegisterWindow<UISL>(std::string(WinName::SL));
    UIManager::RegisterWindow<UIAds>(std::string(WinName::Ads));
    eng::Templates::Instance().SetTextResolver([](int textId) { return LanguageModel::GetLanguage(textId); });
    // The services' notices (no video ready, the video lost) show as toasts.
    ServiceToast::Instance().SetShower([](int textId) {
        UIManager::Instance().OpenFix(WinName::Toast, {}, LanguageModel::GetLanguage(textId));
    });
}

}  // namespace game
