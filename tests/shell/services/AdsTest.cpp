/*
 * Follows a rewarded ad from the offer in AdsModel through AdsManager to a provider and back. An
 * offer keeps its action, asks the provider whether a video is ready and shows it; the action runs
 * once, when a close follows a reward. The first tests put in a scripted provider and send the
 * reports by hand, while the last two let Initialize choose one from the deployment text. Refusals
 * are seen through the text ids that the fixture collects from the toast service.
 */
#include "shell/services/AdsManager.h"

#include "engine/assets/AssetPaths.h"
#include "engine/scene/Node.h"
#include "engine/widgets/UICanvas.h"
#include "shell/config/Deployment.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/services/AdsModel.h"
#include "shell/services/GiftCodeManager.h"
#include "shell/services/ServiceToast.h"

#include "shell/core/CoreFixture.h"

#include <deque>
#include <fstream>
#include <iterator>

namespace game {
namespace {

/// A provider driven by the test: readiness answers in turn, shows counted, reports sent by hand.
class ScriptedAds final : public IRewardedAds {
public:
    // Keeps the listener for the hand-sent reports, so Reward and Close may be called only after
    // the manager has initialized; until then Listener is null.
    void AutoLoad(const std::string& placementId, RewardedAdsListener& listener) override {
        Placement = placementId;
        Listener = &listener;
    }
    // Scripted answers are used up first and then Ready decides. The method is const, which is why
    // the queue it pops from is mutable.
    bool IsReady(const std::string&) const override {
        if (Readiness.empty()) return Ready;
        const bool ready = Readiness.front();
        Readiness.pop_front();
        return ready;
    }
    void Show(const std::string&) override { ++Shows; }

    void Reward() { Listener->OnReward(Placement); }
    void Close() { Listener->OnAdVideoClosed(Placement); }

    bool Ready = true;
    mutable std::deque<bool> Readiness;  // answered first, one a call
    int Shows = 0;
    std::string Placement;
    RewardedAdsListener* Listener = nullptr;
};

class AdsTest : public testing::CoreTest {
protected:
    // The manager is made but not initialized, so that each test can still change the provider or
    // the deployment text first.
    void SetUp() override {
        CoreTest::SetUp();
        Deployment::Instance().Load(R"({"AdsPlacementId":"reward_all","AdsAppKey":"0123456789abcdef0123456789abcdef0"})");
        ServiceToast::Instance().SetShower([this](int textId) { toasts.push_back(textId); });
        manager = &eng::Scene::Instance().CreateRoot("Ads").AddComponent<AdsManager>();
    }

    // The reference stays good after the move because only ownership passes to the manager, not
    // the object itself. SetProvider has to come before Initialize, which hands the placement and
    // the listener to the provider in use.
    ScriptedAds& UseScripted() {
        auto scripted = std::make_unique<ScriptedAds>();
        ScriptedAds& ads = *scripted;
        manager->SetProvider(std::move(scripted));
        manager->Initialize();
        return ads;
    }

    AdsModel& Ads() { return Model::Instance().Ads(); }

    AdsManager* manager = nullptr;
    std::vector<int> toasts;
};

TEST_F(AdsTest, ARewardThenACloseRunsTheActionOnce) {
    ScriptedAds& ads = UseScripted();
    EXPECT_EQ(ads.Placement, "reward_all");
    int paid = 0;
    Ads().PlayRewardAds([&] { ++paid; });
    EXPECT_EQ(ads.Shows, 1);
    ads.Reward();
    EXPECT_EQ(paid, 0) << "the action waits for the close";
    ads.Close();
    // The second close finds no action left, so paid stays at 1.
    ads.Close();
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(AdsTest, ACloseWithoutRewardRunsNothingAndTheNextAdRunsOnlyItsOwn) {
    ScriptedAds& ads = UseScripted();
    int first = 0, second = 0;
    Ads().PlayRewardAds([&] { ++first; });
    // This close comes without a reward and must also drop the first action, or the reward for the
    // second ad would pay both.
    ads.Close();
    Ads().PlayRewardAds([&] { ++second; });
    ads.Reward();
    ads.Close();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // A second offer before the close replaces the kept action.
    int replaced = 0, kept = 0;
    Ads().PlayRewardAds([&] { ++replaced; });
    Ads().PlayRewardAds([&] { ++kept; });
    ads.Reward();
    ads.Close();
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(kept, 1);
}

TEST_F(AdsTest, NotReadyAndReadinessLostShowTheirNotices) {
    ScriptedAds& ads = UseScripted();
    ads.Ready = false;
    int paid = 0;
    Ads().PlayRewardAds([&] { ++paid; });
    EXPECT_EQ(toasts, std::vector<int>{AdsModel::NoAdTextId});
    EXPECT_EQ(ads.Shows, 0);
    // No video was shown, yet a reward and a close are sent to prove that the refused action was
    // not kept for later.
    ads.Reward();
    ads.Close();
    EXPECT_EQ(paid, 0) << "an action refused for want of a video is dropped";

    toasts.clear();
    // The offer takes the true and the show takes the false. The notice is therefore the manager's
    // AdLostTextId and not the model's NoAdTextId, and Shows stays at 0.
    ads.Readiness = {true, false};  // ready at the offer, gone at the show
    Ads().PlayRewardAds([&] { ++paid; });
    EXPECT_EQ(toasts, std::vector<int>{AdsManager::AdLostTextId});
    EXPECT_EQ(ads.Shows, 0);
}

TEST_F(AdsTest, TheShippedDeploymentHasNoVideosButStillOffersThem) {
    std::ifstream shipped(eng::AssetPaths::Resolve(Deployment::Address));
    ASSERT_TRUE(shipped);
    // Loading the shipped text replaces what SetUp loaded; the empty braces are the end-of-stream
    // iterator.
    Deployment::Instance().Load(std::string(std::istreambuf_iterator<char>(shipped), {}));
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_EQ(Deployment::Instance().Get(Deployment::AdsProviderKey), "none");
    EXPECT_FALSE(GiftCodeManager::Configured());
    for (auto key : {Deployment::AdsAppKeyKey, Deployment::SessionSecrectKey, Deployment::GiftCodeClientIdKey})
        EXPECT_EQ(Deployment::Instance().Get(key), "") << key << " ships empty";
    manager->Initialize();
    EXPECT_TRUE(manager->AdsEnable) << "with it off the ad window would grant diamonds for nothing";
    // A few frames pass so that a provider that loads over time would have had the chance to
    // become ready.
    engine->RunFrames(5);
    int paid = 0;
    Ads().PlayRewardAds([&] { ++paid; });
    EXPECT_EQ(toasts, std::vector<int>{AdsModel::NoAdTextId});
    EXPECT_EQ(paid, 0);

    // The player's preference of the same name is another flag.
    Ads().RemoveAds();
    EXPECT_FALSE(Ads().AdsEnable());
    EXPECT_TRUE(manager->AdsEnable);
}

TEST_F(AdsTest, TheDevelopmentProviderCountsDownThenRewards) {
    eng::UICanvas::Install();
    Deployment::Instance().Load(R"({"AdsProvider":"development","AdsPlacementId":"dev"})");
    manager->Initialize();
    int loads = 0;
    // The bus calls a member function on a pointer to this local object, so the binding has to be
    // undone before the test returns.
    struct Counter {
        int* Loads;
        void OnLoad(const EventArg&) { ++*Loads; }
    } counter{&loads};
    EventManager::Instance().Binding(EventName::OnRewardAdsStateChange, &counter, &Counter::OnLoad);
    ASSERT_TRUE(engine->RunUntil([&] { return manager->IsRewardReady(); }, 3));
    EXPECT_EQ(loads, 1);

    int paid = 0;
    Ads().PlayRewardAds([&] { ++paid; });
    // Showing a video uses it up, so readiness falls at once and comes back only with the next
    // load.
    EXPECT_FALSE(manager->IsRewardReady());
    engine->RunFrames(2);
    eng::Node& fix = eng::UICanvas::Instance().Layer(eng::UILayer::Fix);
    EXPECT_NE(fix.Find(SimulatedAds::OverlayName), nullptr);
    EXPECT_EQ(paid, 0);
    // The limit is the countdown plus one second, counted at 60 frames a second; a countdown of 5
    // would allow 360 frames.
    ASSERT_TRUE(engine->RunUntil([&] { return paid > 0; }, (SimulatedAds::CountdownSeconds + 1) * 60));
    // The reward must not come before the whole countdown has run.
    EXPECT_GE(Frame(), uint64_t(SimulatedAds::CountdownSeconds * 60));
    engine->RunFrames(2);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(fix.Find(SimulatedAds::OverlayName), nullptr);
    EXPECT_TRUE(manager->IsRewardReady()) << "the next video loads by itself";
    // One load came before the first offer and one after the video closed.
    EXPECT_EQ(loads, 2);
    EventManager::Instance().Unbinding(EventName::OnRewardAdsStateChange, &counter, &Counter::OnLoad);
}

}  // namespace
}  // namespace game
