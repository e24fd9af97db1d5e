/*
 * Writes through each LogUtil level with its switch off and then on, and compares what the
 * engine's log captured.
 */
#include "CoreFixture.h"

#include "shell/core/LogUtil.h"

namespace game {
namespace {

class LogUtilTest : public testing::CoreTest {};

TEST_F(LogUtilTest, WritesALevelOnlyWhileItsSwitchIsOn) {
    struct Case {
        bool* Switch;
        void (*Write)(std::string_view);
        eng::LogLevel Level;
    };
    const Case cases[] = {
        {&LogUtil::LogNormalEnable, &LogUtil::Log, eng::LogLevel::Info},
        {&LogUtil::LogWarningEnable, &LogUtil::LogWarning, eng::LogLevel::Warning},
        {&LogUtil::LogErrorEnable, &LogUtil::LogError, eng::LogLevel::Error},
    };
    // Drops lines captured during set-up, so each count below covers one case.
    eng::Log::TakeCaptured();
    for (const Case& c : cases) {
        EXPECT_FALSE(*c.Switch) << "off by default";
        c.Write("hidden");
        *c.Switch = true;
        c.Write("shown");
        *c.Switch = false;
        const auto lines = eng::Log::TakeCaptured();
        // A single line proves that "hidden" was dropped rather than delayed.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Text, "shown");
        EXPECT_EQ(lines[0].Level, c.Level);
    }
}

}  // namespace
}  // namespace game
