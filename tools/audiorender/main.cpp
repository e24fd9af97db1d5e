// audiorender OUTDIR [NAME...]: synthesises every sound item (each variant) and music piece of the
// game's assets, or only those named, to WAV files in OUTDIR, and prints a line of figures for
// each: length, peak and RMS level, and how many samples sit at full scale. Exits with 1 when a
// recipe is broken or a clip clips.

#include "engine/assets/AssetPaths.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/Wav.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace {

constexpr double FullScale = 32767.0;

bool Report(const std::string& name, const eng::Clip& clip, const std::filesystem::path& folder) {
    double peak = 0, sum = 0;
    size_t atFullScale = 0;
    for (int16_t s : clip.Samples) {
        const double v = std::abs(double(s));
        peak = std::max(peak, v);
        sum += v * v;
        if (s >= 32767 || s <= -32767) ++atFullScale;
    }
    const double rms = clip.Samples.empty() ? 0 : std::sqrt(sum / double(clip.Samples.size()));
    auto db = [](double v) { return v > 0 ? 20 * std::log10(v / FullScale) : -120.0; };
    fmt::print("{:<22} {:6.2f} s  peak {:6.1f} dBFS  rms {:6.1f} dBFS  full-scale samples {}\n", name, clip.Seconds(),
               db(peak), db(rms), atFullScale);
    return eng::Wav::Write(folder / (name + ".wav"), clip) && atFullScale == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fmt::print(stderr, "usage: audiorender OUTDIR [NAME...]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    std::set<std::string> wanted(argv + 2, argv + argc);
    auto chosen = [&](const std::string& name) { return wanted.empty() || wanted.contains(name); };

    eng::Log::SetEchoToStderr(true);
    eng::SoundLibrary library = eng::SoundLibrary::Load(eng::AssetPaths::Resolve(eng::SoundLibrary::DefaultAddress));
    bool sound = eng::Log::ErrorCount() == 0;
    for (const std::string& name : library.ItemNames()) {
        if (!chosen(name)) continue;
        const auto& variants = library.Item(name)->Variants;
        for (size_t i = 0; i < variants.size(); ++i)
            sound &= Report(variants.size() == 1 ? name : fmt::format("{}_{}", name, i + 1), *variants[i], folder);
    }
    for (const std::string& name : library.MusicNames()) {
        if (!chosen(name)) continue;
        if (auto clip = library.MusicClip(name)) sound &= Report("Music_" + name, *clip, folder);
        else sound = false;
    }
    return sound ? 0 : 1;
}
