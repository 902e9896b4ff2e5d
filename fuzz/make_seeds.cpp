// Writes the reader's seed corpus, from the same fixtures the tests use, into
// the folder given as the only argument.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "../tests/results/results_fixture.h"
#include "toolkit/streaming/list_items.h"
#include "toolkit/text.h"

using namespace testbytes;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_seeds DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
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
  bare = Le32(std::int64_t(bare.size()) - 4) + bare.substr(4, bare.size() - 8);
  put("no_image_indexes.rez", ExpectedResultsFile(20, 111, 70, bare));
  return 0;
}
