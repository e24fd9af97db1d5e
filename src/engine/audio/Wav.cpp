/*
 * Writes a clip as a mono 16-bit PCM WAV file: a fixed header, then the samples.
 */
#include "engine/audio/Wav.h"

#include "engine/core/Log.h"

#include <fstream>

namespace eng {
namespace {

constexpr uint16_t PcmFormat = 1;
constexpr uint16_t Channels = 1;
constexpr uint16_t BitsPerSample = 16;
constexpr uint32_t FormatChunkSize = 16;
// What follows the size field besides the samples: 4 for WAVE, 8 + 16 for the format chunk and 8
// for the data chunk's header.
constexpr uint32_t HeaderBytesAfterSize = 36;

// Bytes go out lowest first, as WAV requires, whatever the host's byte order.
void Put32(std::ofstream& out, uint32_t value) {
    const char bytes[] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    out.write(bytes, 4);
}
void Put16(std::ofstream& out, uint16_t value) {
    const char bytes[] = {char(value), char(value >> 8)};
    out.write(bytes, 2);
}

}  // namespace

bool Wav::Write(const std::filesystem::path& file, const Clip& clip) {
    std::ofstream out(file, std::ios::binary);
    const uint32_t dataBytes = uint32_t(clip.Samples.size() * sizeof(int16_t));
    const uint16_t blockAlign = Channels * BitsPerSample / 8;
    out.write("RIFF", 4);
    Put32(out, HeaderBytesAfterSize + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, FormatChunkSize);
    Put16(out, PcmFormat);
    Put16(out, Channels);
    Put32(out, Clip::SampleRate);
    Put32(out, Clip::SampleRate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, BitsPerSample);
    out.write("data", 4);
    Put32(out, dataBytes);
    // The cast keeps the bit pattern, so -1 is written as FF FF.
    for (int16_t sample : clip.Samples) Put16(out, uint16_t(sample));
    // A stream stays failed after a failed open or write, so one check here covers the steps
    // above.
    if (!out) {
        Log::Error("Could not write {}", file.string());
        return false;
    }
    return true;
}

}  // namespace eng
