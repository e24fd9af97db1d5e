/*
 * Reads and writes the remembered window size and holds the window's place while it is full
 * screen. The held place doubles as the full-screen flag: entering sets it, leaving empties it,
 * and the size to remember comes from it whenever it is set.
 */
#include "engine/host/WindowPlacement.h"

#include <fmt/format.h>

#include <charconv>
#include <utility>

namespace eng {
namespace {

bool Sensible(SizeInt size) {
    return size.w >= WindowPlacement::SmallestSide && size.h >= WindowPlacement::SmallestSide &&
           size.w <= WindowPlacement::LargestSide && size.h <= WindowPlacement::LargestSide;
}

}  // namespace

std::optional<SizeInt> WindowPlacement::Parse(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
    const size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    SizeInt size;
    const std::string_view width = text.substr(0, cross), height = text.substr(cross + 1);
    const auto w = std::from_chars(width.data(), width.data() + width.size(), size.w);
    const auto h = std::from_chars(height.data(), height.data() + height.size(), size.h);
    // Each number must use up its whole part: "540x960x2" fails because the height stops at the
    // second cross, and "100x960" because 100 is under SmallestSide.
    if (w.ec != std::errc{} || w.ptr != width.data() + width.size() || h.ec != std::errc{} ||
        h.ptr != height.data() + height.size() || !Sensible(size))
        return std::nullopt;
    return size;
}

std::string WindowPlacement::Format(SizeInt size) { return fmt::format("{}x{}", size.w, size.h); }

void WindowPlacement::EnterFullScreen(WindowPlace windowed) {
    if (!mWindowed) mWindowed = windowed;
}

std::optional<WindowPlace> WindowPlacement::LeaveFullScreen() { return std::exchange(mWindowed, std::nullopt); }

std::optional<SizeInt> WindowPlacement::SizeToRemember(SizeInt current) const {
    // Full screen at 1920x1080 from a 540x960 window remembers 540x960.
    const SizeInt size = mWindowed ? mWindowed->Size : current;
    if (!Sensible(size)) return std::nullopt;
    return size;
}

}  // namespace eng
