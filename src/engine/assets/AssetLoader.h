#pragma once
// Loads assets by address, always asynchronously: a request returns at once and completes on a
// later frame, through the scheduler, even when the asset is already in memory; loads that fall
// due together complete in the order the source gives, which need not be request order. A failed
// load is logged as an error and its callback is not called. What a load decoded stays cached by
// address and type until it is released.
//
// Typed loads go through AssetDecoder<T>: raw bytes and UTF-8 text are decoded here; tables,
// templates and other kinds add their own decoder beside their type. A task can wait for a load
// with `co_await LoadText(address)`; it then receives no asset (null) when the load fails.

#include "engine/assets/AssetSource.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Wait.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace eng {

/// Turns the bytes of an asset into a T, or says why it cannot (empty result, reason in `error`).
template <class T>
struct AssetDecoder;

template <>
struct AssetDecoder<Bytes> {
    static std::shared_ptr<const Bytes> Decode(Bytes data, std::string_view address, std::string& error);
};

/// Text: UTF-8, a leading byte-order mark dropped; malformed UTF-8 is a load error.
template <>
struct AssetDecoder<std::string> {
    static std::shared_ptr<const std::string> Decode(Bytes data, std::string_view address, std::string& error);
};

class AssetLoader {
public:
    static AssetLoader& Instance();

    /// Reads from `source` from now on; the cache is emptied. The asset folder by default.
    void SetSource(std::unique_ptr<AssetSource> source);
    /// Installs an empty in-memory store and hands it out to be filled.
    MemorySource& UseMemory();
    AssetSource& Source() { return *mSource; }

    template <class T>
    using Callback = std::function<void(std::shared_ptr<const T>)>;

    /// Starts loading the T at `address`; `done` (may be empty) runs on a later frame with the
    /// asset, or not at all when the load fails. The result cancels the call.
    template <class T>
    Pending Load(std::string address, Callback<T> done) {
        return Start(std::move(address), std::type_index(typeid(T)), Decoder<T>(), Deliver<T>(std::move(done)), false);
    }
    Pending LoadBytes(std::string address, Callback<Bytes> done) { return Load<Bytes>(std::move(address), std::move(done)); }
    Pending LoadText(std::string address, Callback<std::string> done) {
        return Load<std::string>(std::move(address), std::move(done));
    }

    /// As Load, but a failed load calls `done` with no asset (it has been logged already).
    template <class T>
    Pending LoadOrNull(std::string address, Callback<T> done) {
        return Start(std::move(address), std::type_index(typeid(T)), Decoder<T>(), Deliver<T>(std::move(done)), true);
    }

    /// Forgets what the cache holds for `address`; the next load reads it again.
    void Release(std::string_view address);
    void ClearCache();
    bool IsCached(std::string_view address) const;
    /// Requests not yet completed or cancelled.
    size_t InFlight() const;

private:
    using Erased = std::shared_ptr<const void>;
    using DecodeFn = std::function<Erased(Bytes, std::string_view, std::string&)>;
    using DeliverFn = std::function<void(const Erased&)>;

    struct Request {
        std::uint64_t Id;
        std::string Address;
        std::type_index Type;
        DecodeFn Decode;
        DeliverFn Deliver;
        bool NotifyFailure;
        std::uint64_t DueFrame;
        std::shared_ptr<bool> Cancelled;
    };

    AssetLoader();

    template <class T>
    static DecodeFn Decoder() {
        return [](Bytes data, std::string_view address, std::string& error) -> Erased {
            return AssetDecoder<T>::Decode(std::move(data), address, error);
        };
    }
    template <class T>
    static DeliverFn Deliver(Callback<T> done) {
        if (!done) return {};
        return [done = std::move(done)](const Erased& asset) { done(std::static_pointer_cast<const T>(asset)); };
    }

    Pending Start(std::string address, std::type_index type, DecodeFn decode, DeliverFn deliver, bool notifyFailure);
    void QueuePump();
    void Pump();
    void Complete(Request& request);

    std::unique_ptr<AssetSource> mSource;
    std::vector<Request> mRequests;
    std::map<std::pair<std::string, std::type_index>, Erased, std::less<>> mCache;
    std::uint64_t mNextId = 1;
    bool mPumpQueued = false;
};

namespace detail {

template <class T>
class AssetWait {
public:
    explicit AssetWait(std::string address) : mAddress(std::move(address)) {}
    AssetWait(AssetWait&& other) noexcept : mAddress(std::move(other.mAddress)), mPending(std::move(other.mPending)) {}
    ~AssetWait() { mPending.Cancel(); }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        mPending = AssetLoader::Instance().LoadOrNull<T>(mAddress, [this, handle](std::shared_ptr<const T> asset) {
            mAsset = std::move(asset);
            ResumeGuarded(handle);
        });
    }
    std::shared_ptr<const T> await_resume() {
        mPending = {};
        return std::move(mAsset);
    }

private:
    std::string mAddress;
    Pending mPending;
    std::shared_ptr<const T> mAsset;
};

}  // namespace detail

/// `co_await LoadAsset<T>(address)`: the asset, or null when the load failed.
template <class T>
detail::AssetWait<T> LoadAsset(std::string address) {
    return detail::AssetWait<T>(std::move(address));
}
inline detail::AssetWait<Bytes> LoadBytes(std::string address) { return LoadAsset<Bytes>(std::move(address)); }
inline detail::AssetWait<std::string> LoadText(std::string address) { return LoadAsset<std::string>(std::move(address)); }

}  // namespace eng
