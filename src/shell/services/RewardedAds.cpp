#include "shell/services/RewardedAds.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tasks/Wait.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UICanvas.h"
#include "shell/config/LanguageModel.h"

namespace game {
namespace {

constexpr std::string_view NoProvider = "none";
constexpr std::string_view DevelopmentProvider = "development";
/// The stand-in video's countdown, {0} the seconds left.
constexpr int CountdownText = 775;
constexpr float CountdownFontSize = 64;
constexpr eng::Color OverlayDim{0, 0, 0.02f, 0.85f};
constexpr eng::Color CountdownColour{0.95f, 0.88f, 0.62f, 1};

}  // namespace

void SimulatedAds::AutoLoad(const std::string& placementId, RewardedAdsListener& listener) {
    mPlacementId = placementId;
    mListener = &listener;
    mTasks.Start(Load(), "development ad load");
}

bool SimulatedAds::IsReady(const std::string& placementId) const {
    return mLoaded && !mShowing && placementId == mPlacementId;
}

void SimulatedAds::Show(const std::string& placementId) {
    // Before AutoLoad nothing is loaded and there is no listener yet, so the call ends here
    // without a report.
    if (!IsReady(placementId)) {
        if (mListener) mListener->OnAdVideoPlayFail(placementId);
        return;
    }
    mTasks.Start(Play(), "development ad");
}

eng::Task<> SimulatedAds::Load() {
    co_await eng::NextFrame();
    mLoaded = true;
    mListener->OnAdLoad(mPlacementId);
}

eng::Task<> SimulatedAds::Play() {
    mShowing = true;
    mLoaded = false;
    mListener->OnAdVideoStart(mPlacementId);
    const eng::Handle<eng::Node> overlay = MakeOverlay();
    for (int left = CountdownSeconds; left > 0; --left) {
        // The overlay is looked up anew after each wait, because it may be gone by then; the
        // countdown 3, 2, 1 still runs to its end and the reward is still reported.
        if (eng::Node* shown = overlay.Get())
            if (auto* text = shown->GetComponentInChildren<eng::Text>()) text->SetText(LanguageModel::GetLanguage(CountdownText, left));
        co_await eng::Seconds(1);
    }
    if (eng::Node* shown = overlay.Get()) shown->Destroy();
    mShowing = false;
    // The next video loads before the reports go out: the reward may end this provider.
    mTasks.Start(Load(), "development ad load");
    // The reports after OnReward must not read members, as the listener may have ended this
    // provider, so both values are held in locals.
    RewardedAdsListener& listener = *mListener;
    const std::string placementId = mPlacementId;
    listener.OnAdVideoEnd(placementId);
    listener.OnReward(placementId);
    listener.OnAdVideoClosed(placementId);
}

eng::Handle<eng::Node> SimulatedAds::MakeOverlay() {
    if (!eng::UICanvas::Exists()) return {};
    eng::Node& overlay = eng::UICanvas::Instance().Layer(eng::UILayer::Fix).AddChild(std::string(OverlayName));
    overlay.AddComponent<eng::RectTransform>().Stretch();
    auto& dim = overlay.AddComponent<eng::Image>();  // swallows taps while the video "plays"
    dim.SetPlain();
    dim.SetColor(OverlayDim);
    eng::Node& label = overlay.AddChild("Countdown");
    label.AddComponent<eng::RectTransform>().Stretch();
    auto& text = label.AddComponent<eng::Text>();
    text.SetFontSize(CountdownFontSize);
    text.SetColor(CountdownColour);
    text.SetAlignment(eng::HAlign::Center, eng::VAlign::Middle);
    return overlay.GetHandle();
}

// An empty name or "none" quietly gives NoAds, and an unknown name does so after a warning, so the
// result is never null.
std::unique_ptr<IRewardedAds> MakeRewardedAds(std::string_view providerName) {
    if (providerName == DevelopmentProvider) return std::make_unique<SimulatedAds>();
    if (!providerName.empty() && providerName != NoProvider)
        eng::Log::Warning("Unknown ad provider \"{}\"; rewarded videos are off", providerName);
    return std::make_unique<NoAds>();
}

}  // namespace game
