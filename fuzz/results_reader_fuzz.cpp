// Feeds arbitrary bytes to the results-file reader. Damaged data must end in
// a clean refusal; what was read must write out and read back over the same
// table without changing it. (Properties left out of the written stream keep
// the table's value, so the read-back starts from the same state.)
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "results/results_file.h"
#include "toolkit/controls.h"
#include "toolkit/streaming/list_view_stream.h"
#include "toolkit/streaming/values.h"

namespace {

bool Read(std::string_view data, TListView& view) {
  try {
    ReadListViewStream(data, view);
    SetResultsColumnWidths(view);
    return true;
  } catch (const EReadError&) {
  } catch (const EResultsFileError&) {
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  TListView view(nullptr, "LV1", nullptr);
  if (!Read(input, view)) return 0;
  const std::string once = WriteListViewStream(view);
  // The first write may drop what the written form cannot hold (the one
  // Windows-1251 code without a character); from then on a write must read
  // back to itself.
  TListView second(nullptr, "LV1", nullptr);
  Read(input, second);
  if (!Read(once, second)) __builtin_trap();
  const std::string twice = WriteListViewStream(second);
  TListView third(nullptr, "LV1", nullptr);
  Read(input, third);
  Read(once, third);
  if (!Read(twice, third) || WriteListViewStream(third) != twice) __builtin_trap();
  return 0;
}
