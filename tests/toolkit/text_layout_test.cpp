// Breaking a label's text into lines: at CR LF, and between words so that
// each line fits. Widths are set from the font's own measure of a text, so
// the cases hold whatever the font's exact metrics.
#include "toolkit/text_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/sim/sim_backend.h"

namespace {

// Text is measured through the backend.
class TextLayoutTest : public ::testing::Test {
  TSimBackend sim;
};

TFont LabelFont() {
  TFont f;
  f.Name = "Arial";
  f.Height = -11;
  return f;
}

int Width(const std::string& text) { return TextWidthOf(LabelFont(), text); }

using TLines = std::vector<std::string>;

TEST_F(TextLayoutTest, WrapBreaksBetweenWordsSoThatEachLineFits) {
  struct TCase {
    std::string Name;
    std::string Text;
    int Width;
    TLines Lines;
  };
  const std::vector<TCase> cases = {
      {"text that fits exactly", "alpha beta", Width("alpha beta"), {"alpha beta"}},
      {"one pixel short", "alpha beta", Width("alpha beta") - 1, {"alpha", "beta"}},
      {"as many words as fit",
       "alpha beta gamma delta",
       Width("alpha beta gamma"),
       {"alpha beta gamma", "delta"}},
      {"a word longer than the line stands alone",
       "a extraordinary b",
       Width("a b"),
       {"a", "extraordinary", "b"}},
      {"a long first word", "extraordinary a b", Width("a b"), {"extraordinary", "a b"}},
      {"a word wider than the whole width", "extraordinary", Width("extra"), {"extraordinary"}},
      {"CR LF breaks the line", "alpha\r\nbeta", Width("alpha beta"), {"alpha", "beta"}},
      {"LF alone too", "alpha\nbeta", Width("alpha beta"), {"alpha", "beta"}},
      {"an empty line between", "alpha\r\n\r\nbeta", Width("alpha"), {"alpha", "", "beta"}},
      {"a line ending in CR LF", "alpha\r\n", Width("alpha"), {"alpha", ""}},
      {"each paragraph wraps on its own",
       "alpha beta\r\ngamma delta",
       Width("alpha"),
       {"alpha", "beta", "gamma", "delta"}},
      {"trailing blanks that fit stay", "alpha  ", Width("alpha  "), {"alpha  "}},
      {"trailing blanks that do not fit open no line",
       "alpha beta   ",
       Width("alpha beta"),
       {"alpha beta"}},
      {"blanks at a break go with it", "alpha   beta", Width("alpha"), {"alpha", "beta"}},
      {"leading blanks stay", "  alpha", Width("  alpha"), {"  alpha"}},
      {"empty text is one empty line", "", 100, {""}},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(BreakLines(LabelFont(), c.Text, true, c.Width), c.Lines) << c.Name;
  }
}

TEST_F(TextLayoutTest, WithoutWrapOnlyLineBreaksBreak) {
  EXPECT_EQ(BreakLines(LabelFont(), "alpha beta gamma", false, 1), TLines{"alpha beta gamma"});
  EXPECT_EQ(BreakLines(LabelFont(), "alpha\r\nbeta gamma  ", false, 1),
            (TLines{"alpha", "beta gamma  "}));
}

// A negative font height is the em in pixels, a positive one the cell, of
// which the em is 87%; whatever a results file gives, nothing overflows.
TEST_F(TextLayoutTest, FontHeightsBecomeEmSizesWithoutOverflow) {
  const struct {
    int Height;
    int Pixels;
  } cases[] = {
      {-11, 11},
      {11, 10},  // (11 * 87 + 50) / 100
      {0, 1},    // the smallest face there is
      {INT_MIN, INT_MAX},
      {INT_MAX, 1868310773},  // (2147483647 * 87 + 50) / 100
  };
  for (const auto& c : cases) {
    TFont font = LabelFont();
    font.Height = c.Height;
    EXPECT_EQ(FontRequest(font).Pixels, c.Pixels) << c.Height;
  }
}

// A face too large for the font renderer, even in the default family, draws
// nothing, and the program goes on.
TEST_F(TextLayoutTest, AFaceThatCannotBeOpenedDrawsNothing) {
  TFont huge = LabelFont();
  huge.Height = -100000;
  EXPECT_EQ(TextWidthOf(huge, "Results"), 0);
  EXPECT_EQ(LineHeightOf(huge), 100000);
  EXPECT_GT(Width("Results"), 0) << "other faces still draw";
}

}  // namespace
