// Program entry: the real backend, the application, the one window, the loop.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/fonts/fonts.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/startup_env.h"
#include "toolkit/application.h"
#include "window/form.h"

int main() {
  std::string problem;
  {
    // The window's fonts are found and opened on a helper thread while the
    // display starts. Leaving this block joins that thread first, then puts
    // back the environment set up for the start.
    const TSdlStartEnvironment environment;
    const TFontPreparation fonts(WindowFaces());
    problem = StartSdlBackend();
  }
  if (!problem.empty()) {
    std::fprintf(stderr, "vantrel2: %s\n", problem.c_str());
    return 1;
  }
  Application->Initialize();
  Application->SetTitle("Vantrel II");
  {
    const auto form = std::make_unique<TForm1>();
    Application->SetMainForm(form.get());
    Application->Run();
    Application->SetMainForm(nullptr);
  }
  StopSdlBackend();
  return 0;
}
