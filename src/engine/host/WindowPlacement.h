#pragma once
// What the desktop window goes back to: its size and place as a window, kept while it is full
// screen, so that leaving full screen restores them and the size remembered for the next start is
// the window's, never the screen's. Knows no SDL, so the rules can be checked without a display.

#include "engine/host/Host.h"

#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct WindowPlace {
    SizeInt Size;
    int x = 0, y = 0;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

class WindowPlacement {
public:
    static constexpr int SmallestSide = 240;
    static constexpr int LargestSide = 16384;

    /// The remembered size as kept in the data folder ("540x960"), when it is one a window can take.
    static std::optional<SizeInt> Parse(std::string_view text);
    static std::string Format(SizeInt size);

    bool IsFullScreen() const { return mWindowed.has_value(); }
    /// Going full screen from a window placed at `windowed`; a second call while full screen
    /// keeps the first, which is the window's.
    void EnterFullScreen(WindowPlace windowed);
    /// Leaving full screen: where the window goes back to; none when it was not full screen.
    std::optional<WindowPlace> LeaveFullScreen();
    /// The size to remember for the next start, with the window now of size `current`; none when
    /// it is no size a window should open at.
    std::optional<SizeInt> SizeToRemember(SizeInt current) const;

private:
    std::optional<WindowPlace> mWindowed;
};

}  // namespace eng
