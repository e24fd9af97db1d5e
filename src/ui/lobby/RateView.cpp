/*
 * Hands the deployment's store address to the host when it passes as a web address, and closes the
 * panel whatever came of it.
 */
#include "ui/lobby/RateView.h"

#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "shell/config/Deployment.h"
#include "ui/GameWindows.h"

#include <string>

namespace game {

const eng::BindTable<RateView>& RateView::Bindings() {
    static const auto table = eng::BindTable<RateView>()
                                  .Handler("OnBtnClose_Clicked", &RateView::OnBtnClose_Clicked)
                                  .Handler("OnBtnRate_Clicked", &RateView::OnBtnRate_Clicked);
    return table;
}

void RateView::OnBtnRate_Clicked() {
    // There are three outcomes: a web address is opened, an empty text is passed over silently,
    // and anything else is logged and not opened.
    const std::string url = Deployment::Instance().Get(Deployment::StoreUrlKey);
    // A build without a store page has nothing to open; the panel still goes.
    if (IsWebAddress(url)) eng::Engine::Instance().GetHost().OpenUrl(url);
    else if (!url.empty()) eng::Log::Error("the store address is not a web address and was not opened");
    Close();
}

}  // namespace game
