// Display mode and activation: placeholders until full-screen mode joins.
#include "window/form.h"

void TForm1::ReadDisplayMode() {
  // Reading the desktop's display mode joins here.
}

void TForm1::SetDisplayMode(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  // Switching the display mode joins here.
}

void TForm1::SetFullScr() {
  // Entering full-screen mode joins here.
}

void TForm1::SetNotFullScr() {
  // Leaving full-screen mode joins here.
}

void TForm1::ActivationChanged(TMsg&) {
  // The pause, title and icon on (de)activation join here.
}
