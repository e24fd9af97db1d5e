/*
 * Walks a WindowPlacement through its life and checks the text form in which a window size is
 * saved. The first test is one sequence on one object, entering full screen twice and leaving
 * twice, so each expectation depends on the calls before it. The second test uses the static Parse
 * and Format, which need no object.
 */
#include "engine/host/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

using eng::SizeInt;
using eng::WindowPlace;
using eng::WindowPlacement;

TEST(WindowPlacement, FullScreenTwiceGivesTheWindowBackAndTheWindowsSizeIsRemembered) {
    WindowPlacement placement;
    const SizeInt screen{1080, 1920};
    const WindowPlace window{{540, 960}, 270, 480};
    EXPECT_EQ(placement.SizeToRemember(window.Size), window.Size);

    placement.EnterFullScreen(window);
    EXPECT_TRUE(placement.IsFullScreen());
    EXPECT_EQ(placement.SizeToRemember(screen), window.Size) << "closing while full screen keeps the window's size";
    placement.EnterFullScreen({screen, 0, 0});
    EXPECT_EQ(placement.SizeToRemember(screen), window.Size) << "a repeated entry does not take the screen for the window";

    EXPECT_EQ(placement.LeaveFullScreen(), window);
    EXPECT_FALSE(placement.IsFullScreen());
    // The stored window is given out once, so a second leave has nothing to return.
    EXPECT_EQ(placement.LeaveFullScreen(), std::nullopt);
    EXPECT_EQ(placement.SizeToRemember({600, 1000}), (SizeInt{600, 1000})) << "a window resized afterwards keeps its new size";
    // A width of 100 is refused here just as Parse refuses "100x960" below.
    EXPECT_EQ(placement.SizeToRemember({100, 1000}), std::nullopt);
}

TEST(WindowPlacement, OnlyASizeAWindowCanTakeIsReadBack) {
    struct Case {
        const char* text;
        std::optional<SizeInt> size;
    };
    // A trailing newline is accepted, while a third number, a sign or an inner space rejects the
    // whole text.
    for (const Case& c : {Case{"540x960", SizeInt{540, 960}}, Case{"1080x1920\n", SizeInt{1080, 1920}},
                          Case{"", std::nullopt}, Case{"540", std::nullopt}, Case{"540x", std::nullopt},
                          Case{"540x960x2", std::nullopt}, Case{"100x960", std::nullopt},
                          Case{"540x99999", std::nullopt}, Case{"-540x960", std::nullopt}, Case{"5 40x960", std::nullopt}}) {
        EXPECT_EQ(WindowPlacement::Parse(c.text), c.size) << c.text;
    }
    EXPECT_EQ(WindowPlacement::Parse(WindowPlacement::Format({720, 1280})), (SizeInt{720, 1280}));
}

}  // namespace
