/*
 * Turns the argument list into a CommandLine and builds the help, version and misuse texts. One
 * table of options feeds all of it: Read looks each argument up there and lets the row's own
 * function store the value in a Request, while HelpText and MisuseText walk the same rows.
 * ParseCommandLine then decides which request wins.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

// What the options found so far ask for, before the precedence is applied.
struct Request {
  bool help = false;
  bool version = false;
  std::string directory;
  double scale = 0;
  bool symbols = false;
};

// A factor written as digits with an optional fraction ("2", "1.5"), or 0
// for anything else.
double Factor(const std::string& text) {
  // Both sides of the point are checked before from_chars runs, because from_chars alone would
  // also take "1e1" or "inf" and would stop quietly at trailing letters. In "1.5" the point is at
  // 1, so "1" and "5" are checked; "2." and ".5" fail on their empty side.
  const std::size_t point = text.find('.');
  const auto digits = [](std::string_view part) {
    return !part.empty() && part.size() <= 6 &&
           std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::string_view all = text;
  if (!digits(all.substr(0, point)) ||
      (point != std::string::npos && !digits(all.substr(point + 1)))) {
    return 0;
  }
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// One option: its name without "--", the placeholder of its value (empty for
// a switch), one line of help, and what it sets. The table below drives both
// the parsing and the texts, so adding an option means adding a row (and a
// field for what it sets).
struct Option {
  std::string_view name;
  std::string_view value;
  std::string_view help;
  // Returns the problem with the value, or an empty string.
  std::string (*apply)(Request& request, const std::string& value);
};

constexpr Option kOptions[] = {
    {"directory", "DIR", "play in DIR, made if missing; the results file is kept there",
     [](Request& r, const std::string& value) {
       // Reached by "--directory=" or by an empty next argument. An empty directory stands for the
       // current folder, so it must not pass as a chosen one.
       if (value.empty()) return std::string("--directory needs a folder");
       r.directory = value;
       return std::string();
     }},
    {"scale", "N",
     "show the window N times its size (1 to 8, such as 2 or 1.5); by default as the desktop is "
     "scaled",
     [](Request& r, const std::string& value) {
       // Factor gives 0 for malformed text, which fails the lower bound, so bad spelling and a bad
       // range share one message.
       const double scale = Factor(value);
       if (scale < 1 || scale > 8) {
         return std::string("--scale needs a number from 1 to 8, such as 2 or 1.5");
       }
       r.scale = scale;
       return std::string();
     }},
    {"symbols", "", "show a symbol on each coloured cell (the C key switches them)",
     [](Request& r, const std::string&) {
       r.symbols = true;
       return std::string();
     }},
    {"help", "", "print this help and exit",
     [](Request& r, const std::string&) {
       r.help = true;
       return std::string();
     }},
    {"version", "", "print the version and exit",
     [](Request& r, const std::string&) {
       r.version = true;
       return std::string();
     }},
};

const Option* Find(std::string_view name) {
  for (const Option& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// The option as the user types it: "--directory DIR" for a row with a placeholder, "--help" for a
// switch.
std::string Spelled(const Option& option) {
  std::string text = "--";
  text += option.name;
  if (!option.value.empty()) (text += ' ') += option.value;
  return text;
}

// Reads the arguments into request; returns the first problem, or "".
std::string Read(const std::vector<std::string>& args, Request& request) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A bare "--" is too short to hold a name and is reported as an unknown option, like "-x"; a
    // lone "-" or a plain word is an unexpected argument.
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
      return (arg.size() > 1 && arg[0] == '-' ? "unknown option '" : "unexpected argument '") +
             arg + "'";
    }
    const std::size_t equals = arg.find('=');
    // In "--scale=1.5" the sign is at 7, so the name is the 5 characters from 2 on. The sign
    // cannot come before 2, since the argument starts with two dashes.
    const std::string name = arg.substr(2, equals == std::string::npos ? equals : equals - 2);
    const Option* option = Find(name);
    if (option == nullptr) return "unknown option '--" + name + "'";
    std::string value;
    if (option->value.empty()) {
      if (equals != std::string::npos) return "--" + name + " takes no value";
    } else if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken as it stands, even with leading dashes: "--directory --help"
      // names a folder "--help". Advancing i keeps it from being read again as an option.
      value = args[++i];
    } else {
      return "--" + name + " needs " + std::string(option->value);
    }
    // A repeated option overwrites the earlier value, so the last one counts.
    const std::string problem = option->apply(request, value);
    if (!problem.empty()) return problem;
  }
  return {};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  Request request;
  CommandLine line;
  line.problem = Read(args, request);
  // After a mistake the other fields keep their defaults, whatever was read before it.
  if (!line.problem.empty()) {
    line.action = CommandLine::Action::kMisuse;
    return line;
  }
  line.directory = request.directory;
  line.scale = request.scale;
  line.symbols = request.symbols;
  if (request.help) {
    line.action = CommandLine::Action::kHelp;
  } else if (request.version) {
    line.action = CommandLine::Action::kVersion;
  }
  return line;
}

std::string HelpText() {
  std::size_t width = 0;
  for (const Option& option : kOptions) width = std::max(width, Spelled(option).size());
  std::string text =
      "Usage: vantrel2 [OPTION]...\n"
      "A falling-figure colour puzzle. With no option the game starts in the\n"
      "current folder and keeps its results table there, in vantrel2.rez.\n"
      "\n";
  for (const Option& option : kOptions) {
    const std::string spelled = Spelled(option);
    // Pads to the longest spelling plus two spaces: "--directory DIR" has 15 characters and
    // "--scale N" has 9, so the latter gets 8 spaces.
    text += "  " + spelled + std::string(width - spelled.size() + 2, ' ') +
            std::string(option.help) + "\n";
  }
  text +=
      "\n"
      "Exit status: 0 when the game was closed or a text was printed, 1 when it\n"
      "could not start (no display, a folder that cannot be made), 2 for a\n"
      "mistake in the options. The keys are listed in the game's window and in\n"
      "vantrel2(6).\n";
  return text;
}

// The pieces are joined at compile time, so VANTREL_VERSION must be a string literal.
std::string VersionText() { return "vantrel2 " VANTREL_VERSION "\n"; }

std::string MisuseText(const std::string& problem) {
  std::string usage = "usage: vantrel2";
  for (const Option& option : kOptions) usage += " [" + Spelled(option) + "]";
  return "vantrel2: " + problem + "; " + usage + "\n";
}
