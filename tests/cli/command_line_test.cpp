/*
 * Checks how arguments become a CommandLine and how the help, misuse and version texts are laid
 * out. ParseCommandLine gets the arguments without the program name and reports a mistake through
 * the action kMisuse and a problem text. The tables fix that exact wording, so a reworded message
 * has to be changed here too.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Action = CommandLine::Action;

TEST(ParseCommandLine, ActionsDirectoriesAndProblems) {
  struct Case {
    std::vector<std::string> args;
    Action action;
    std::string directory;
    std::string problem;
  };
  // When --version and --help are both given, help wins, and of two directories the last one
  // counts. Options must be spelled in full, and an unknown one is reported without its value:
  // --bogus=1 is named as '--bogus'.
  const Case cases[] = {
      {{}, Action::kPlay, "", ""},
      {{"--help"}, Action::kHelp, "", ""},
      {{"--version"}, Action::kVersion, "", ""},
      {{"--version", "--help"}, Action::kHelp, "", ""},
      {{"--directory", "a b"}, Action::kPlay, "a b", ""},
      {{"--directory=/x/y"}, Action::kPlay, "/x/y", ""},
      {{"--directory", "a", "--directory=b"}, Action::kPlay, "b", ""},
      // A value is taken as it stands, even when it looks like an option.
      {{"--directory", "--help"}, Action::kPlay, "--help", ""},
      {{"--directory", "d", "--version"}, Action::kVersion, "d", ""},
      // A mistake wins over --help, wherever it stands.
      {{"--help", "--bogus"}, Action::kMisuse, "", "unknown option '--bogus'"},
      {{"--bogus=1", "--help"}, Action::kMisuse, "", "unknown option '--bogus'"},
      {{"--hel"}, Action::kMisuse, "", "unknown option '--hel'"},
      {{"-h"}, Action::kMisuse, "", "unknown option '-h'"},
      {{"--"}, Action::kMisuse, "", "unknown option '--'"},
      {{"play"}, Action::kMisuse, "", "unexpected argument 'play'"},
      {{"-"}, Action::kMisuse, "", "unexpected argument '-'"},
      {{"--help=yes"}, Action::kMisuse, "", "--help takes no value"},
      {{"--directory"}, Action::kMisuse, "", "--directory needs DIR"},
      {{"--directory="}, Action::kMisuse, "", "--directory needs a folder"},
      {{"--directory", ""}, Action::kMisuse, "", "--directory needs a folder"},
  };
  for (const Case& c : cases) {
    // Brackets keep the arguments apart in a failure message: an empty one shows as [] and "a b"
    // as [a b].
    std::string shown;
    for (const std::string& a : c.args) shown += " [" + a + "]";
    SCOPED_TRACE(shown);
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.directory, c.directory);
    EXPECT_EQ(line.problem, c.problem);
  }
}

TEST(ParseCommandLine, ScaleAndSymbols) {
  struct Case {
    std::vector<std::string> args;
    // A scale of 0 means that none was asked for; it lies outside the accepted range of 1 to 8.
    double scale;
    bool symbols;
    std::string problem;
  };
  const std::string needs = "--scale needs a number from 1 to 8, such as 2 or 1.5";
  // The number is digits, with an optional point that needs digits on both sides. Forms that
  // strtod would take, such as "2e0", " 2", "inf", "1." and ".5", must be refused. "-2" is read as
  // the value of --scale, not as an unknown option.
  const Case cases[] = {
      {{}, 0, false, ""},
      {{"--scale", "1"}, 1, false, ""},
      {{"--scale=8"}, 8, false, ""},
      {{"--scale", "2", "--symbols"}, 2, true, ""},
      {{"--scale", "1.5"}, 1.5, false, ""},
      {{"--scale=2.25"}, 2.25, false, ""},
      {{"--scale", "8.0"}, 8, false, ""},
      {{"--scale", "01.50"}, 1.5, false, ""},
      {{"--symbols"}, 0, true, ""},
      {{"--scale", "0"}, 0, false, needs},
      {{"--scale", "0.9"}, 0, false, needs},
      {{"--scale", "8.01"}, 0, false, needs},
      {{"--scale", "9"}, 0, false, needs},
      {{"--scale", "10"}, 0, false, needs},
      {{"--scale", "-2"}, 0, false, needs},
      {{"--scale", "1."}, 0, false, needs},
      {{"--scale", ".5"}, 0, false, needs},
      {{"--scale", "1,5"}, 0, false, needs},
      {{"--scale", "1.5.0"}, 0, false, needs},
      {{"--scale", "2e0"}, 0, false, needs},
      {{"--scale", " 2"}, 0, false, needs},
      {{"--scale", "inf"}, 0, false, needs},
      {{"--scale="}, 0, false, needs},
      {{"--scale"}, 0, false, "--scale needs N"},
      {{"--symbols=on"}, 0, false, "--symbols takes no value"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += " [" + a + "]";
    SCOPED_TRACE(shown);
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.problem.empty() ? Action::kPlay : Action::kMisuse);
    EXPECT_EQ(line.problem, c.problem);
    // After a mistake the scale and symbols are left unchecked, so the values in those rows of the
    // table say nothing.
    if (c.problem.empty()) {
      EXPECT_EQ(line.scale, c.scale);
      EXPECT_EQ(line.symbols, c.symbols);
    }
  }
}

// rfind with position 0 tests for a prefix. The first newline of the misuse text must be its last
// character, which keeps it to one line; in the help each option starts a line, indented by two
// spaces.
TEST(CommandLineTexts, EveryOptionIsListedAndMisuseIsOneLine) {
  const std::string help = HelpText();
  EXPECT_EQ(help.rfind("Usage: vantrel2 [OPTION]...\n", 0), 0u);
  const std::string misuse = MisuseText("unknown option '--x'");
  EXPECT_EQ(misuse.rfind("vantrel2: unknown option '--x'; usage: vantrel2 ", 0), 0u);
  EXPECT_EQ(misuse.find('\n'), misuse.size() - 1);
  for (const char* option : {"--directory DIR", "--scale N", "--symbols", "--help", "--version"}) {
    EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    EXPECT_NE(misuse.find(std::string("[") + option + "]"), std::string::npos) << option;
  }
}

TEST(CommandLineTexts, VersionNamesTheProgram) {
  const std::string version = VersionText();
  // "vantrel2 " takes 9 characters, so the version starts at index 9. With one character of
  // version and the newline the least length is 11, and the check also guards the index below.
  ASSERT_GT(version.size(), 10u);
  EXPECT_EQ(version.rfind("vantrel2 ", 0), 0u);
  EXPECT_TRUE(version[9] >= '0' && version[9] <= '9');
  EXPECT_EQ(version.back(), '\n');
}

}  // namespace
