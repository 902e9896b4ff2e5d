// The results file: the table written as a component stream.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "results/file_access.h"
#include "results/results_merge.h"
#include "toolkit/controls.h"

inline const char* const kResultsFileName = "vantrel2.rez";

// Far above the file of a full table (about 1.5 KB).
constexpr std::size_t kMaxResultsFileSize = 1 << 20;

// The results file as one window knows it: what it last read from it or
// wrote to it, so that a save never writes over what could not be read and
// never drops what another instance saved meanwhile.
class TResultsFile {
 public:
  explicit TResultsFile(std::filesystem::path path, TWriteCall write = {});

  // Writes the table first if the file is missing, then removes all rows,
  // reads the file into the table and sets the column widths. On a failure
  // the table keeps what was read before it, and a file that could not be
  // understood is moved aside before the next save replaces it.
  void Read(TListView& table);
  struct TSaved {
    TRowMoves Moves;     // where each row of the table went
    std::string Report;  // a file moved aside that no report named yet, or ""
  };
  // Saves the table. Under a lock beside the file: the results another
  // instance saved since this one last read or wrote the file are merged into
  // the table first (the selection follows its row); a file that is not a
  // results file is moved aside to ".bad"; a file that cannot be read, or
  // that is read-only, is not replaced. On a failure (EResultsFileError) the
  // file and the table are as they were.
  TSaved Save(TListView& table);
  // The same without merging: the table replaces whatever the file held.
  TSaved Replace(TListView& table);

 private:
  TSaved Write(TListView& table, bool merge);
  std::filesystem::path path_;
  TWriteCall write_;
  // The rows of the file as last read or written; what the other instance
  // changed since is told against them.
  std::vector<TResultKey> base_;
  // The file that failed to read, already named in a report.
  std::optional<TFileIdentity> reportedDamage_;
};

// One read, or one replacement of the file by the table, by an instance that
// knows nothing of the file before. (Such an instance's Save would merge in
// every row of the file as another instance's.)
void ReadResults(TListView& table, const std::filesystem::path& path);
void WriteResults(TListView& table, const std::filesystem::path& path);
// Columns 0 and 2 take 10% and 35% of the table's width (a half rounds to the
// even neighbour), column 1 the rest.
void SetResultsColumnWidths(TListView& table);
