// Measuring and breaking Windows-1251 text in a toolkit font.
#pragma once

#include <string>
#include <vector>

#include "platform/text_image.h"
#include "toolkit/graphics.h"

TFontRequest FontRequest(const TFont& font);
int TextWidthOf(const TFont& font, const std::string& text);
int LineHeightOf(const TFont& font);
// Lines of text: broken at CR LF / LF, and with wrap between words so that
// each line fits width (a word longer than width stands alone on its line).
std::vector<std::string> BreakLines(const TFont& font, const std::string& text, bool wrap,
                                    int width);
// The caption without accelerator marks: "&&" shows one '&', a single '&'
// shows nothing.
std::string StripAccelerators(const std::string& text);
