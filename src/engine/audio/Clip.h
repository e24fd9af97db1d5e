#pragma once
// A synthesised sound ready for a backend: mono 16-bit samples at the engine's one sample rate.
// Every clip has an id of its own, so a backend may cache what it uploaded without holding on to
// the clip or mistaking a new clip for a freed one at the same address.

#include <atomic>
#include <cstdint>
#include <vector>

namespace eng {

struct Clip {
    static constexpr int SampleRate = 44100;

    Clip() : Id(NextId()) {}
    explicit Clip(std::vector<int16_t> samples) : Id(NextId()), Samples(std::move(samples)) {}

    double Seconds() const { return double(Samples.size()) / SampleRate; }

    uint64_t Id;
    std::vector<int16_t> Samples;

private:
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }
};

}  // namespace eng
