/*
 * Queues load requests and completes them from a pump that runs on the next scheduler frame and
 * queues itself again while requests wait. The pump splits off the due requests, lets the source
 * arrange them, then takes each asset from the cache or reads and decodes it before calling back.
 * A request shares one flag with the Pending handed out; it means cancelled or already completed,
 * and both make the pump skip the request.
 */
#include "engine/assets/AssetLoader.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"

#include <algorithm>

namespace eng {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

/// The offset of the first malformed sequence, or none.
std::optional<size_t> FirstBadUtf8(const Bytes& text) {
    size_t i = 0;
    while (i < text.size()) {
        const std::uint8_t lead = text[i];
        int length = 1;
        std::uint32_t code = lead;
        if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07;
        else if (lead >= 0xE0) length = lead <= 0xEF ? 3 : 0, code = lead & 0x0F;
        else if (lead >= 0xC2) length = 2, code = lead & 0x1F;
        else if (lead >= 0x80) length = 0;
        // Length 0 marks a byte that cannot lead: a stray continuation, C0, C1 or anything above
        // F4. Testing the end here keeps the loop below inside the buffer when the last sequence
        // is cut short.
        if (length == 0 || i + size_t(length) > text.size()) return i;
        for (int k = 1; k < length; ++k) {
            if ((text[i + size_t(k)] & 0xC0) != 0x80) return i;
            code = (code << 6) | (text[i + size_t(k)] & 0x3F);
        }
        // Well-shaped bytes can still be malformed: E0 80 AF decodes to 0x2F, which fits in one
        // byte, so the three-byte form is refused.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
        i += size_t(length);
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<const Bytes> AssetDecoder<Bytes>::Decode(Bytes data, std::string_view, std::string&) {
    return std::make_shared<const Bytes>(std::move(data));
}

std::shared_ptr<const std::string> AssetDecoder<std::string>::Decode(Bytes data, std::string_view, std::string& error) {
    if (auto bad = FirstBadUtf8(data)) {
        error = fmt::format("not UTF-8 text (byte {})", *bad);
        return nullptr;
    }
    std::string text(data.begin(), data.end());
    if (text.starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
    return std::make_shared<const std::string>(std::move(text));
}

AssetLoader& AssetLoader::Instance() {
    static AssetLoader* instance = nullptr;
    if (!instance) {
        instance = new AssetLoader;
        // Clearing the pointer after the delete lets a later call build a new loader and register
        // its shutdown again.
        Engine::AtShutdown([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}

AssetLoader::AssetLoader() : mSource(std::make_unique<DirectorySource>()) {}

void AssetLoader::SetSource(std::unique_ptr<AssetSource> source) {
    // Null brings back the asset folder. Requests already queued stay queued and are read from the
    // new source.
    mSource = source ? std::move(source) : std::make_unique<DirectorySource>();
    mCache.clear();
}

MemorySource& AssetLoader::UseMemory() {
    auto memory = std::make_unique<MemorySource>();
    // Taken before the move; the store stays at this address, so the reference holds until the
    // source is next replaced.
    MemorySource& store = *memory;
    SetSource(std::move(memory));
    return store;
}

Pending AssetLoader::Start(std::string address, std::type_index type, DecodeFn decode, DeliverFn deliver,
                           bool notifyFailure) {
    const bool cached = mCache.contains(std::pair{address, type});
    // A request made on frame 10 with latency 3 falls due on frame 13; a cached asset, or a
    // latency of 0, falls due on frame 11.
    const int latency = cached ? 1 : std::max(1, mSource->LatencyFrames(address));
    auto cancelled = std::make_shared<bool>(false);
    mRequests.push_back({mNextId++, std::move(address), type, std::move(decode), std::move(deliver), notifyFailure,
                         Scheduler::Instance().Frame() + std::uint64_t(latency), cancelled});
    QueuePump();
    return Pending(cancelled);
}

void AssetLoader::QueuePump() {
    if (mPumpQueued) return;
    mPumpQueued = true;
    Scheduler::Instance().NextFrame([this] {
        // Cleared before pumping, so that a load started from a callback can queue the next pump.
        mPumpQueued = false;
        Pump();
    });
}

void AssetLoader::Pump() {
    const std::uint64_t frame = Scheduler::Instance().Frame();
    std::vector<Request> due;
    std::vector<Request> waiting;
    for (Request& request : mRequests) {
        if (*request.Cancelled) continue;
        (request.DueFrame <= frame ? due : waiting).push_back(std::move(request));
    }
    // The waiting list is put back before any callback runs, because a callback may start a load,
    // which appends to it.
    mRequests = std::move(waiting);

    std::vector<DueLoad> order;
    order.reserve(due.size());
    for (const Request& request : due) order.push_back({request.Id, request.Address});
    mSource->ArrangeCompletions(order);
    for (const DueLoad& next : order) {
        auto found = std::find_if(due.begin(), due.end(), [&](const Request& r) { return r.Id == next.Id; });
        // Also passes over an id the source made up or listed twice.
        if (found == due.end() || *found->Cancelled) continue;  // a callback may cancel a later one
        *found->Cancelled = true;
        Complete(*found);
    }
    for (Request& request : due)  // a source that dropped an entry does not lose the request
        if (!*request.Cancelled) {
            *request.Cancelled = true;
            Complete(request);
        }
    if (!mRequests.empty()) QueuePump();
}

void AssetLoader::Complete(Request& request) {
    const auto key = std::pair{request.Address, request.Type};
    Erased asset;
    // Looked up again here, whatever held at the request: two loads of one new asset falling due
    // together read it once, and one released meanwhile is read afresh. Failures are not cached,
    // so each attempt reads again.
    if (auto found = mCache.find(key); found != mCache.end()) {
        asset = found->second;
    } else {
        std::string error;
        auto data = mSource->Read(request.Address, error);
        if (data) asset = request.Decode(std::move(*data), request.Address, error);
        if (!asset) {
            Log::Error("asset {}: not loaded ({})", request.Address, error.empty() ? "no asset" : error);
            if (request.NotifyFailure && request.Deliver) Guarded("asset load", [&] { request.Deliver(nullptr); });
            return;
        }
        mCache.emplace(key, asset);
    }
    if (request.Deliver) Guarded("asset load", [&] { request.Deliver(asset); });
}

void AssetLoader::Release(std::string_view address) {
    // Drops the address under every type it was decoded as; callers holding the asset keep it
    // alive.
    std::erase_if(mCache, [&](const auto& entry) { return entry.first.first == address; });
}

void AssetLoader::ClearCache() { mCache.clear(); }

bool AssetLoader::IsCached(std::string_view address) const {
    return std::any_of(mCache.begin(), mCache.end(), [&](const auto& entry) { return entry.first.first == address; });
}

size_t AssetLoader::InFlight() const {
    return size_t(std::count_if(mRequests.begin(), mRequests.end(), [](const Request& r) { return !*r.Cancelled; }));
}

}  // namespace eng
