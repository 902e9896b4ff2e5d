// The program's command line: what it asks for, read before any display is
// opened, and the texts that answer --help and mistakes.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
  enum class Action {
    kPlay,     // start the game
    kHelp,     // print HelpText() to standard output, exit 0
    kVersion,  // print VersionText() to standard output, exit 0
    kMisuse,   // print MisuseText(problem) to standard error, exit 2
  };
  Action action = Action::kPlay;
  std::string problem;    // kMisuse: what was wrong, e.g. "unknown option '--x'"
  std::string directory;  // --directory: the folder to play in; empty for the current one
  double scale = 0;       // --scale: the window's factor, 1 to 8 (1.5 too); 0 for the desktop's
  bool symbols = false;   // --symbols: symbols on the cells from the start
};

// args: the arguments after the program's name. A mistake anywhere wins over
// --help, and --help over --version.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string HelpText();
std::string VersionText();
// One line naming the problem and the options.
std::string MisuseText(const std::string& problem);
