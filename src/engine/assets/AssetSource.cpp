/*
 * Two sources for the loader: one reads files below a root folder, the other serves bytes from
 * maps whose latency, failures and completion order can be set. Both report a failed read as an
 * empty result with a reason. The folder source keeps the default latency of one frame and request
 * order.
 */
#include "engine/assets/AssetSource.h"

#include "engine/assets/AssetPaths.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <fstream>

namespace eng {
namespace {

/// Addresses stay inside the asset tree: relative, without a step up.
bool InsideTree(const std::filesystem::path& relative) {
    // The root name is tested apart because on Windows a path such as "C:card.json" has one
    // without being absolute.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    // Compares whole parts, so "a..b" passes while "a/../b" is refused even though it would end
    // inside the tree.
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

}  // namespace

DirectorySource::DirectorySource(std::filesystem::path root) : mRoot(std::move(root)) {}

std::optional<Bytes> DirectorySource::Read(std::string_view address, std::string& error) {
    const std::filesystem::path relative(address);
    if (!InsideTree(relative)) {
        error = "the address leaves the asset folder";
        return std::nullopt;
    }
    // An empty root is resolved at each read, so a later change of the program's asset root takes
    // effect here.
    const std::filesystem::path path = (mRoot.empty() ? AssetPaths::Root() : mRoot) / relative;
    std::error_code code;
    // The error code overload reports trouble as false instead of throwing; a folder also ends up
    // here.
    if (!std::filesystem::is_regular_file(path, code)) {
        error = "no such file";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot be opened";
        return std::nullopt;
    }
    Bytes data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        error = "read failed";
        return std::nullopt;
    }
    return data;
}

void MemorySource::Put(std::string address, Bytes data) { mData.insert_or_assign(std::move(address), std::move(data)); }

void MemorySource::Put(std::string address, std::string_view text) { Put(std::move(address), Bytes(text.begin(), text.end())); }

void MemorySource::Remove(std::string_view address) {
    // Searching by view and erasing by iterator avoids building a string for the key.
    if (auto found = mData.find(address); found != mData.end()) mData.erase(found);
}

void MemorySource::SetFailing(std::string address, bool failing) {
    if (failing)
        mFailing.insert(std::move(address));
    else if (auto found = mFailing.find(address); found != mFailing.end())
        mFailing.erase(found);
}

void MemorySource::SetOrder(Order order, std::uint32_t seed) {
    mOrder = order;
    mShuffleState = seed;
}

int MemorySource::ReadCount(std::string_view address) const {
    auto found = mReads.find(address);
    return found == mReads.end() ? 0 : found->second;
}

std::optional<Bytes> MemorySource::Read(std::string_view address, std::string& error) {
    // Counted before the checks, so failed and missing reads count as well.
    ++mReads[std::string(address)];
    if (mFailing.contains(address)) {
        error = "failure injected";
        return std::nullopt;
    }
    auto found = mData.find(address);
    if (found == mData.end()) {
        error = "not in the store";
        return std::nullopt;
    }
    // Hands out a copy, so the stored bytes can be read again.
    return found->second;
}

int MemorySource::LatencyFrames(std::string_view address) const {
    auto found = mLatencyOf.find(address);
    return found == mLatencyOf.end() ? mLatency : found->second;
}

void MemorySource::ArrangeCompletions(std::vector<DueLoad>& due) {
    switch (mOrder) {
        case Order::Request: break;
        case Order::Reverse: std::reverse(due.begin(), due.end()); break;
        case Order::Shuffled: {
            Random random(mShuffleState);
            // Swaps each slot, from the last down to the second, with a drawn one; lists of none
            // or one stay as they are.
            for (size_t i = due.size(); i > 1; --i) std::swap(due[i - 1], due[size_t(random.Range(0, int(i)))]);
            // Carries the generator on to the next call, so successive frames shuffle differently
            // while the same seed and calls replay the same orders. Calls with nothing due advance
            // it too.
            mShuffleState = random.Next();
            break;
        }
    }
}

}  // namespace eng
