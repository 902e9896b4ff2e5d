// The text renderer's and fontconfig's libraries, loaded when first needed
// rather than with the program: a start that shows its first frame as the
// last start kept it draws that frame before they are loaded, and loading
// them (a dozen libraries with the font engine and the shaper) then costs
// the start nothing.
#pragma once

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <string>

// clang-format off
#define VANTREL_FONT_FUNCTIONS(X) \
  X(TTF_Init) \
  X(TTF_WasInit) \
  X(TTF_OpenFontRW) \
  X(TTF_CloseFont) \
  X(TTF_SetFontSize) \
  X(TTF_GetFontStyle) \
  X(TTF_SetFontStyle) \
  X(TTF_SizeUTF8) \
  X(TTF_RenderUTF8_Blended) \
  X(TTF_FontHeight) \
  X(FcInit) \
  X(FcFini) \
  X(FcPatternCreate) \
  X(FcPatternAddString) \
  X(FcPatternAddInteger) \
  X(FcPatternAddBool) \
  X(FcConfigSubstitute) \
  X(FcDefaultSubstitute) \
  X(FcFontMatch) \
  X(FcPatternGetString) \
  X(FcPatternDestroy)
// clang-format on

struct TFontLibs {
#define VANTREL_FONT_FUNCTION(name) decltype(&::name) name = nullptr;
  VANTREL_FONT_FUNCTIONS(VANTREL_FONT_FUNCTION)
#undef VANTREL_FONT_FUNCTION
};

// The libraries' functions, loading them at the first call; null when they
// cannot be loaded, and FontLibsProblem() then says why.
const TFontLibs* FontLibs();
std::string FontLibsProblem();
// Whether they are loaded, without loading them.
bool FontLibsLoaded();
