// Text rasterised to coverage bitmaps, for both backends' pictures. Fonts are
// found by family name through the system's font configuration; measured and
// rendered strings are cached, so repainting unchanged text costs a copy.
#pragma once

#include <string>
#include <vector>

#include "platform/text_image.h"

// Finds and opens the faces of these fonts on a helper thread while the
// caller goes on (with the display's start-up): finding fonts and reading
// their files then costs the start nothing. Every function below waits for
// the helper before it touches a font, and so does the destructor.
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
