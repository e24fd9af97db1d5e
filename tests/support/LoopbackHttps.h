#pragma once
// A small HTTPS server on 127.0.0.1 for tests of the HTTP client: it runs on a thread of the test,
// answers each request with the reply it was given (after an optional delay), and keeps the raw
// bytes of every request it read. Its certificate is made when the test runs, self-signed, so a
// client trusts it only when told to.

#include "engine/host/Engine.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

/// A self-signed certificate and its private key, in PEM.
struct TestCertificate {
    std::string CertificatePem;
    std::string KeyPem;

    /// Valid for the given subject alternative names ("IP:127.0.0.1", "DNS:localhost").
    static TestCertificate Make(const std::string& subjectAltNames);
    /// Writes the certificate where a client can read it as its trusted authority.
    void WriteCertificate(const std::filesystem::path& path) const;
};

class LoopbackHttpsServer {
public:
    struct Reply {
        int Status = 200;
        std::string Body;
        std::chrono::milliseconds Delay{0};
    };

    explicit LoopbackHttpsServer(const TestCertificate& certificate);
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    int Port() const { return mPort; }
    /// "https://127.0.0.1:<port>"
    std::string Address() const;

    void SetReply(Reply reply);
    /// Every request read (a connection that sent nothing leaves none): the request line, the headers and the body, as received.
    std::vector<std::string> Requests() const;
    /// Connections whose TLS handshake did not complete (the client refused the certificate).
    int FailedHandshakes() const;

    /// The body of a raw request: what follows the blank line.
    static std::string BodyOf(const std::string& request);
    /// A header's value in a raw request, or empty; the name is matched without regard to case.
    static std::string HeaderOf(const std::string& request, const std::string& name);

private:
    void Serve();
    void Handle(int socket);

    void* mContext = nullptr;  // the server's TLS context
    int mListener = -1;
    int mPort = 0;
    std::thread mThread;
    mutable std::mutex mMutex;
    std::condition_variable mWake;
    bool mStop = false;
    Reply mReply;
    std::vector<std::string> mRequests;
    int mFailedHandshakes = 0;
};

/// Steps the engine until `done` holds or `limit` of wall time has passed (the network runs on the
/// wall clock, not the headless frame clock); returns whether `done` became true.
bool StepUntil(eng::Engine& engine, const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(10));

/// A port on 127.0.0.1 on which nothing listens (it was bound and released).
int ClosedLoopbackPort();

}  // namespace testing_support
