/*
 * Tests line breaking and the shrinking of text to its box. Breaking is tried with the real font
 * on Chinese text over many widths, and with a measure of one unit per byte where exact lines can
 * be stated. Shrinking goes through a text component laid out in ever narrower boxes.
 */
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/widgets/Text.h"
#include "support/HeadlessEngine.h"

namespace {

using TextLayoutTest = testing_support::HeadlessEngineTest;

// Adds no separator, so the result equals the source only for text without spaces or newlines,
// which a break drops.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line;
    return all;
}

TEST_F(TextLayoutTest, NoLineStartsWithClosingPunctuationAtAnyWidth) {
    ASSERT_TRUE(eng::Font::Instance().Available());
    const std::string text = "造成6点伤害，给予3层中毒。若目标已经中毒，改为造成12点伤害，并抽一张牌！（消耗）";
    const int size = 34;
    const eng::MeasureText measure = [&](std::string_view t) { return eng::Font::Instance().Width(t, size); };
    int multiLine = 0;
    for (int width = size * 2; width <= size * 20; width += 7) {
        const auto lines = eng::BreakLines(text, width, measure);
        ASSERT_FALSE(lines.empty());
        multiLine += lines.size() > 1;
        EXPECT_EQ(Joined(lines), text) << "width " << width;  // nothing lost, nothing doubled
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_FALSE(eng::IsClosingMark(lines[i])) << "width " << width << " line " << i << ": " << lines[i];
            // A line may overrun only by the closing mark pulled onto it.
            if (measure(lines[i]) > width) {
                // Only a closing mark kept with the character before it may push a line over.
                size_t last = lines[i].size() - 1;
                while (last > 0 && (static_cast<unsigned char>(lines[i][last]) & 0xC0) == 0x80) --last;
                // The loop above steps back over UTF-8 continuation bytes to the start of the last
                // character. For the three bytes E3 80 82 it moves back two.
                EXPECT_TRUE(eng::IsClosingMark(std::string_view(lines[i]).substr(last))) << "width " << width << ": " << lines[i];
            }
        }
    }
    // Guards against an empty pass: the line-start rule means little unless many widths really
    // wrap.
    EXPECT_GT(multiLine, 10);
}

TEST_F(TextLayoutTest, BreaksAtSpacesAndNewlinesAndCutsLongWords) {
    const eng::MeasureText oneEach = [](std::string_view t) { return int(t.size()); };  // ASCII: a unit a byte
    EXPECT_EQ(eng::BreakLines("gold and gems", 9, oneEach), (std::vector<std::string>{"gold and", "gems"}));
    // Width 0 sets no limit: the words stay whole and only the newline breaks.
    EXPECT_EQ(eng::BreakLines("one\ntwo", 0, oneEach), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(eng::BreakLines("abcdefgh", 3, oneEach), (std::vector<std::string>{"abc", "def", "gh"}));
    EXPECT_TRUE(eng::BreakLines("", 10, oneEach).empty());
}

TEST_F(TextLayoutTest, LongTextShrinksToItsBoxButNotBelowTheSmallestSize) {
    eng::Node& node = eng::Scene::Instance().CreateRoot("label");
    auto& text = node.AddComponent<eng::Text>();
    text.SetText("横扫之势：消除整行方块");
    text.SetFontSize(44);
    text.SetMinFontSize(28);
    text.SetWrap(false);
    const auto roomy = text.LayOut({1000, 100}, 1);
    EXPECT_EQ(roomy.PixelSize, 44);
    // Eleven characters about one em wide need some 484 pixels at size 44, but about 352 at size
    // 32, which fits.
    const auto fitted = text.LayOut({360, 100}, 1);
    EXPECT_LT(fitted.PixelSize, 44);
    EXPECT_GE(fitted.PixelSize, 28);
    EXPECT_TRUE(fitted.Fits);
    EXPECT_LE(fitted.Width, 360);
    const auto cramped = text.LayOut({60, 100}, 1);
    EXPECT_EQ(cramped.PixelSize, 28);
    EXPECT_FALSE(cramped.Fits);
}

}  // namespace
