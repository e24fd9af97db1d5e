#pragma once
// Where the asset loader reads from: the asset folder beside the program, or an in-memory store
// that tests fill and bend (how many frames a load takes, in which order loads that fall due
// together complete, which loads fail).

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using Bytes = std::vector<std::uint8_t>;

/// A load that falls due in the current frame, as the source sees it when it orders completions.
struct DueLoad {
    std::uint64_t Id = 0;
    std::string Address;
};

class AssetSource {
public:
    virtual ~AssetSource() = default;

    /// The whole asset, or none with the reason in `error`.
    virtual std::optional<Bytes> Read(std::string_view address, std::string& error) = 0;
    /// Frames from a request to its completion; the loader never takes fewer than one.
    virtual int LatencyFrames(std::string_view address) const { return 1; }
    /// Puts the loads falling due in one frame, given in request order, in completion order.
    virtual void ArrangeCompletions(std::vector<DueLoad>& due) {}
};

/// The asset folder (AssetPaths); an address is a relative path below it.
class DirectorySource final : public AssetSource {
public:
    /// Reads below `root`; the program's asset root when empty.
    explicit DirectorySource(std::filesystem::path root = {});
    std::optional<Bytes> Read(std::string_view address, std::string& error) override;

private:
    std::filesystem::path mRoot;
};

/// Assets held in memory, for tests and tools.
class MemorySource final : public AssetSource {
public:
    enum class Order { Request, Reverse, Shuffled };

    void Put(std::string address, Bytes data);
    void Put(std::string address, std::string_view text);
    void Remove(std::string_view address);

    /// Frames every load takes, unless its address has its own.
    void SetLatencyFrames(int frames) { mLatency = frames; }
    void SetLatencyFrames(std::string address, int frames) { mLatencyOf[std::move(address)] = frames; }
    /// A failing address reads as an error even when it holds data.
    void SetFailing(std::string address, bool failing);
    /// Shuffled draws from its own generator, so a seed replays the same order.
    void SetOrder(Order order, std::uint32_t seed = 1);

    /// How often an address was read, to see what the loader's cache saved.
    int ReadCount(std::string_view address) const;

    std::optional<Bytes> Read(std::string_view address, std::string& error) override;
    int LatencyFrames(std::string_view address) const override;
    void ArrangeCompletions(std::vector<DueLoad>& due) override;

private:
    std::map<std::string, Bytes, std::less<>> mData;
    std::map<std::string, int, std::less<>> mLatencyOf;
    std::map<std::string, int, std::less<>> mReads;
    std::set<std::string, std::less<>> mFailing;
    int mLatency = 1;
    Order mOrder = Order::Request;
    std::uint32_t mShuffleState = 1;
};

}  // namespace eng
