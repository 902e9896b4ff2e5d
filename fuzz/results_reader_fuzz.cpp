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
  TListView again(nullptr, "LV1", nullptr);
  Read(input, again);
  if (!Read(once, again) || WriteListViewStream(again) != once) __builtin_trap();
  return 0;
}
