// The windows of the online services on the real scene: the shipped templates, the scene's gift
// code and ad services, and a loopback HTTPS server standing in for the redemption service.

#include "engine/animation/ParticlePool.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/UICanvas.h"
#include "run/PlayerModel.h"
#include "shell/config/Deployment.h"
#include "shell/config/LanguageModel.h"
#include "shell/core/Model.h"
#include "shell/core/PlayerPrefManager.h"
#include "shell/flow/FlowFixture.h"
#include "shell/flow/GameScene.h"
#include "shell/save/GameDataManager.h"
#include "shell/services/AdsManager.h"
#include "shell/services/AdsModel.h"
#include "shell/services/GiftCodeManager.h"
#include "support/LoopbackHttps.h"
#include "support/ScriptedAds.h"
#include "ui/GameWindows.h"
#include "ui/common/UIAds.h"
#include "ui/lobby/UIGiftCode.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game::testing {
namespace {

using testing_support::LoopbackHttpsServer;
using testing_support::ScriptedAds;
using testing_support::TestCertificate;

/// Keeps the text of every toast asked for.
class RecordingToast : public UIBoxBase {
public:
    // Static because the window manager makes the toast windows itself and a test has no instance
    // to ask. The list outlives each toast, so SetUp clears it, and so does a test that counts
    // toasts per case.
    static inline std::vector<std::string> Texts;
    void OnShow(const EventArg& datas) override {
        Texts.push_back(datas.Get<std::string>(0));
        // Closing at once leaves no toast window open for the next tap or Settle.
        Close();
    }
};

// Reads a file of the source tree byte for byte. A file that cannot be opened gives an empty
// string, not an error, so a wrong path shows up only later, when the window built from that
// template is used.
std::string ReadSource(const std::string& address) {
    std::ifstream file(std::filesystem::path(RUNESTAIR_SOURCE_DIR) / address, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class ServiceWindowsTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        RecordingToast::Texts.clear();
        RegisterGameWindows();
        UIManager::RegisterWindow<RecordingToast>("RecordingToast");
        // Gives the toast's own window name a template whose script is the recorder. Code that
        // opens a toast in the usual way then ends in RecordingToast::Texts, while the three
        // windows below keep their shipped layouts.
        eng::Templates::Instance().AddText(std::string(WinName::Toast), R"(<Window script="RecordingToast"/>)");
        for (std::string_view name : {WinName::GiftCode, WinName::SL, WinName::Ads})
            eng::Templates::Instance().AddText(std::string(name),
                                               ReadSource("Assets/Templates/" + std::string(name) + ".xml"));

        BuildGameScene();
        // A fatal failure here keeps the test body from running, so no test works on a scene that
        // never reached its lobby.
        ASSERT_TRUE(engine->RunUntil([] { return UIManager::Instance().IsOpen(WinName::Lobby); }, 60));
        // After start-up, which gives the effects their own sound.
        auto& particles = eng::ParticlePool::Instance();
        // A bare node is enough for the diamond effect: the tests look only at the sound items it
        // asks for, which the player set below records in order.
        particles.RegisterTemplate(std::string(GiftCodeManager::DiamondParticle), std::make_unique<eng::Node>("Diamond"));
        particles.SetSoundPlayer([this](const std::string& item) { sounds.push_back(item); });
        Settle();
        ASSERT_TRUE(TakeErrors().empty());
    }

    // Lets pending window openings finish, then runs two more frames. The result of the wait is
    // dropped, so a window that never finishes opening is noticed only by the caller's own checks.
    void Settle() {
        engine->RunUntil([] { return !UIManager::Instance().IsOpening(); }, 60);
        engine->RunFrames(2);
    }

    template <class T>
    T& OpenWindow(std::string_view name) {
        // The lookup has to follow Settle, since opening may take several frames. T must be the
        // class of the window's script or a base of it; UIBoxBase is enough where a test only taps
        // and reads texts.
        UIManager::Instance().OpenPop(name);
        Settle();
        auto* window = dynamic_cast<T*>(UIManager::Instance().FindWindow(name));
        EXPECT_NE(window, nullptr) << name << " was not made";
        return *window;
    }

    /// A tap on the middle of the node at `path` below the window.
    void Tap(UIBoxBase& window, const std::string& path) {
        // The path is relative to the window's root node. A missing node fails the test but leaves
        // only Tap, so the calling test runs on.
        eng::Node* node = window.GetNode().Find(path);
        ASSERT_NE(node, nullptr) << path;
        eng::UICanvas& canvas = eng::UICanvas::Instance();
        // Injected pointer events are in window coordinates, so the node's world position goes
        // through the canvas first. The tap then takes the same input path as a player's.
        const eng::Vec2 at = canvas.CanvasToWindow(canvas.WorldToCanvas(node->Position()));
        // Press and release fall in different frames, so the press has been handled before the
        // release arrives.
        headless->Inject(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, 1, at});
        engine->RunFrames(1);
        headless->Inject(eng::PointerEvent{eng::PointerEvent::Kind::Up, 0, 1, at});
        engine->RunFrames(2);
    }

    // The tap comes first to give the field the focus. The whole text then arrives as one event,
    // through the field's own input handling, so its length limit applies.
    void Type(UIBoxBase& window, const std::string& text) {
        Tap(window, "Panel/Code");
        headless->Inject(eng::TextEvent{text, false});
        engine->RunFrames(1);
    }

    PlayerModel& Player() { return Model::Instance().Player(); }
    // The fallback of -1 tells a count that was never saved from a saved 0.
    int SavedDiamonds() { return PlayerPrefManager::Instance().GetInt(PlayerModel::DiamondKey, -1); }
    std::string Shown(UIBoxBase& window, const std::string& path) {
        eng::Node* node = window.GetNode().Find(path);
        return node && node->GetComponent<eng::Text>() ? node->GetComponent<eng::Text>()->GetText() : "<none>";
    }

    std::vector<std::string> sounds;
};

// ---- the gift-code window --------------------------------------------------------------------

class GiftCodeWindowTest : public ServiceWindowsTest {
protected:
    void SetUp() override {
        ServiceWindowsTest::SetUp();
        const auto caFile = engine->GetStorage().Folder() / "loopback-ca.pem";
        certificate.WriteCertificate(caFile);
        // The server must exist before the deployment is loaded, because its address becomes
        // GiftCodeUrl.
        server = std::make_unique<LoopbackHttpsServer>(certificate);
        // The authority comes through the deployment, as it would for a service with its own.
        Deployment::Instance().Load(nlohmann::json{{"GiftCodeUrl", server->Address()},
                                                   {"GiftCodeClientId", "abcdefghij01234567"},
                                                   {"GiftCodeNonce", "N0NC3"},
                                                   {"GiftCodeCaBundle", caFile.string()}}
                                        .dump());
    }
    void TearDown() override {
        // The scene goes down first, so a redemption still under way at the end of a test does not
        // lose its server before it is torn down.
        ServiceWindowsTest::TearDown();
        server.reset();
    }

    // Made once and shared by the tests of this fixture. The name in it has to match the loopback
    // address the client connects to, or the host check of the TLS handshake fails.
    static inline const TestCertificate certificate = TestCertificate::Make("IP:127.0.0.1");
    std::unique_ptr<LoopbackHttpsServer> server;
};

TEST_F(GiftCodeWindowTest, ATypedCodeRedeemedOverHttpsAddsTheDiamondsOnTheWindow) {
    Player().SetDiamond(7);
    UIGiftCode& window = OpenWindow<UIGiftCode>(WinName::GiftCode);
    EXPECT_EQ(Shown(window, "Panel/Diamonds/Count"), "7");
    // Two entries with the same name must both count: 7 + 20 + 30 = 57, with one "Gold" sound for
    // each entry.
    server->SetReply({200, R"({"activity_id":"a1","content_obj":[{"name":"1","number":20},{"name":"1","number":30}]})"});

    // The quote in the code checks the escaping: pasted raw into the JSON body it would end the
    // string early, and the parse below would fail.
    Type(window, "SPRING\"2024");
    Tap(window, "Panel/Buttons/Submit");
    // The reply comes over a real connection, so the test steps until the count changes and not
    // for a fixed number of frames.
    ASSERT_TRUE(testing_support::StepUntil(*engine, [&] { return Player().Diamond() == 57; }));
    engine->RunFrames(1);

    EXPECT_EQ(Shown(window, "Panel/Diamonds/Count"), "57") << "the window follows the diamonds";
    EXPECT_EQ(SavedDiamonds(), 57);
    EXPECT_EQ(sounds, (std::vector<std::string>{"Gold", "Gold"}));
    ASSERT_EQ(server->Requests().size(), 1u);
    const auto body = nlohmann::json::parse(LoopbackHttpsServer::BodyOf(server->Requests()[0]));
    EXPECT_EQ(body["gift_code"], "SPRING\"2024") << "the code goes as typed";
    EXPECT_EQ(window.inputCode->Value(), "SPRING\"2024") << "the code stays in the field";
    EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::GiftCode));
    EXPECT_TRUE(RecordingToast::Texts.empty());
    EXPECT_TRUE(TakeErrors().empty());

    // Showing the window again empties the field.
    window.Close();
    // The reference from the first opening is read again below, so this relies on the manager
    // showing the same window object again.
    UIManager::Instance().OpenPop(WinName::GiftCode);
    Settle();
    EXPECT_EQ(window.inputCode->Value(), "");
}

TEST_F(GiftCodeWindowTest, CodesThatCannotBeSentAreRefusedWithAToastAndNothingLeaves) {
    struct Case {
        const char* Name;
        std::string Typed;
        bool Configured;
        std::string Toast;
    };
    // The unconfigured case has to stay last, because it empties the deployment and nothing in the
    // loop restores it. Its code is not empty, so only the missing settings can cause the refusal.
    const Case cases[] = {
        {"empty", "", true, LanguageModel::GetLanguage(UIGiftCode::EmptyCodeTextId)},
        {"not configured", "SPRING2024", false, LanguageModel::GetLanguage(UIGiftCode::NotConfiguredTextId)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        RecordingToast::Texts.clear();
        if (!test.Configured) Deployment::Instance().Load("{}");
        UIGiftCode& window = OpenWindow<UIGiftCode>(WinName::GiftCode);
        if (!test.Typed.empty()) Type(window, test.Typed);
        Tap(window, "Panel/Buttons/Submit");
        engine->RunFrames(3);
        EXPECT_EQ(RecordingToast::Texts, std::vector<std::string>{test.Toast});
        EXPECT_EQ(GiftCodeManager::Instance()->RunningCount(), 0);
        window.Close();
        Settle();
    }
    // The loop clears the list for each case, so this is the toast of the last one. Looking for
    // real words shows that the text id was resolved, which comparing two lookups of the same id
    // cannot show.
    EXPECT_NE(RecordingToast::Texts.front().find("礼包码"), std::string::npos) << "a real display text";
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(GiftCodeWindowTest, TheFieldHoldsAtMostTheLongestCodeTheServiceTakes) {
    UIGiftCode& window = OpenWindow<UIGiftCode>(WinName::GiftCode);
    // A single event of six letters too many plus a multi-byte character must be cut to the limit,
    // not refused whole. The length is compared in characters, not bytes.
    Type(window, std::string(GiftCodeManager::MaxCodeLength + 6, 'A') + "符");
    EXPECT_EQ(eng::TextInput::CharacterCount(window.inputCode->Value()), GiftCodeManager::MaxCodeLength);
    server->SetReply({200, R"({"content_obj":[]})"});
    Tap(window, "Panel/Buttons/Submit");
    // A request reaching the server shows that a code of exactly the maximum length is still
    // accepted for sending.
    ASSERT_TRUE(testing_support::StepUntil(*engine, [&] { return server->Requests().size() == 1; }));
    EXPECT_TRUE(RecordingToast::Texts.empty());
}

TEST_F(GiftCodeWindowTest, TheSponsorButtonOpensOnlyAConfiguredWebPage) {
    const struct {
        // An https page opens without a toast; an empty setting and a file address each open
        // nothing and show one toast.
        const char* Setting;
        bool Opens;
    } cases[] = {{"https://example.org/sponsor", true}, {"", false}, {"file:///etc/passwd", false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Setting);
        headless->OpenedUrls.clear();
        RecordingToast::Texts.clear();
        Deployment::Instance().Load(nlohmann::json{{"SponsorUrl", test.Setting}}.dump());
        UIGiftCode& window = OpenWindow<UIGiftCode>(WinName::GiftCode);
        Tap(window, "Panel/Buttons/Sponsor");
        EXPECT_EQ(headless->OpenedUrls, test.Opens ? std::vector<std::string>{test.Setting} : std::vector<std::string>{});
        EXPECT_EQ(RecordingToast::Texts.size(), test.Opens ? 0u : 1u);
        window.Close();
        Settle();
    }
    TakeErrors();
}

// ---- the ad window ---------------------------------------------------------------------------

class AdsWindowTest : public ServiceWindowsTest {
protected:
    ScriptedAds& UseScripted() {
        auto scripted = std::make_unique<ScriptedAds>();
        ScriptedAds& ads = *scripted;
        // The manager takes ownership here, so the returned reference is good only until another
        // provider is set.
        AdsManager::Instance()->SetProvider(std::move(scripted));
        AdsManager::Instance()->Initialize();
        return ads;
    }
};

TEST_F(AdsWindowTest, ARewardedVideoPaysTwentyOnceAndTheWindowStaysOpen) {
    ScriptedAds& ads = UseScripted();
    Player().SetDiamond(5);
    UIAds& window = OpenWindow<UIAds>(WinName::Ads);
    EXPECT_EQ(Shown(window, "Panel/Offer"), LanguageModel::GetLanguage(UIAds::OfferTextId, 20));
    // The check above would also pass if the text had no place for the number; this one proves
    // that 20 is really shown.
    EXPECT_NE(Shown(window, "Panel/Offer").find("20"), std::string::npos);

    Tap(window, "Panel/Ads");
    EXPECT_EQ(ads.Shows, 1);
    ads.Reward();
    EXPECT_EQ(Player().Diamond(), 5) << "paid at the close";
    ads.Close();
    // The second close is deliberate: a repeated callback must not pay again, so 5 becomes 25 and
    // not 45.
    ads.Close();
    EXPECT_EQ(Player().Diamond(), 25);
    EXPECT_EQ(SavedDiamonds(), 25);
    EXPECT_EQ(sounds, std::vector<std::string>{"Gold"});

    // Closed before its reward: nothing; the window is still there for another go.
    Tap(window, "Panel/Ads");
    ads.Close();
    EXPECT_EQ(Player().Diamond(), 25);
    EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::Ads));
    EXPECT_TRUE(RecordingToast::Texts.empty());
}

TEST_F(AdsWindowTest, NoVideoOrALostOneShowsItsToastAndPaysNothing) {
    ScriptedAds& ads = UseScripted();
    UIAds& window = OpenWindow<UIAds>(WinName::Ads);
    ads.Ready = false;
    Tap(window, "Panel/Ads");
    // The answers are used up in order, one per readiness query. The first tap fails at the offer
    // and this one at the show, which gives two different toasts and no video.
    ads.Readiness = {true, false};  // ready at the offer, gone at the show
    Tap(window, "Panel/Ads");
    engine->RunFrames(2);
    EXPECT_EQ(RecordingToast::Texts, (std::vector<std::string>{LanguageModel::GetLanguage(AdsModel::NoAdTextId),
                                                               LanguageModel::GetLanguage(AdsManager::AdLostTextId)}));
    EXPECT_EQ(ads.Shows, 0);
    EXPECT_EQ(Player().Diamond(), 0);
}

TEST_F(AdsWindowTest, TheShippedProvidersAndTheSwitchedOffService) {
    // The scene's own provider, as the deployment chose it: none, so never ready.
    UIAds& window = OpenWindow<UIAds>(WinName::Ads);
    Tap(window, "Panel/Ads");
    EXPECT_EQ(RecordingToast::Texts, std::vector<std::string>{LanguageModel::GetLanguage(AdsModel::NoAdTextId)});
    EXPECT_EQ(Player().Diamond(), 0);

    // The development stand-in counts down, then pays.
    Deployment::Instance().Load(R"({"AdsProvider":"development","AdsPlacementId":"dev"})");
    // With no provider set, Initialize picks one from the settings just loaded.
    AdsManager::Instance()->SetProvider(nullptr);
    AdsManager::Instance()->Initialize();
    engine->RunFrames(2);
    Tap(window, "Panel/Ads");
    EXPECT_EQ(Player().Diamond(), 0);
    // The limit is the countdown plus one second, at 60 frames a second.
    ASSERT_TRUE(engine->RunUntil([&] { return Player().Diamond() == 20; }, (SimulatedAds::CountdownSeconds + 1) * 60));
    // Still the one toast from the first tap; the development video added none.
    EXPECT_EQ(RecordingToast::Texts.size(), 1u);

    // With the service switched off the window grants at once, without a video.
    AdsManager::Instance()->AdsEnable = false;
    Tap(window, "Panel/Ads");
    EXPECT_EQ(Player().Diamond(), 20 + UIAds::NoAdsDiamond);
    EXPECT_EQ(SavedDiamonds(), 20 + UIAds::NoAdsDiamond);
}

// ---- the resume offer ------------------------------------------------------------------------

TEST_F(ServiceWindowsTest, TheResumeOfferChargesStrictlyMoreThanItsCostOrOpensTheAdWindow) {
    // Marks a run as saved; without it the offer neither charges nor continues.
    GameDataManager::Instance().gameData->hasGame = true;
    UIBoxBase& window = OpenWindow<UIBoxBase>(WinName::SL);
    EXPECT_EQ(Shown(window, "Panel/Buttons/Diamond/Cost"), "10");

    Player().SetDiamond(10);
    Tap(window, "Panel/Buttons/Diamond");
    Settle();
    EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::Ads)) << "exactly the cost is not enough";
    EXPECT_EQ(Player().Diamond(), 10);
    EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::Lobby));
    // The ad window has to go before the offer below it is tapped again.
    UIManager::Instance().Close(WinName::Ads);
    Settle();

    // One more than the cost of 10 is the smallest count that passes: 11 - 10 leaves 1.
    Player().SetDiamond(11);
    windowEvents.clear();
    Tap(window, "Panel/Buttons/Diamond");
    Settle();
    EXPECT_EQ(Player().Diamond(), 1);
    EXPECT_EQ(SavedDiamonds(), 1);
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::SL));
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::Lobby));
    EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::Hud)) << "the saved run continues";
}

TEST_F(ServiceWindowsTest, TheResumeOfferByVideoContinuesOnlyAfterTheReward) {
    auto scripted = std::make_unique<ScriptedAds>();
    ScriptedAds& ads = *scripted;
    AdsManager::Instance()->SetProvider(std::move(scripted));
    AdsManager::Instance()->Initialize();
    GameDataManager::Instance().gameData->hasGame = true;
    UIBoxBase& window = OpenWindow<UIBoxBase>(WinName::SL);

    Tap(window, "Panel/Buttons/Ads");
    ads.Close();
    Settle();
    EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::SL)) << "no reward, no continue";

    Tap(window, "Panel/Buttons/Ads");
    ads.Reward();
    ads.Close();
    Settle();
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::SL));
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::Lobby));
    EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::Hud));
    // Here the video pays with the continued run, not with the 20 diamonds of the ad window.
    EXPECT_EQ(Player().Diamond(), 0);
}

TEST_F(ServiceWindowsTest, WithoutASavedRunTheResumeOfferTakesNothing) {
    // Plenty for the cost of 10, so only the missing run can stop the purchase.
    Player().SetDiamond(50);
    UIBoxBase& window = OpenWindow<UIBoxBase>(WinName::SL);
    Tap(window, "Panel/Buttons/Diamond");
    Settle();
    EXPECT_EQ(Player().Diamond(), 50);
    EXPECT_TRUE(UIManager::Instance().IsOpen(WinName::Lobby));
    EXPECT_FALSE(UIManager::Instance().IsOpen(WinName::Hud));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace game::testing
