// Symbols on the cells: the six told apart in grey alone, the C key in and
// between games and while paused, and the choice kept in the settings file.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "form_fixture.h"

namespace {

constexpr int kCell = 30;
using TMask = std::array<bool, kCell * kCell>;

int Grey(std::uint32_t rgb) {
  return (299 * int(rgb >> 16 & 0xFF) + 587 * int(rgb >> 8 & 0xFF) + 114 * int(rgb & 0xFF)) / 1000;
}

class SymbolsTest : public FormFixture {
 protected:
  // The six colours side by side on the floor of the well, drawn.
  void ShowSixColours() {
    SetWell({{18, 1, 1}, {18, 2, 2}, {18, 3, 3}, {18, 4, 4}, {18, 5, 5}, {18, 6, 6}});
    Advance(1000);  // a fall tick composes and draws the well
  }

  // A cell's picture in grey: the pixels that stand out from the cell's own
  // fill by a clearly visible step. Empty for a plain cell.
  TMask Marks(int row, int col) const {
    const int left = kWellX + 31 * (col - 1) + 1, top = kWellY + 31 * (row - 1) + 1;
    const int fill = Grey(Pixel(left, top));  // the corner is never part of a symbol
    TMask mask{};
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        mask[std::size_t(y * kCell + x)] = std::abs(Grey(Pixel(left + x, top + y)) - fill) >= 100;
      }
    }
    return mask;
  }

  static int Count(const TMask& m) { return int(std::count(m.begin(), m.end(), true)); }
  static int Differing(const TMask& a, const TMask& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  }
};

TEST_F(SymbolsTest, SixColoursAreToldApartInGreyAlone) {
  ShowSixColours();
  for (int col = 1; col <= 6; ++col) EXPECT_EQ(Count(Marks(18, col)), 0) << "off: plain cells";

  Press('C');
  std::array<TMask, 6> marks;
  for (int col = 1; col <= 6; ++col) {
    marks[std::size_t(col - 1)] = Marks(18, col);
    // Bold: a fair part of the cell, well inside it.
    EXPECT_GE(Count(marks[std::size_t(col - 1)]), 80) << "colour " << col;
  }
  // Every pair differs in at least a tenth of the cell once the fill's own
  // grey is taken away, so no two colours rely on their grey level.
  for (int a = 0; a < 6; ++a) {
    for (int b = a + 1; b < 6; ++b) {
      EXPECT_GE(Differing(marks[std::size_t(a)], marks[std::size_t(b)]), kCell * kCell / 10)
          << "colours " << a + 1 << " and " << b + 1;
    }
  }
  // Marked cells (a run about to vanish) and empty ones carry none.
  SetWell({{18, 1, cellMarked}});
  Advance(1000);
  EXPECT_EQ(Count(Marks(18, 1)), 0);
  EXPECT_EQ(CellPixel(18, 2), 0u) << "empty cells stay black";
}

TEST_F(SymbolsTest, CKeySwitchesInAGameAndWhilePausedOnlyEndsThePause) {
  StartGame();
  Press('C');
  EXPECT_EQ(Form().SymbolsOn, 1);
  Press('P');
  ASSERT_TRUE(Game().Paused);
  Press('C');  // ends the pause, nothing else
  EXPECT_FALSE(Game().Paused);
  EXPECT_EQ(Form().SymbolsOn, 1);
  // The falling figure carries its symbols as soon as the key is pressed.
  SetWell({});
  SetFigure({0, 0, 0, 0, 5, 0, 0, 0, 0}, 5, 3);
  Press('C');
  EXPECT_EQ(Form().SymbolsOn, 0);
  EXPECT_EQ(Count(Marks(6, 4)), 0);
  Press('C');
  EXPECT_GT(Count(Marks(6, 4)), 0);
  // The computer's game takes the key too: it is not a move key.
  Press('A');
  Press('C');
  EXPECT_EQ(Form().SymbolsOn, 0);
}

TEST_F(SymbolsTest, CKeyBetweenGamesRedrawsTheWell) {
  ShowSixColours();
  ASSERT_FALSE(Game().Playing);
  Press('C');
  EXPECT_GT(Count(Marks(18, 3)), 0);
  Press('C');
  EXPECT_EQ(Count(Marks(18, 3)), 0);
}

class SymbolsSettingsTest : public SymbolsTest {
 protected:
  std::filesystem::path File() const { return SettingsFile(); }
  std::string FileText() const { return SettingsText(); }
  void WriteFile(const std::string& text) { WriteSettings(text); }
  // Takes the settings as the program does at start; returns what it said.
  std::string Use(bool symbols) { return UseSettings(symbols); }
};

TEST_F(SymbolsSettingsTest, FirstRunSaysNothingAndWritesNothing) {
  EXPECT_EQ(Use(false), "");
  EXPECT_EQ(Form().SymbolsOn, 0);
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(SymbolsSettingsTest, CKeyIsKeptForTheNextStart) {
  Use(false);
  Press('C');
  EXPECT_NE(FileText().find("symbols = on"), std::string::npos);
  Form().SymbolsOn = 0;  // as a new start would find it
  EXPECT_EQ(Use(false), "");
  EXPECT_EQ(Form().SymbolsOn, 1);
  Press('C');
  EXPECT_NE(FileText().find("symbols = off"), std::string::npos);
}

TEST_F(SymbolsSettingsTest, AskedForSymbolsAreKept) {
  WriteFile("symbols=off\n");
  EXPECT_EQ(Use(true), "");
  EXPECT_EQ(Form().SymbolsOn, 1);
  EXPECT_EQ(FileText().find("symbols = on"), 0u) << "where the file had it";
}

TEST_F(SymbolsSettingsTest, ABadValueGivesTheDefaultAndTheFileIsLeftAsItIs) {
  WriteFile("symbols=maybe\n");
  const std::string said = Use(false);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("line 1, \"symbols=maybe\""), std::string::npos) << said;
  EXPECT_EQ(Form().SymbolsOn, 0);
  EXPECT_EQ(FileText(), "symbols=maybe\n");
}

}  // namespace
