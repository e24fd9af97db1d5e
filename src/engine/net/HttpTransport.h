#pragma once
// What the HTTP client asks of the network: start a transfer, report finished ones when polled,
// drop one. The desktop and headless hosts both use the libcurl transport; a test may hand the
// engine a transport of its own.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    static constexpr double DefaultConnectSeconds = 10;
    static constexpr double DefaultTotalSeconds = 30;
    static constexpr size_t DefaultMaxReplyBytes = 64 * 1024;

    HttpMethod Method = HttpMethod::Get;
    std::string Url;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    double ConnectSeconds = DefaultConnectSeconds;
    double TotalSeconds = DefaultTotalSeconds;
    /// A reply whose body grows past this is cut off and reported as an error.
    size_t MaxReplyBytes = DefaultMaxReplyBytes;
    /// Certificates to trust in place of the system's; empty for the system's.
    std::string CaBundle;
};

struct HttpReply {
    /// The status line's code; 0 when no reply came.
    long Status = 0;
    std::string Body;
    /// Why the request failed: the transport's reason, or the status for a non-2xx reply.
    std::string Error;

    bool Succeeded() const { return Error.empty() && Status >= 200 && Status < 300; }
};

struct HttpCompletion {
    uint64_t Id = 0;
    HttpReply Reply;
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    /// Starts a transfer; returns the reason when the request is refused (it then never completes).
    virtual std::string Start(uint64_t id, const HttpRequest& request) = 0;
    /// Moves transfers that finished since the last poll into `finished`; never waits.
    virtual void Poll(std::vector<HttpCompletion>& finished) = 0;
    virtual void Cancel(uint64_t id) = 0;
};

/// The libcurl transport: HTTPS with the peer's certificate and host name checked; plain HTTP only
/// to a loopback address.
std::unique_ptr<HttpTransport> MakeCurlTransport();

}  // namespace eng
