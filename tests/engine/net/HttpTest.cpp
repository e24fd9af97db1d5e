/*
 * Exercises the HTTP client against real TLS servers on the loopback address while a headless
 * engine steps frames. The fixture writes a test certificate to disk and makes it the client's
 * trusted bundle, so a test that needs trust to fail replaces the bundle after setup. Most tests
 * send through a helper that runs frames until the completion has stored a reply, then judge
 * status, error and body, and often what the server recorded. The last two tests cover coroutine
 * callers, cancellation and completions that throw.
 */
#include "engine/net/Http.h"

#include "engine/tasks/Scope.h"
#include "support/HeadlessEngine.h"
#include "support/LoopbackHttps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

using testing_support::LoopbackHttpsServer;
using testing_support::StepUntil;
using testing_support::TestCertificate;

class HttpTest : public testing_support::HeadlessEngineTest {
protected:
    void SetUp() override {
        // The base setup comes first because the lines below already use the engine's storage
        // folder.
        HeadlessEngineTest::SetUp();
        caFile = engine->GetStorage().Folder() / "test-ca.pem";
        certificate.WriteCertificate(caFile);
        eng::Http::Instance().SetCaBundle(caFile.string());
    }

    /// Sends and waits; the reply, or none when no reply came in time.
    std::optional<eng::HttpReply> Exchange(eng::HttpRequest request) {
        // The completion fills this local while frames run. Callers assert that it holds a value
        // before they read it, since a wait that runs out returns it empty.
        std::optional<eng::HttpReply> reply;
        eng::Http::Instance().Send(std::move(request), [&](eng::HttpReply got) { reply = std::move(got); });
        StepUntil(*engine, [&] { return reply.has_value(); });
        return reply;
    }

    eng::HttpRequest PostTo(const std::string& url, std::string body = "{}") {
        eng::HttpRequest request;
        request.Method = eng::HttpMethod::Post;
        request.Url = url;
        request.Body = std::move(body);
        request.Headers = {{"Content-Type", "application/json"}};
        return request;
    }

    static inline const TestCertificate certificate = TestCertificate::Make("IP:127.0.0.1");
    std::filesystem::path caFile;
};

TEST_F(HttpTest, PostsBodyAndHeadersOverVerifiedTls) {
    LoopbackHttpsServer server(certificate);
    server.SetReply({200, R"({"ok":true})"});
    auto reply = Exchange(PostTo(server.Address() + "/submit", R"({"a":1})"));
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->Succeeded()) << reply->Error;
    EXPECT_EQ(reply->Body, R"({"ok":true})");
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string request = server.Requests()[0];
    EXPECT_EQ(request.substr(0, request.find("\r\n")), "POST /submit HTTP/1.1");
    EXPECT_EQ(LoopbackHttpsServer::HeaderOf(request, "Content-Type"), "application/json");
    EXPECT_EQ(LoopbackHttpsServer::BodyOf(request), R"({"a":1})");
}

TEST_F(HttpTest, VerificationIsOn) {
    LoopbackHttpsServer server(certificate);
    eng::Http::Instance().SetCaBundle("");  // the system's authorities know nothing of the test's
    auto untrusted = Exchange(PostTo(server.Address() + "/"));
    ASSERT_TRUE(untrusted);
    EXPECT_FALSE(untrusted->Succeeded());
    // Status 0 marks an exchange that ended without any HTTP status, which sets it apart from a
    // server's own error such as 500.
    EXPECT_EQ(untrusted->Status, 0);
    EXPECT_NE(untrusted->Error.find("certificate"), std::string::npos) << untrusted->Error;
    // The handshake fails before any HTTP is sent, so the body never reaches a server the client
    // does not trust.
    EXPECT_TRUE(server.Requests().empty());

    // A trusted certificate made out to another name fails the host-name check.
    const auto otherName = TestCertificate::Make("DNS:elsewhere.invalid");
    const auto otherCa = engine->GetStorage().Folder() / "other-ca.pem";
    otherName.WriteCertificate(otherCa);
    LoopbackHttpsServer misnamed(otherName);
    eng::Http::Instance().SetCaBundle(otherCa.string());
    auto wrongHost = Exchange(PostTo(misnamed.Address() + "/"));
    ASSERT_TRUE(wrongHost);
    EXPECT_FALSE(wrongHost->Succeeded());
    EXPECT_NE(wrongHost->Error.find("name"), std::string::npos) << wrongHost->Error;
    EXPECT_TRUE(misnamed.Requests().empty());
    // The count belongs to the first server alone. The host-name failure happened on the other
    // server and does not add to it.
    EXPECT_EQ(server.FailedHandshakes(), 1);
}

TEST_F(HttpTest, RefusesPlainHttpButToLoopback) {
    // The second URL shows that loopback excuses only plain HTTP and not other schemes, and the
    // last that a private network address does not count as loopback.
    for (const char* url : {"http://example.invalid/api", "ftp://127.0.0.1/x", "not a url", "http://10.0.0.1/"}) {
        SCOPED_TRACE(url);
        eng::HttpRequest request = PostTo(url);
        request.ConnectSeconds = 0.2;
        auto reply = Exchange(request);
        ASSERT_TRUE(reply);
        EXPECT_FALSE(reply->Succeeded());
        EXPECT_EQ(reply->Status, 0);
    }
    // Plain HTTP to a loopback port gets as far as the connection (nothing listens there).
    auto loopback = Exchange(PostTo("http://127.0.0.1:" + std::to_string(testing_support::ClosedLoopbackPort())));
    ASSERT_TRUE(loopback);
    // The exchange still fails, as the port is closed. What matters is that the error is not the
    // refusal of the scheme.
    EXPECT_EQ(loopback->Error.find("only HTTPS"), std::string::npos) << loopback->Error;
}

TEST_F(HttpTest, ErrorsStatusesTimeoutsAndLimits) {
    LoopbackHttpsServer server(certificate);

    server.SetReply({500, "broken"});
    auto failed = Exchange(PostTo(server.Address() + "/"));
    // A reply did arrive, so status and body are kept, yet an error status alone is enough to make
    // the exchange unsuccessful.
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->Succeeded());
    EXPECT_EQ(failed->Status, 500);
    EXPECT_EQ(failed->Body, "broken");

    // One byte over the limit fails the whole exchange and leaves the body empty, not cut short.
    // The next case sends exactly the limit and succeeds, so the limit is inclusive.
    server.SetReply({200, std::string(eng::HttpRequest::DefaultMaxReplyBytes + 1, 'x')});
    auto large = Exchange(PostTo(server.Address() + "/"));
    ASSERT_TRUE(large);
    EXPECT_FALSE(large->Succeeded());
    EXPECT_TRUE(large->Body.empty());

    server.SetReply({200, std::string(eng::HttpRequest::DefaultMaxReplyBytes, 'x')});
    auto atLimit = Exchange(PostTo(server.Address() + "/"));
    ASSERT_TRUE(atLimit);
    EXPECT_TRUE(atLimit->Succeeded()) << atLimit->Error;

    // The server holds its reply for 3 s while the request allows 0.4 s. The 2.5 s bound below
    // lies between them, so passing shows that the client's own limit ended the wait.
    server.SetReply({200, "late", std::chrono::milliseconds(3000)});
    eng::HttpRequest slow = PostTo(server.Address() + "/");
    slow.TotalSeconds = 0.4;
    const auto start = std::chrono::steady_clock::now();
    const uint64_t firstFrame = Frame();
    auto timedOut = Exchange(slow);
    ASSERT_TRUE(timedOut);
    EXPECT_FALSE(timedOut->Succeeded());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    EXPECT_GT(Frame() - firstFrame, 10u);  // frames went on while the server kept quiet

    auto refused = Exchange(PostTo("https://127.0.0.1:" + std::to_string(testing_support::ClosedLoopbackPort())));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->Succeeded());
    EXPECT_EQ(refused->Status, 0);
}

// The address is taken by value so that the coroutine keeps its own copy after the caller's
// temporary is gone. The result is written only once the await resumes, so a task cancelled before
// then leaves it empty. The pointed-to optional must outlive the task.
eng::Task<> AwaitReply(std::string url, std::optional<eng::HttpReply>* out) {
    eng::HttpRequest request;
    request.Url = std::move(url);
    *out = co_await eng::Http::Instance().Post(std::move(request));
}

TEST_F(HttpTest, TasksAwaitRepliesAndCancellingForgetsTheRequest) {
    LoopbackHttpsServer server(certificate);
    server.SetReply({200, "done"});
    std::optional<eng::HttpReply> awaited;
    eng::Spawn(AwaitReply(server.Address() + "/", &awaited));
    ASSERT_TRUE(StepUntil(*engine, [&] { return awaited.has_value(); }));
    EXPECT_EQ(awaited->Body, "done");

    server.SetReply({200, "late", std::chrono::milliseconds(300)});
    // Declared outside the block so that it outlives the scope and can still be inspected after
    // the task is cancelled.
    std::optional<eng::HttpReply> cancelled;
    {
        eng::Scope scope("short");
        scope.Start(AwaitReply(server.Address() + "/", &cancelled));
        // Lets the task start and its request become pending. Without this, the zero count after
        // the block would prove nothing.
        engine->RunFrames(2);
        EXPECT_EQ(eng::Http::Instance().PendingCount(), 1u);
    }
    // Leaving the block destroyed the scope, which cancelled the task and withdrew its request at
    // once, with no further frame.
    EXPECT_EQ(eng::Http::Instance().PendingCount(), 0u);
    // The condition is never true, so this runs frames for the full 400 ms. That outlasts the 300
    // ms delay and gives a late reply time to show up if it were still delivered.
    StepUntil(*engine, [] { return false; }, std::chrono::milliseconds(400));
    EXPECT_FALSE(cancelled.has_value());
}

TEST_F(HttpTest, AThrowingCompletionIsLoggedAndTheFrameGoesOn) {
    eng::HttpRequest request;
    request.Url = "http://example.invalid/";  // refused at once, answered on the next frame
    bool ran = false;
    eng::Http::Instance().Send(request, [&](eng::HttpReply) {
        ran = true;
        throw std::runtime_error("completion failed");
    });
    // Even a request refused at once does not complete inside Send, so callers may finish their
    // own setup before the completion runs.
    EXPECT_FALSE(ran);
    engine->RunFrames(2);
    EXPECT_TRUE(ran);
    auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("completion failed"), std::string::npos);
}

}  // namespace
