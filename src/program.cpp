// The command line, the real backend, the application, the one window, the
// loop.
#include "program.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command_line.h"
#include "platform/fonts/fonts.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/startup_env.h"
#include "settings/settings.h"
#include "toolkit/application.h"
#include "window/form.h"

namespace {

// Makes dir (UTF-8) if missing and makes it the current folder, where the
// results file is read and written.
bool EnterDirectory(const std::string& dir) {
  const std::filesystem::path path(std::u8string(dir.begin(), dir.end()));
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (!error) std::filesystem::current_path(path, error);
  if (error) {
    std::fprintf(stderr, "vantrel2: cannot play in the folder %s: %s\n", dir.c_str(),
                 error.message().c_str());
  }
  return !error;
}

// Prints an answer to standard output; false when it could not be written.
bool Answer(const std::string& text) {
  return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
}

}  // namespace

int RunProgram(const std::vector<std::string>& args) {
  const CommandLine line = ParseCommandLine(args);
  switch (line.action) {
    case CommandLine::Action::kHelp: return Answer(HelpText()) ? 0 : 1;
    case CommandLine::Action::kVersion: return Answer(VersionText()) ? 0 : 1;
    case CommandLine::Action::kMisuse:
      std::fputs(MisuseText(line.problem).c_str(), stderr);
      return 2;
    case CommandLine::Action::kPlay: break;
  }
  std::string problem;
  {
    // The window's fonts are found and opened on a helper thread while the
    // display starts. Leaving this block joins that thread first, then puts
    // back the environment set up for the start.
    const TSdlStartEnvironment environment;
    const TFontPreparation fonts(WindowFaces());
    problem = StartSdlBackend(line.scale);
  }
  if (!problem.empty()) {
    std::fprintf(stderr, "vantrel2: %s\n", problem.c_str());
    return 1;
  }
  // Only once a window can be shown, so that a failed start leaves nothing behind.
  if (!line.directory.empty() && !EnterDirectory(line.directory)) {
    StopSdlBackend();
    return 1;
  }
  Application->Initialize();
  Application->SetTitle("Vantrel II");
  {
    const auto form = std::make_unique<TForm1>();
    form->UseSettings(SettingsPath(), line.symbols);
    Application->SetMainForm(form.get());
    Application->Run();
    Application->SetMainForm(nullptr);
  }
  StopSdlBackend();
  return 0;
}
