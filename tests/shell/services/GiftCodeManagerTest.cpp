/*
 * Redeems gift codes against a real HTTPS server on the loopback address and checks what is sent,
 * granted and logged. SubmitGiftCode starts a routine that posts a signed JSON body; the reply's
 * items then reach the diamond purse, the saved preferences, the particle pool and the sound
 * player, and the fixture watches each of these. The engine has to be stepped for a routine to
 * finish, so tests wait until RunningCount falls to zero. A fixed clock makes the signature the
 * same in each run.
 */
#include "shell/services/GiftCodeManager.h"

#include "engine/animation/ParticlePool.h"
#include "engine/scene/Node.h"
#include "run/RuleModels.h"
#include "shell/config/Deployment.h"
#include "shell/core/DiamondPurse.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/core/PlayerPrefManager.h"
#include "support/LoopbackHttps.h"

#include "shell/core/CoreFixture.h"

#include <fmt/format.h>

namespace game {
namespace {

using testing_support::LoopbackHttpsServer;
using testing_support::StepUntil;
using testing_support::TestCertificate;
using Reply = LoopbackHttpsServer::Reply;

constexpr std::string_view ClientId = "abcdefghij01234567";
constexpr std::string_view Nonce = "N0NC3";
constexpr int64_t FixedClock = 1'700'000'000;
// The expected signature for FixedClock, Nonce and ClientId together; a change to one of the three
// needs a new value here.
constexpr std::string_view FixedClockSign = "9fa5fa793649c1fb8f039e4f86654c5f43fea1c4";

class GiftCodeTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        RegisterRuleModels();
        // The client is told to trust the test's own certificate authority, without which the TLS
        // handshake with the loopback server would fail.
        const auto caFile = engine->GetStorage().Folder() / "test-ca.pem";
        certificate.WriteCertificate(caFile);
        eng::Http::Instance().SetCaBundle(caFile.string());
        server = std::make_unique<LoopbackHttpsServer>(certificate);
        // The server has to exist by now, because its address goes into the deployment text.
        Configure(server->Address());
        headless->SetUtcSeconds(FixedClock);

        manager = &eng::Scene::Instance().CreateRoot("GiftCode").AddComponent<GiftCodeManager>();
        auto& particles = eng::ParticlePool::Instance();
        // A template is registered under the name the manager uses, so that the copies made for a
        // grant can be counted.
        particles.RegisterTemplate(std::string(GiftCodeManager::DiamondParticle), std::make_unique<eng::Node>("Diamond"));
        particles.SetSoundPlayer([this](const std::string& item) { sounds.push_back(item); });
        EventManager::Instance().Binding(EventName::AttrChange, this, &GiftCodeTest::OnAttrChange);
    }
    // The engine goes down while the server still stands, so a request in flight does not lose its
    // server first.
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        server.reset();
        Model::SetMaker(nullptr);
    }

    void Configure(const std::string& address) {
        // Doubled braces come out of fmt as single ones, and the three plain pairs take the
        // address, the client id and the nonce.
        Deployment::Instance().Load(fmt::format(R"({{"GiftCodeUrl":"{}","GiftCodeClientId":"{}","GiftCodeNonce":"{}"}})",
                                                address, ClientId, Nonce));
    }

    /// Submits `code` against a server answering `reply`, and waits for the routine to end.
    void Redeem(const Reply& reply, const std::string& code = "SPRING2024") {
        server->SetReply(reply);
        ASSERT_EQ(manager->SubmitGiftCode(code), GiftCodeManager::SubmitResult::Started);
        ASSERT_TRUE(StepUntil(*engine, [&] { return manager->RunningCount() == 0; }));
    }

    int Diamonds() const { return DiamondPurse::OfPlayer()->Diamond(); }
    // The default of -1 tells a value that was never saved from a saved zero.
    int SavedDiamonds() const { return PlayerPrefManager::Instance().GetInt("diamond", -1); }
    void OnAttrChange(const EventArg& arg) { diamondChanges.push_back(arg.Get<int>(2)); }

    /// The text of every line logged since the last call, each level included.
    std::string TakeLog() {
        // Taking the lines also empties the capture, so a call whose result is ignored serves to
        // discard earlier output.
        std::string all;
        for (auto& line : eng::Log::TakeCaptured()) all += line.Text + "\n";
        return all;
    }

    // Shared by the whole suite, since the fixture itself is built anew for each test. The address
    // in it must match the host the client connects to.
    static inline const TestCertificate certificate = TestCertificate::Make("IP:127.0.0.1");
    std::unique_ptr<LoopbackHttpsServer> server;
    GiftCodeManager* manager = nullptr;
    std::vector<std::string> sounds;
    std::vector<int> diamondChanges;
};

TEST_F(GiftCodeTest, TheSignIsLowercaseSha1OfTimestampNonceAndClient) {
    EXPECT_EQ(GiftCodeManager::GetSign(FixedClock, Nonce, ClientId), FixedClockSign);
    // Past 2038 the timestamp keeps its true value.
    EXPECT_EQ(GiftCodeManager::GetSign(4'102'444'800, Nonce, ClientId), "fc4ec7863d121a6b3986fbf9c8bb781dd820e151");
}

TEST_F(GiftCodeTest, TheRequestIsExactlyTheOrderedOneLineBody) {
    const std::string code = "a\"b\\c\n\xC3\xA9\xE7\xAC\xA6";  // a"b\c, a newline, é and a Chinese character
    Redeem({200, "{}"}, code);
    ASSERT_EQ(server->Requests().size(), 1u);
    const std::string request = server->Requests()[0];
    EXPECT_EQ(request.substr(0, request.find("\r\n")), "POST /api/v1.0/cdk/game/submit-simple HTTP/1.1");
    EXPECT_EQ(LoopbackHttpsServer::HeaderOf(request, "Content-Type"), "application/json");
    // The quote, backslash and newline of the code are escaped, while é and the Chinese character
    // travel as plain UTF-8 bytes. The comparison is exact, so field order, spacing and the
    // unquoted timestamp all count.
    const std::string expected = std::string(R"({"client_id":"abcdefghij01234567","gift_code":"a\"b\\c\n)") +
                                 "\xC3\xA9\xE7\xAC\xA6" +
                                 R"(","character_id":"00000000-0000-4000-8000-000000000000","nonce_str":"N0NC3",)" +
                                 R"("timestamp":1700000000,"sign":")" + std::string(FixedClockSign) + R"("})";
    EXPECT_EQ(LoopbackHttpsServer::BodyOf(request), expected);
    EXPECT_EQ(TakeLog().find("N0NC3"), std::string::npos) << "the body is never logged";
}

// One reply and its expected effects. Changes holds one entry for each granted item in order, so
// an empty list means that nothing may be granted.
struct ReplyCase {
    const char* Name;
    Reply Answer;
    int Diamonds;
    std::vector<int> Changes;
    const char* Logged;  // a text the log must hold, or none
};

TEST_F(GiftCodeTest, RepliesGrantOnlyWellFormedDiamondItems) {
    // In the row of bad amounts only 100000 survives: the negative, the largest int, the exponent
    // form, the string and the number too big for an int are each skipped without spoiling the
    // rest. The server error carries a valid item, which shows that the status is judged before
    // the body, and an escape character for the log check.
    const ReplyCase cases[] = {
        {"two items", {200, R"({"activity_id":"a1","content_obj":[{"name":"1","number":20},{"name":"1","number":30}]})"},
         50, {20, 30}, "API request succeeded"},
        {"another reward kind", {200, R"({"content_obj":[{"name":"2","number":99}]})"}, 0, {}, nullptr},
        {"no name", {200, R"({"content_obj":[{"number":99}]})"}, 0, {}, nullptr},
        {"no content", {200, R"({"activity_id":"a1"})"}, 0, {}, nullptr},
        {"empty content", {200, R"({"content_obj":[]})"}, 0, {}, nullptr},
        {"null", {200, "null"}, 0, {}, nullptr},
        {"not JSON", {200, "<html>oops</html>"}, 0, {}, "not JSON"},
        {"content not a list", {200, R"({"content_obj":{"name":"1"}})"}, 0, {}, "not a list"},
        {"bad amounts skipped, good ones kept",
         {200, R"({"content_obj":[{"name":"1","number":-5},{"name":"1","number":2147483647},)"
               R"({"name":"1","number":1e3},{"name":"1","number":"7"},{"name":"1","number":100000},)"
               R"({"name":"1","number":99999999999999999999}]})"},
         100000, {100000}, "-5 diamonds was skipped"},
        {"server error", {500, "{\"content_obj\":[{\"name\":\"1\",\"number\":5}]}\n\x1b[31mdown"}, 0, {},
         "API request failed: HTTP status 500"},
    };
    for (const ReplyCase& row : cases) {
        SCOPED_TRACE(row.Name);
        // The purse is reset before the lists are cleared, so that a change reported by the reset
        // itself is not counted for the row.
        DiamondPurse::OfPlayer()->SetDiamond(0);
        diamondChanges.clear();
        sounds.clear();
        TakeLog();
        // Copies from earlier rows may still be in the pool, so the row is judged by the
        // difference.
        const size_t particlesBefore = eng::ParticlePool::Instance().CopyCount(GiftCodeManager::DiamondParticle);
        Redeem(row.Answer);
        EXPECT_EQ(Diamonds(), row.Diamonds);
        EXPECT_EQ(diamondChanges, row.Changes);
        EXPECT_EQ(SavedDiamonds(), row.Changes.empty() ? SavedDiamonds() : row.Diamonds);
        // The sound plays once for each granted item, not once for each reply: two items give two
        // entries.
        EXPECT_EQ(sounds, std::vector<std::string>(row.Changes.size(), "Gold"));
        EXPECT_EQ(eng::ParticlePool::Instance().CopyCount(GiftCodeManager::DiamondParticle) - particlesBefore,
                  row.Changes.size());
        const std::string log = TakeLog();
        if (row.Logged) {
            EXPECT_NE(log.find(row.Logged), std::string::npos) << log;
        }
        EXPECT_EQ(log.find('\x1b'), std::string::npos) << "control characters never reach the log";
    }
}

TEST_F(GiftCodeTest, DiamondsNeverWrap) {
    // Adding 50 would pass the largest int by 40, so the purse must stop at the limit.
    DiamondPurse::OfPlayer()->SetDiamond(std::numeric_limits<int>::max() - 10);
    Redeem({200, R"({"content_obj":[{"name":"1","number":50}]})"});
    EXPECT_EQ(Diamonds(), std::numeric_limits<int>::max());
}

TEST_F(GiftCodeTest, ServerTextInTheLogIsCleanedAndCut) {
    // Without its control characters this text begins "line onelinetwo", which is how the loop
    // below finds it. The 2000 letters make it long enough to be cut.
    const std::string body = "line one\r\nline\ttwo\x07" + std::string(2000, 'x');
    Redeem({503, body});
    bool found = false;
    for (const std::string& line : TakeErrors()) {
        EXPECT_LE(line.size(), GiftCodeManager::MaxLoggedBytes + 32);
        if (line.starts_with("line oneline")) {
            found = true;
            EXPECT_EQ(line.size(), GiftCodeManager::MaxLoggedBytes);
            EXPECT_EQ(line.find_first_of("\r\n\t\x07"), std::string::npos);
        }
    }
    EXPECT_TRUE(found);
    // A cut never splits a character.
    const std::string wide = GiftCodeManager::ForLog(std::string(1000, 'a').substr(0, 511) + "\xE7\xAC\xA6");
    EXPECT_EQ(wide.size(), 511u);
}

TEST_F(GiftCodeTest, NetworkFailuresAreOnlyLoggedAndFramesGoOn) {
    // Nothing listens on this port, so the connection itself fails and the reply given to Redeem
    // is never sent.
    Configure("https://127.0.0.1:" + std::to_string(testing_support::ClosedLoopbackPort()));
    const uint64_t before = Frame();
    Redeem({});
    EXPECT_NE(TakeLog().find("API request failed"), std::string::npos);
    EXPECT_GT(Frame(), before);

    Configure(server->Address());
    // The manager gives up after 0.4 seconds while the server holds its reply for 3. Ending within
    // 2.5 seconds proves that the limit, not the reply, ended the routine, and the 5 diamonds in
    // the late reply are not granted.
    manager->TotalSeconds = 0.4;
    const auto start = std::chrono::steady_clock::now();
    Redeem({200, R"({"content_obj":[{"name":"1","number":5}]})", std::chrono::milliseconds(3000)});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    EXPECT_NE(TakeLog().find("API request failed"), std::string::npos);
    EXPECT_EQ(Diamonds(), 0);
}

TEST_F(GiftCodeTest, ConcurrentSubmitsEachGrant) {
    server->SetReply({200, R"({"content_obj":[{"name":"1","number":10}]})"});
    EXPECT_EQ(manager->SubmitGiftCode("ONE"), GiftCodeManager::SubmitResult::Started);
    // The same code is sent again on purpose: submits are not merged, so both run side by side and
    // grant 10 each.
    EXPECT_EQ(manager->SubmitGiftCode("ONE"), GiftCodeManager::SubmitResult::Started);
    EXPECT_EQ(manager->RunningCount(), 2);
    ASSERT_TRUE(StepUntil(*engine, [&] { return manager->RunningCount() == 0; }));
    EXPECT_EQ(Diamonds(), 20);
    EXPECT_EQ(server->Requests().size(), 2u);
}

TEST_F(GiftCodeTest, UnconfiguredOrInvalidCodesSendNothing) {
    EXPECT_EQ(manager->SubmitGiftCode(std::string(GiftCodeManager::MaxCodeLength + 1, 'x')),
              GiftCodeManager::SubmitResult::InvalidCode);
    // The byte C3 opens a two-byte UTF-8 character, and a parenthesis cannot be its second byte.
    EXPECT_EQ(manager->SubmitGiftCode("bad\xC3("), GiftCodeManager::SubmitResult::InvalidCode);
    EXPECT_EQ(manager->SubmitGiftCode(""), GiftCodeManager::SubmitResult::InvalidCode);
    // Sixty-four characters of three bytes each are accepted.
    std::string longest;
    // The result is 192 bytes long, which shows that the limit counts characters and not bytes.
    for (size_t i = 0; i < GiftCodeManager::MaxCodeLength; ++i) longest += "\xE7\xAC\xA6";
    EXPECT_EQ(manager->SubmitGiftCode(longest), GiftCodeManager::SubmitResult::Started);
    ASSERT_TRUE(StepUntil(*engine, [&] { return manager->RunningCount() == 0; }));

    Deployment::Instance().Load("{}");
    TakeLog();
    EXPECT_EQ(manager->SubmitGiftCode("SPRING2024"), GiftCodeManager::SubmitResult::NotConfigured);
    EXPECT_NE(TakeLog().find("not configured"), std::string::npos);
    // Gives a routine that was started by mistake time to send its request.
    engine->RunFrames(3);
    // The one request is that of the longest code; the refused ones never reached the server.
    EXPECT_EQ(server->Requests().size(), 1u);
}

}  // namespace
}  // namespace game
