// Which file holds a font family in a style, as the system's font
// configuration gives it. The system's calls are in font_lookup_fontconfig.cpp.
#pragma once

#include <string>

// The file for the family and style; "" when there is none. When the
// configuration gives another family for a named one, that one is used and
// reported once.
std::string FindFontFile(const std::string& family, bool bold, bool italic);
