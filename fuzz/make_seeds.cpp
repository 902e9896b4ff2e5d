// Writes the reader's seed corpus, from the same fixtures the tests use, into
// the folder given as the only argument.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "../tests/results/results_fixture.h"
#include "toolkit/streaming/list_items.h"
#include "toolkit/text.h"

using namespace testbytes;

// Valid files come first. The damaged ones after them each change one thing in the same 30-row
// file, so a failing seed points at a single cause.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_seeds DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  // Binary mode keeps the line-end bytes untranslated; a file of the same name is overwritten.
  auto put = [&](const char* name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  };
  put("first_start.rez", ExpectedResultsFile(25, 105, 71, ""));
  put("one_row.rez",
      ExpectedResultsFile(20, 111, 70, EncodeListItems({ResultRow("1", {"PRETENDER", "0"})})));
  std::vector<TListItem> rows;
  for (int i = 1; i <= 32; ++i) {
    rows.push_back(ResultRow(std::to_string(i), {Cp1251("Кое-кто"), std::to_string(1000 - i)}));
  }
  rows.push_back(ResultRow("33", {"PRETENDER"}));
  put("many_rows.rez", ExpectedResultsFile(20, 111, 70, EncodeListItems(rows)));
  // Rows without the trailing image indexes.
  std::string bare = EncodeListItems({ResultRow("1", {"AUTOPILOT", "4095"})});
  // The leading length counts itself: a block of 60 bytes loses its last 4 and gets 56, its new
  // whole size.
  bare = Le32(std::int64_t(bare.size()) - 4) + bare.substr(4, bare.size() - 8);
  put("no_image_indexes.rez", ExpectedResultsFile(20, 111, 70, bare));

  // Damaged and hostile files of the kinds found to lose results, stop the
  // game or take memory.
  std::vector<TListItem> thirty;
  for (int i = 1; i <= 30; ++i) {
    thirty.push_back(ResultRow(std::to_string(i), {"AUTOPILOT", std::to_string(5000 - i)}));
  }
  const std::string full = ExpectedResultsFile(20, 111, 70, EncodeListItems(thirty));
  // Skips the name with its length byte (11), the value's tag (1) and two four-byte lengths, to
  // land on the row count.
  const std::size_t count = full.find(Short("Items.Data")) + 11 + 1 + 4 + 4;
  put("cut_inside_the_rows.rez", full.substr(0, count + 300));
  std::string flipped = full;
  // The count is little-endian, so this is its top byte: 30 rows become 1073741854.
  flipped[count + 3] = char(flipped[count + 3] ^ 0x40);
  put("flipped_row_count.rez", flipped);
  // Works on a copy, so damage never adds up. The entry must occur in the file, or replace throws
  // std::out_of_range.
  auto replaced = [&](const std::string& entry, const std::string& by) {
    std::string s = full;
    s.replace(s.find(entry), entry.size(), by);
    return s;
  };
  const std::string height = Short("Font.Height") + Hex({2, 0xF5});
  // The lowest int is spelled as a subtraction because 2147483648 alone does not fit an int.
  for (const int h : {100000, 20000, 5000, -2147483647 - 1}) {
    put(("font_height_" + std::to_string(h) + ".rez").c_str(),
        replaced(height, Short("Font.Height") + Hex({4}) + Le32(h)));
  }
  const std::string name = Short("Font.Name") + Hex({6}) + Short("Times New Roman");
  // Up to the largest file the game reads (1 MB).
  constexpr int kLarge = 1'000'000;
  put("long_font_name.rez",
      replaced(name, Short("Font.Name") + Hex({12}) + Le32(kLarge) + std::string(kLarge, 'F')));
  const std::string left = Short("Left") + Hex({3}) + Le16(552);
  // 0x7FFFFF00 is 255 below the int maximum, so adding any width above 255 overflows.
  put("left_plus_width_overflows.rez", replaced(left, Short("Left") + Hex({4}) + Le32(0x7FFFFF00)));
  put("many_small_values.rez",
      replaced(left, Short("Left") + Hex({1}) + std::string(kLarge, char(9)) + Hex({0})));
  return 0;
}
