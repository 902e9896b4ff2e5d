// The settings file: where it lives, what it holds and how it reads back, that
// lines it does not know are kept, and that a value it cannot use gives that
// setting's default with one line why instead of stopping the game.
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/temp_folder.h"
#include "platform/win32.h"

namespace {

namespace fs = std::filesystem;

// Key names as the program's (SDL's) for the keys these tests use; the real
// names are the platform's own test's.
const std::map<int, std::string>& Names() {
  // Built on the first call and kept until the program ends, so the reference handed out stays
  // valid.
  static const std::map<int, std::string> names = [] {
    // Two of these names contain the comma that also separates keys in a settings line; the
    // round-trip test uses them for that reason.
    std::map<int, std::string> m = {{VK_LEFT, "Left"},
                                    {VK_RIGHT, "Right"},
                                    {VK_UP, "Up"},
                                    {VK_DOWN, "Down"},
                                    {VK_NUMPAD4, "Keypad 4"},
                                    {VK_NUMPAD5, "Keypad 5"},
                                    {VK_NUMPAD6, "Keypad 6"},
                                    {VK_NUMPAD8, "Keypad 8"},
                                    {VK_SPACE, "Space"},
                                    {VK_RETURN, "Return"},
                                    {VK_PAUSE, "Pause"},
                                    {VK_ESCAPE, "Escape"},
                                    {VK_F1, "F1"},
                                    {VK_F2, "F2"},
                                    {VK_F10, "F10"},
                                    {VK_NEXT, "PageDown"},
                                    {VK_OEM_COMMA, ","},
                                    {VK_SEPARATOR, "Keypad ,"}};
    // The key codes of letters are their capital ASCII codes, so the character serves as both code
    // and name.
    for (char c = 'A'; c <= 'Z'; ++c) m[c] = std::string(1, c);
    return m;
  }();
  return names;
}
// A key missing from the table gives an empty name.
std::string TestName(int vk) {
  const auto it = Names().find(vk);
  return it == Names().end() ? "" : it->second;
}
// Searches the names without regard to case, which lets a line such as "key.drop = x,space" find X
// and Space. 0 means that no key has the name.
int TestCode(std::string_view name) {
  for (const auto& [vk, n] : Names()) {
    // The sizes are compared first because std::equal takes its length from the first range alone
    // and would read past a shorter `name`.
    if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
          // std::tolower is undefined for negative values, which a plain char above 127 can be;
          // hence the casts.
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        })) {
      return vk;
    }
  }
  return 0;
}
// Both directions of the table together. Load and Save below pass the same pair, so a name written
// by one is understood by the other.
const TKeyNaming kNaming{TestName, TestCode};

TSettings Load(const fs::path& path, std::vector<std::string>& warnings) {
  return LoadSettings(path, kNaming, warnings);
}
bool Save(const fs::path& path, const TSettings& settings) {
  return SaveSettings(path, settings, kNaming);
}

class SettingsTest : public ::testing::Test {
 protected:
  // A folder for each test, so no test finds a file that another left.
  void SetUp() override { dir_ = MakeTempFolder("vantrel-settings-"); }
  // Removes links themselves, not what they lead to, so the looping link made below does no harm
  // here.
  void TearDown() override { fs::remove_all(dir_); }

  // Replaces the fixture's one settings file, so a loop over cases starts each from its own text
  // alone. Binary mode keeps "\r\n" and zero bytes as given.
  fs::path Write(const std::string& text) {
    const fs::path path = dir_ / "settings";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string Read(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    // The empty braces stand for the end-of-stream iterator, so the whole file is read, zero bytes
    // included.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
};

TEST_F(SettingsTest, PathFollowsXdgConfigHomeThenHome) {
  // Copied into strings because a later setenv may change or free the memory that getenv points
  // to.
  const std::string oldXdg = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
  const std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
  setenv("HOME", "/home/player", 1);
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(SettingsPath(), fs::path("/cfg/vantrel2/settings"));
  setenv("XDG_CONFIG_HOME", "relative/cfg", 1);  // not absolute: ignored
  EXPECT_EQ(SettingsPath(), fs::path("/home/player/.config/vantrel2/settings"));
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SettingsPath(), fs::path("/home/player/.config/vantrel2/settings"));
  unsetenv("HOME");
  // With neither variable there is no place for the file, and the path is empty; Save refuses such
  // a path, as a test below shows.
  EXPECT_EQ(SettingsPath(), fs::path());
  // The environment belongs to the whole process, so tests that run later would otherwise see the
  // values set here.
  setenv("HOME", oldHome.c_str(), 1);
  if (!oldXdg.empty()) setenv("XDG_CONFIG_HOME", oldXdg.c_str(), 1);
}

TEST_F(SettingsTest, SavedSettingsReadBackIntoANewFolder) {
  // Neither "deeper" nor "vantrel2" exists yet, so Save has to create both.
  const fs::path path = dir_ / "deeper" / "vantrel2" / "settings";
  TSettings chosen;
  chosen.Symbols = true;
  chosen.Flashes = false;
  chosen.RepeatDelay = 250;
  chosen.RepeatRate = 30;
  ChooseKey(chosen.Keys, TCommand::Left, VK_SPACE);  // swapped with the drop
  // Two of these names hold a comma themselves. The line becomes "Q, ,, Keypad ,", and reading it
  // must give back three keys, not split at each comma.
  chosen.Keys[std::size_t(TCommand::Quit)] = {'Q', VK_OEM_COMMA, VK_SEPARATOR};
  // A command without keys has to come back empty; an empty list must not be taken for a missing
  // line and given the default.
  chosen.Keys[std::size_t(TCommand::Boss)] = {};
  // The defaults are saved over the chosen settings, so the second pass also shows that old values
  // in an existing file are replaced.
  for (const TSettings& settings : {chosen, TSettings{}}) {
    ASSERT_TRUE(Save(path, settings));
    // Load has to empty the list it is given, or this entry would remain.
    std::vector<std::string> warnings = {"stale"};
    EXPECT_EQ(Load(path, warnings), settings) << Read(path);
    EXPECT_EQ(warnings, std::vector<std::string>{}) << Read(path);
  }
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), {}), 1);
}

TEST_F(SettingsTest, AFileIsNameEqualsValueLinesAPlayerCanRead) {
  TSettings settings;
  settings.Keys[std::size_t(TCommand::Drop)] = {'X'};
  settings.RepeatDelay = 250;
  const fs::path path = dir_ / "settings";
  ASSERT_TRUE(Save(path, settings));
  // Compares the whole text, so the order of the lines, the spelling of the names and the spacing
  // are fixed too. A repeat rate that was not chosen is written as "desktop", not as a number.
  EXPECT_EQ(Read(path),
            "# Vantrel II settings: \"name = value\" lines\n"
            "key.left = Left, Keypad 4\n"
            "key.right = Right, Keypad 6\n"
            "key.turn-clockwise = Down, Keypad 5\n"
            "key.turn-counter-clockwise = Up, Keypad 8\n"
            "key.drop = X\n"
            "key.start = Return\n"
            "key.pause = Pause, P\n"
            "key.sound = S\n"
            "key.computer = A\n"
            "key.full-screen = F\n"
            "key.symbols = C\n"
            "key.boss = Escape\n"
            "key.about = F1\n"
            "key.quit = Q, PageDown, F10\n"
            "key.settings = F2\n"
            "repeat.delay = 250\n"
            "repeat.rate = desktop\n"
            "flashes = on\n"
            "symbols = off\n");
}

TEST_F(SettingsTest, ReadsWhatAPlayerMightWrite) {
  struct TCase {
    const char* Text;
    TSettings Expected;
  };
  // Each expected value starts from the defaults and changes just what its text names.
  TSettings symbols;
  symbols.Symbols = true;
  TSettings hand;
  // Keys keep the order of the line, and names match in either case, with or without a blank after
  // the comma.
  hand.Keys[std::size_t(TCommand::Drop)] = {'X', VK_SPACE};
  // "key.boss =" with nothing after it is a valid choice of no key, not a bad value.
  hand.Keys[std::size_t(TCommand::Boss)] = {};
  hand.RepeatRate = 40;
  TSettings edges;  // the repeat's ends are allowed
  edges.RepeatDelay = 50;
  edges.RepeatRate = 100;
  TSettings taken;  // a key named for drop is no longer left's
  taken.Keys[std::size_t(TCommand::Drop)] = {VK_LEFT};
  taken.Keys[std::size_t(TCommand::Left)] = {VK_NUMPAD4};
  const TCase cases[] = {
      {"# Vantrel II settings\nsymbols=on\n", symbols},  // as the game wrote it before
      {"# mine\n\n  symbols = on  \r\n", symbols},
      {"symbols=on\nsymbols=off", TSettings{}},  // the last one counts
      {"", TSettings{}},
      {"key.drop = x,space\nkey.boss =\nrepeat.rate=40\n", hand},
      {"key.drop = Left\n", taken},
      {"repeat.delay = 50\nrepeat.rate = 100\n", edges},
      {"colour = red\nkey.jump = J\n", TSettings{}},  // a later version's names
  };
  for (const TCase& c : cases) {
    std::vector<std::string> warnings;
    EXPECT_EQ(Load(Write(c.Text), warnings), c.Expected) << c.Text;
    // Unknown names such as "colour" pass without a warning, so a file written for more settings
    // does not draw complaints.
    EXPECT_EQ(warnings, std::vector<std::string>{}) << c.Text;
  }
}

// Each value that cannot be used gives its own setting's default and one
// line naming the line; the rest of the file still counts.
TEST_F(SettingsTest, ABadValueGivesItsDefaultAndOneLineWhy) {
  // Numbers are tried just outside the range (2001), below zero, and too large for 32 bits
  // (99999999999), which must be reported like the others and not wrap round to a usable value.
  struct TCase {
    std::string Line;
    // An empty function means that the bad line leaves its setting at the default.
    std::function<void(TSettings&)> Expected;  // beside symbols on
    const char* Why;
  } const cases[] = {
      {"flashes = maybe", [](TSettings&) {}, "it is \"on\" or \"off\"; it is on, as at first"},
      {"symbols = yes", [](TSettings& s) { s.Symbols = false; }, "\"on\" or \"off\""},
      {"repeat.delay = 10", [](TSettings&) {}, "milliseconds from 50 to 2000; it is desktop"},
      {"repeat.delay = -300", [](TSettings&) {}, "milliseconds from 50 to 2000"},
      {"repeat.delay = 2001", [](TSettings&) {}, "milliseconds from 50 to 2000"},
      {"repeat.rate = fast", [](TSettings&) {}, "repeats a second from 1 to 100"},
      {"repeat.rate = 99999999999", [](TSettings&) {}, "repeats a second from 1 to 100"},
      {"key.drop = X, Nope", [](TSettings&) {}, "no key is named \"Nope\"; it is Space"},
      {"key.settings =", [](TSettings&) {}, "the settings need a key; it is F2"},
      {"key.pause = F2", [](TSettings& s) { s.Keys[std::size_t(TCommand::Pause)] = {}; },
       "no key was left for the settings; F2 opens them"},
      {"just words", [](TSettings&) {}, "not a \"name = value\" line"},
  };
  for (const TCase& c : cases) {
    TSettings expected;
    expected.Symbols = true;
    c.Expected(expected);
    const std::string text = "symbols = on\n" + c.Line + "\n";
    std::vector<std::string> warnings;
    EXPECT_EQ(Load(Write(text), warnings), expected) << c.Line;
    ASSERT_EQ(warnings.size(), 1u) << c.Line;
    EXPECT_NE(warnings[0].find(c.Why), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos) << warnings[0];
    // This line is well formed by itself. The trouble is that it takes the settings' only key, so
    // F2 goes back to them, the pause is left with no key, and the warning is not expected to
    // quote the line.
    if (c.Line != "key.pause = F2") {
      EXPECT_NE(warnings[0].find("line 2, \"" + c.Line + "\""), std::string::npos) << warnings[0];
    }
  }
}

TEST_F(SettingsTest, AKeyNamedTwiceGoesToTheLaterLineWithAWord) {
  TSettings expected;
  // The first line replaced left's two default keys with X and the second took X away, so nothing
  // is left for it.
  expected.Keys[std::size_t(TCommand::Left)] = {};
  expected.Keys[std::size_t(TCommand::Drop)] = {'X'};
  std::vector<std::string> warnings;
  EXPECT_EQ(Load(Write("key.left = X\nkey.drop = X\n"), warnings), expected);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("line 2, \"key.drop = X\": X was left's"), std::string::npos)
      << warnings[0];
  // A bad value's default does not take a key another line named.
  expected = TSettings{};
  // Pause takes S, the sound's default. The bad name would give the sound that default again, but
  // S now belongs to a line the player wrote, so the sound stays without a key.
  expected.Keys[std::size_t(TCommand::Pause)] = {'S'};
  expected.Keys[std::size_t(TCommand::Sound)] = {};
  EXPECT_EQ(Load(Write("key.pause = S\nkey.sound = Nope\n"), warnings), expected);
  // Just the bad name is reported: taking a key that another command had merely by default needs
  // no word.
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SettingsTest, ThePlayersOwnLinesAreKeptWhereTheyStand) {
  const fs::path path =
      Write("# my keys\nsymbols=off\ncolour = red\nsymbols = off\nnot a setting\n");
  // Saving edits the existing text: the first "symbols" line gets the new value in place, the
  // second is dropped, and lines the game does not know stay in their order.
  TSettings settings;
  settings.Symbols = true;
  ASSERT_TRUE(Save(path, settings));
  const std::string text = Read(path);
  // Compares what stands before the first key line. Settings that the file did not mention are
  // added after the player's own lines.
  EXPECT_EQ(text.substr(0, text.find("key.left")),
            "# my keys\nsymbols = on\ncolour = red\nnot a setting\n");
  EXPECT_NE(text.find("flashes = on\n"), std::string::npos);
}

TEST_F(SettingsTest, WhatCannotBeAFileGivesDefaultsAndOneLineWhy) {
  // The length 11 keeps the zero byte after the ten characters of "symbols=on"; without it the
  // string would end there and be a valid file.
  struct TCase {
    std::string Text;
    const char* Why;
  } const cases[] = {
      {std::string("symbols=on\0", 11), "is damaged (it is not a settings file)"},
      {"symbols=on\n" + std::string(5000, '#'), "larger than a settings file"},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> warnings;
    // Both texts begin with a usable "symbols=on", yet the defaults are expected: such a file is
    // refused as a whole, not read up to the damage.
    EXPECT_EQ(Load(Write(c.Text), warnings), TSettings{}) << c.Why;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.Why), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos) << warnings[0];
  }
}

// What a player's folder may hold instead of a settings file: the defaults
// and one line, never an exception, a hang or a block on a FIFO; only a
// missing file (a first start) is not worth a word.
TEST_F(SettingsTest, WhatIsNoSettingsFileGivesDefaultsWithoutAHang) {
  const fs::path loop = dir_ / "loop";
  // The target is relative to the link's own folder, so the link leads to itself.
  fs::create_symlink("loop", loop);
  const fs::path fifo = dir_ / "fifo";
  // Opening a FIFO for reading normally waits for a writer, and none comes here, so a plain open
  // would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  // A folder that may not be searched; the superuser may search any, so a
  // name the system refuses to look up stands in for it then.
  fs::create_directories(dir_ / "locked" / "vantrel2");
  fs::permissions(dir_ / "locked", fs::perms::none);
  // 300 characters are more than the 255 that common file systems allow in a name, so the lookup
  // fails for the superuser as well.
  const fs::path locked = geteuid() != 0 ? dir_ / "locked" / "vantrel2" / "settings"
                                         : dir_ / std::string(300, 'x') / "settings";
  struct TCase {
    fs::path Path;
    // A missing file and a missing folder both count as a first start and give no warning.
    const char* Why;  // nullptr: nothing said
  } const cases[] = {
      {loop, "it is a loop of links, not a settings file"},
      {fifo, "it is a FIFO, not a settings file"},
      {dir_ / "folder", "it is a folder, not a settings file"},
      {locked, "cannot be read ("},
      {dir_ / "none", nullptr},
      {dir_ / "none" / "settings", nullptr},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> warnings = {"stale"};
    EXPECT_EQ(Load(c.Path, warnings), TSettings{}) << c.Path;
    if (c.Why == nullptr) {
      EXPECT_EQ(warnings, std::vector<std::string>{}) << c.Path;
    } else {
      ASSERT_EQ(warnings.size(), 1u) << c.Path;
      EXPECT_NE(warnings[0].find(c.Why), std::string::npos) << warnings[0];
      EXPECT_EQ(warnings[0].find('\n'), std::string::npos) << warnings[0];
    }
  }
  // Gives the access back so that TearDown can look into the folder and remove it.
  fs::permissions(dir_ / "locked", fs::perms::owner_all);
}

// A player who keeps the file elsewhere and links to it keeps the link.
TEST_F(SettingsTest, SavingThroughALinkReplacesTheFileItLeadsTo) {
  const fs::path real = dir_ / "dotfiles" / "settings";
  fs::create_directories(real.parent_path());
  std::ofstream(real) << "symbols=off\n";
  const fs::path link = dir_ / "vantrel2" / "settings";
  fs::create_directories(link.parent_path());
  fs::create_symlink(real, link);
  ASSERT_TRUE(Save(link, TSettings{true}));
  // Renaming a new file onto the link's path would replace the link itself, so Save has to find
  // where it leads first.
  EXPECT_TRUE(fs::is_symlink(link));
  std::vector<std::string> warnings;
  // Reads through the real path, which shows that the new settings reached the linked file.
  EXPECT_EQ(Load(real, warnings), TSettings{true});
}

TEST_F(SettingsTest, UnwritablePlaceIsReportedAndLeavesNothingBehind) {
  // A file where the folder should be.
  std::ofstream(dir_ / "vantrel2") << "x";
  // The parent is a regular file, so the folder cannot be created, and Save answers false.
  EXPECT_FALSE(Save(dir_ / "vantrel2" / "settings", TSettings{true}));
  EXPECT_FALSE(Save({}, TSettings{true}));
  // A folder where the file should be: the new file is not left lying.
  fs::create_directories(dir_ / "cfg" / "settings");
  // A file cannot be renamed over a folder, so the save fails at its last step, when the new text
  // may already be on disk.
  EXPECT_FALSE(Save(dir_ / "cfg" / "settings", TSettings{true}));
  // The one entry is the "settings" folder itself; a forgotten temporary file would make it two.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "cfg"), {}), 1);
}

}  // namespace
