// The libcurl transport. Transfers run on libcurl's multi interface, which the client polls once
// per frame without waiting. The peer's certificate and host name are always checked; plain HTTP
// is allowed only to a loopback address, no redirect is followed, and a reply may not grow past
// the request's limit.

#include "engine/net/HttpTransport.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fmt/format.h>
#include <map>
#include <mutex>

namespace eng {
namespace {

// Everything one request needs while it runs. libcurl keeps pointers to the URL handle, header
// list, body, error buffer and the Transfer itself, so it lives on the heap at a fixed address
// until its easy handle is gone.
struct Transfer {
    CURL* Easy = nullptr;
    CURLU* Url = nullptr;
    curl_slist* Headers = nullptr;
    std::string Body;
    std::string Reply;
    size_t MaxReplyBytes = 0;
    bool TooLarge = false;
    std::array<char, CURL_ERROR_SIZE> ErrorText{};

    // The easy handle goes first because it still refers to the URL and the headers. Null members
    // are skipped, so a transfer given up halfway through Start is freed the same way.
    ~Transfer() {
        if (Easy) curl_easy_cleanup(Easy);
        if (Url) curl_url_cleanup(Url);
        if (Headers) curl_slist_free_all(Headers);
    }
};

// Appends a piece of the reply, or nothing of it when it would pass the limit: with 80 bytes held
// and a limit of 100, a piece of 30 sets TooLarge, which Finish later turns into the error text.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer.Reply.size() + bytes > transfer.MaxReplyBytes) {
        transfer.TooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    transfer.Reply.append(data, bytes);
    return bytes;
}

std::string Lower(std::string text) {
    // Taken as unsigned char because tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool IsLoopback(const std::string& host) {
    if (Lower(host) == "localhost" || host == "[::1]") return true;
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) != 1) return false;
    return (ntohl(address.s_addr) >> 24) == 127;
}

// Copies one part of the URL and frees libcurl's string; a part that is absent comes back empty.
std::string Part(CURLU* url, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK || !value) return {};
    std::string text = value;
    curl_free(value);
    return text;
}

// The lower bound matters: libcurl reads a timeout of 0 as its default or as no limit, so 0
// seconds becomes 1 ms. 0.25 gives 250.
long Milliseconds(double seconds) { return long(std::clamp(seconds, 0.001, 3600.0) * 1000); }

class CurlTransport final : public HttpTransport {
public:
    CurlTransport() {
        // The global set-up runs once per process, before the first handle, however many
        // transports are made.
        static std::once_flag initialised;
        std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        mMulti = curl_multi_init();
    }

    ~CurlTransport() override {
        // Easy handles must leave the multi handle before they are cleaned up, and the multi
        // handle goes last.
        for (auto& [id, transfer] : mTransfers) curl_multi_remove_handle(mMulti, transfer->Easy);
        mTransfers.clear();
        curl_multi_cleanup(mMulti);
    }

    // Returns an empty string once the transfer is under way, otherwise the reason it was refused.
    // A refused transfer is in neither map and is freed on return, so Poll will not report it.
    std::string Start(uint64_t id, const HttpRequest& request) override {
        auto transfer = std::make_unique<Transfer>();
        transfer->Url = curl_url();
        if (!transfer->Url || curl_url_set(transfer->Url, CURLUPART_URL, request.Url.c_str(), 0) != CURLUE_OK)
            return "the address is not a valid URL";
        const std::string scheme = Lower(Part(transfer->Url, CURLUPART_SCHEME));
        const std::string host = Part(transfer->Url, CURLUPART_HOST);
        const bool loopback = IsLoopback(host);
        if (scheme != "https" && !(scheme == "http" && loopback))
            return fmt::format("only HTTPS is allowed, not {}://{}", scheme, host);

        transfer->Easy = curl_easy_init();
        if (!transfer->Easy) return "the transfer could not be made";
        transfer->MaxReplyBytes = request.MaxReplyBytes;
        CURL* easy = transfer->Easy;
        curl_easy_setopt(easy, CURLOPT_CURLU, transfer->Url);
        // Narrows libcurl to the scheme that was just checked.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, scheme.c_str());
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!request.CaBundle.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, request.CaBundle.c_str());
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.ConnectSeconds));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(request.TotalSeconds));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // This stops replies that announce too large a size; Collect counts the bytes of the
        // others.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.MaxReplyBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->ErrorText.data());
        if (loopback) curl_easy_setopt(easy, CURLOPT_PROXY, "");  // a loopback peer is never behind a proxy

        for (const auto& [name, value] : request.Headers)
            transfer->Headers = curl_slist_append(transfer->Headers, (name + ": " + value).c_str());
        transfer->Headers = curl_slist_append(transfer->Headers, "Expect:");  // no wait for 100-continue
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->Headers);
        if (request.Method == HttpMethod::Post) {
            transfer->Body = request.Body;
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // libcurl does not copy these bytes, hence the body kept in the transfer. The explicit
            // size lets it contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->Body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(transfer->Body.size()));
        }

        if (curl_multi_add_handle(mMulti, easy) != CURLM_OK) return "the transfer could not be started";
        // Recorded only after libcurl has taken the handle. Moving the unique_ptr leaves the
        // Transfer where it is, so the pointers given above stay valid.
        mIds[easy] = id;
        mTransfers[id] = std::move(transfer);
        return {};
    }

    // Advances all transfers without waiting and appends those that ended, whether well or badly,
    // to `finished`.
    void Poll(std::vector<HttpCompletion>& finished) override {
        if (mTransfers.empty()) return;
        int running = 0;
        curl_multi_perform(mMulti, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(mMulti, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto idFound = mIds.find(message->easy_handle);
            if (idFound == mIds.end()) continue;
            const uint64_t id = idFound->second;
            auto& transfer = *mTransfers.at(id);
            // The result is read before Remove, since taking the handle out of the multi handle
            // invalidates the message.
            finished.push_back({id, Finish(transfer, message->data.result)});
            Remove(id);
        }
    }

    void Cancel(uint64_t id) override { Remove(id); }

private:
    static HttpReply Finish(Transfer& transfer, CURLcode result) {
        HttpReply reply;
        curl_easy_getinfo(transfer.Easy, CURLINFO_RESPONSE_CODE, &reply.Status);
        // Tested first, because a transfer stopped by Collect would otherwise be reported as a
        // plain write error.
        if (transfer.TooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            reply.Error = fmt::format("the reply is larger than {} bytes", transfer.MaxReplyBytes);
            return reply;
        }
        // The body is kept even when an error is set: a 404 page arrives with "HTTP status 404"
        // beside it.
        reply.Body = std::move(transfer.Reply);
        if (result != CURLE_OK)
            reply.Error = transfer.ErrorText[0] ? transfer.ErrorText.data() : curl_easy_strerror(result);
        else if (reply.Status < 200 || reply.Status >= 300)
            reply.Error = fmt::format("HTTP status {}", reply.Status);
        return reply;
    }

    // Does nothing for an unknown id, so cancelling a finished request is harmless. The mIds entry
    // goes before the transfer, whose Easy is its key.
    void Remove(uint64_t id) {
        auto found = mTransfers.find(id);
        if (found == mTransfers.end()) return;
        curl_multi_remove_handle(mMulti, found->second->Easy);
        mIds.erase(found->second->Easy);
        mTransfers.erase(found);
    }

    CURLM* mMulti = nullptr;
    std::map<uint64_t, std::unique_ptr<Transfer>> mTransfers;
    // The way back from libcurl's handle to the request id; it gains and loses entries together
    // with mTransfers.
    std::map<CURL*, uint64_t> mIds;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeCurlTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace eng
