// Which file holds a font family in a style, as the system's font
// configuration gives it. The system's calls are in font_lookup_fontconfig.cpp
// and font_lookup_windows.cpp.
#pragma once

#include <string>
#include <vector>

// The file (a UTF-8 path) for the family and style; "" when there is none.
// When the configuration gives another family for a named one, that one is
// used and reported once.
std::string FindFontFile(const std::string& family, bool bold, bool italic);
// The file given for the family and style would not open: it is not given
// again from what earlier runs kept.
void ForgetFontFile(const std::string& family, bool bold, bool italic);
// Keeps the answers for the next run, if they changed.
void KeepFontFiles();
// Every place the answers depend on, which the kept answers watch: the
// configuration's files and folders, every font folder and sub-folder, and
// where a configuration of the player's could appear.
std::vector<std::string> FontAnswerPlaces();
