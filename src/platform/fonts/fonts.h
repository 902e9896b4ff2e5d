// Text rasterised to coverage bitmaps, for both backends' pictures. Fonts are
// found by family name through the system's font configuration; measured and
// rendered strings are cached, so repainting unchanged text costs a copy.
#pragma once

#include <string>
#include <vector>

#include "platform/text_image.h"

// Prepares the texts of the first frame on a helper thread while the caller
// goes on (with the display's start-up): takes them as the last start kept
// them when their faces and renderer are unchanged, and opens the faces of
// these fonts once that frame is shown; otherwise finds and opens the faces,
// then measures and rasterises the texts the last start's first frame took. Every function below
// waits for the helper before it touches a font, and so does the destructor.
class TFontPreparation {
 public:
  explicit TFontPreparation(std::vector<TFontRequest> fonts);
  ~TFontPreparation();
  TFontPreparation(const TFontPreparation&) = delete;
  TFontPreparation& operator=(const TFontPreparation&) = delete;
};

// UTF-8 text on one line; an empty text gives an empty image.
const TTextImage& RenderText(const TFontRequest& font, const std::string& utf8);
// The width of the line RenderText would give, without rasterising it.
int TextWidth(const TFontRequest& font, const std::string& utf8);
// Height of a line: ascent plus descent.
int FontHeight(const TFontRequest& font);
// The window has shown its first frame: the texts it measured and drew on
// the way are kept for the next start, if they changed, and faces not yet
// opened are opened on the helper.
void FirstFrameShown();
// Waits for the helper, if it is at work; before the display is closed.
void FinishFontPreparation();
