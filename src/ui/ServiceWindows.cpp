/*
 * Ties four window classes to the names they are opened by; three names come from WinName, while
 * RateView brings its own.
 */
#include "ui/ServiceWindows.h"

#include "shell/windows/UIManager.h"
#include "ui/common/UIAds.h"
#include "ui/lobby/RateView.h"
#include "ui/lobby/UIGiftCode.h"
#include "ui/lobby/UISL.h"

namespace game {

void RegisterServiceWindows() {
    UIManager::RegisterWindow<UIGiftCode>(std::string(WinName::GiftCode));
    UIManager::RegisterWindow<UISL>(std::string(WinName::SL));
    UIManager::RegisterWindow<UIAds>(std::string(WinName::Ads));
    UIManager::RegisterWindow<RateView>(std::string(RateView::Name));
}

}  // namespace game
