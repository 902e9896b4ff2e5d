// Program entry: the real backend, the application, the one window, the loop.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/sdl/sdl_backend.h"
#include "settings/settings.h"
#include "toolkit/application.h"
#include "window/form.h"

int main() {
  const std::string problem = StartSdlBackend();
  if (!problem.empty()) {
    std::fprintf(stderr, "vantrel2: %s\n", problem.c_str());
    return 1;
  }
  Application->Initialize();
  Application->SetTitle("Vantrel II");
  {
    const auto form = std::make_unique<TForm1>();
    form->UseSettings(SettingsPath(), false);
    Application->SetMainForm(form.get());
    Application->Run();
    Application->SetMainForm(nullptr);
  }
  StopSdlBackend();
  return 0;
}
