// The results file: the table written as a component stream.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "toolkit/controls.h"

inline const char* const kResultsFileName = "vantrel2.rez";

// A file that cannot be read, written or understood; the message names the
// file and the cause.
class EResultsFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The write(2) the file is written with; tests put one in that fails.
using TWriteCall = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

// Writes the table to `path`. An existing file is replaced only once the new
// one is complete on disk; on failure it is left as it was.
void WriteResults(const TListView& table, const std::filesystem::path& path);
void WriteResults(const TListView& table, const std::filesystem::path& path,
                  const TWriteCall& write);
// Writes the table first if the file is missing, then removes all rows, reads
// the file into the table and sets the column widths. On a failure the table
// keeps what was read before it.
void ReadResults(TListView& table, const std::filesystem::path& path);
// Columns 0 and 2 take 10% and 35% of the table's width (a half rounds to the
// even neighbour), column 1 the rest.
void SetResultsColumnWidths(TListView& table);
