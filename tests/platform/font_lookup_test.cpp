// The places the kept font answers watch are all that fontconfig looks at:
// a sub-folder of the player's font folder among them, so that a font
// dropped there is seen. A program of its own: fontconfig reads its
// configuration once per process.
#include "platform/fonts/font_lookup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(FontLookup, TheKeptAnswersWatchEveryFontFolderAndSubFolder) {
  const fs::path dir = MakeTempFolder("vantrel-font-lookup-");
  fs::create_directories(dir / "data" / "fonts" / "mine");
  setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
  unsetenv("FONTCONFIG_FILE");
  ASSERT_NE(FindFontFile("Liberation Serif", false, false), "");
  const auto places = FontAnswerPlaces();
  for (const fs::path& place :
       {dir / "data" / "fonts", dir / "data" / "fonts" / "mine", fs::path("/etc/fonts/conf.d")}) {
    EXPECT_NE(std::find(places.begin(), places.end(), place.string()), places.end()) << place;
  }
  fs::remove_all(dir);
}

}  // namespace
