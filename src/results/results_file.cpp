/*
 * Loads and saves the results table while other instances may be using the same file. Read and
 * Write both leave the keys of the table's rows in base_, and the next merging Write passes them
 * to MergeResults with the rows then on disk. A damaged file is only reported by Read; Write moves
 * it aside before putting a new one in its place.
 */
#include "results/results_file.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "toolkit/streaming/list_view_stream.h"
#include "toolkit/streaming/values.h"

namespace fs = std::filesystem;

namespace {

// What a file that is refused should have been.
constexpr const char* kKind = "a results file";

// What a save would move aside: the file the name leads to, or the name
// itself when that leads to no regular file.
fs::path DamagedPath(const fs::path& name) {
  const TReplaceTarget target = ReplaceTarget(name);
  return target.NotAFile ? name : target.File;
}

}  // namespace

TResultsFile::TResultsFile(fs::path path, TWriteCall write)
    : path_(std::move(path)), write_(std::move(write)) {}

void TResultsFile::Read(TListView& table) {
  TFileRead file = ReadSmallFile(path_, kMaxResultsFileSize, kKind);
  if (file.Outcome == TFileRead::kMissing) {
    // A missing file is created from the rows the table holds now, then read back like any other.
    Write(table, true);
    file = ReadSmallFile(path_, kMaxResultsFileSize, kKind);
  }
  std::string cause;
  switch (file.Outcome) {
    case TFileRead::kMissing:
      throw EResultsFileError("Cannot open " + Shown(path_) + ": " + std::strerror(ENOENT));
    case TFileRead::kUnreadable:
      throw EResultsFileError("Cannot read " + Shown(path_) + ": " + file.Cause +
                              ". It is left as it is, and no results are saved over it.");
    case TFileRead::kRefused: cause = file.Cause; break;
    case TFileRead::kRead:
      table.Items.clear();
      table.Selected = -1;
      table.Changed();
      try {
        ReadListViewStream(file.Bytes, table);
        SetResultsColumnWidths(table);
        // Reached only when both the parsing and the column check passed; a failure in either goes
        // on to the damage report below.
        base_ = ResultKeys(table.Items);
        reportedDamage_.reset();
        return;
      } catch (const EReadError& e) {
        cause = e.what();
      } catch (const EResultsFileError& e) {
        cause = e.what();
      }
      break;
  }
  // What the table holds of it is what a save must not lose again.
  base_ = ResultKeys(table.Items);
  // Remembered so that Write does not report the same damage a second time.
  reportedDamage_ = file.Identity;
  throw EResultsFileError(Shown(path_) + ": " + cause + ". The file is kept: it is moved to " +
                          Shown(FreeBadName(DamagedPath(path_))) +
                          " before the results are next saved.");
}

// Merges with the rows on disk, then lets the selection follow its row: Moves is indexed by the
// old row and gives the new one.
TResultsFile::TSaved TResultsFile::Save(TListView& table) {
  TSaved saved = Write(table, true);
  if (table.Selected >= 0 && std::size_t(table.Selected) < saved.Moves.size()) {
    table.Selected = saved.Moves[std::size_t(table.Selected)];
  }
  table.Changed();
  return saved;
}

// Without a merge, rows that others saved are replaced by the table's own; a damaged file is still
// moved aside first.
TResultsFile::TSaved TResultsFile::Replace(TListView& table) { return Write(table, false); }

TResultsFile::TSaved TResultsFile::Write(TListView& table, bool merge) {
  const TReplaceTarget target = ReplaceTarget(path_);
  // Held until return, so that reading, merging and replacing are one step to other instances. It
  // is named after the target, so names leading to the same file share one lock.
  const TFileLock lock(target.File);
  TSaved saved;
  saved.Moves.resize(table.Items.size());
  // Starts with each row staying in place (three rows give 0, 1, 2), which stands when nothing is
  // merged.
  for (std::size_t i = 0; i < saved.Moves.size(); ++i) saved.Moves[i] = int(i);

  const fs::path existing = target.NotAFile ? path_ : target.File;
  // Read again under the lock: another instance may have saved meanwhile.
  const TFileRead now = ReadSmallFile(existing, kMaxResultsFileSize, kKind);
  if (now.Outcome == TFileRead::kUnreadable) {
    throw EResultsFileError("Cannot replace " + Shown(existing) + ": it cannot be read (" +
                            now.Cause + "), and what cannot be read is not written over");
  }
  if (!target.NotAFile) {
    if (const std::string cause = ReadOnlyCause(target.File); !cause.empty()) {
      throw EResultsFileError("Cannot replace " + Shown(target.File) + ": " + cause);
    }
  }
  std::string damage;
  std::vector<TListItem> theirs;
  switch (now.Outcome) {
    case TFileRead::kMissing:
    case TFileRead::kUnreadable: break;
    case TFileRead::kRefused: damage = now.Cause; break;
    case TFileRead::kRead: {
      TListView other(nullptr, "", nullptr);
      try {
        ReadListViewStream(now.Bytes, other);
        theirs = std::move(other.Items);
      } catch (const EReadError& e) {
        damage = e.what();
      }
      break;
    }
  }

  // Set only when a merge is about to change the table, so a failed save can put the old rows
  // back.
  std::optional<std::vector<TListItem>> before;
  if (merge && now.Outcome == TFileRead::kRead && damage.empty()) {
    before = table.Items;
    saved.Moves = MergeResults(table.Items, base_, theirs, table.Selected);
  }
  const std::string bytes = WriteListViewStream(table);
  // A file that follows a damaged one, or a name that led to no regular file, gets fresh
  // permissions; otherwise those of the old file carry over.
  const TFileMode mode =
      target.NotAFile || !damage.empty() ? NewFileMode() : PermissionsOf(target.File);
  std::optional<fs::path> bad;
  try {
    // Must come before ReplaceFile, which would put the new file over the damaged one.
    if (!damage.empty()) bad = MoveAside(existing);
    ThrowIfFailed(ReplaceFile(target.File, bytes, mode, write_), target.File);
  } catch (const EResultsFileError& e) {
    if (before) table.Items = std::move(*before);
    // With nothing moved aside the first message says it all; otherwise the player must also learn
    // where the old file went.
    if (!bad) throw;
    throw EResultsFileError(std::string(e.what()) + ". The file that was there is kept as " +
                            Shown(*bad) + ".");
  }
  // Silent when Read has already complained about this very file; with no such complaint on record
  // the comparison is unequal and the move is reported.
  if (bad && reportedDamage_ != now.Identity) {
    saved.Report = Shown(existing) + ": " + damage + ". It was moved to " + Shown(*bad) +
                   ", and the results were saved in a new file.";
  }
  // Renewed only after the file is in place, so a failed save keeps the old base_ for the next
  // merge.
  base_ = ResultKeys(table.Items);
  reportedDamage_.reset();
  RemoveStaleTemporaries(target.File);
  return saved;
}

void ReadResults(TListView& table, const fs::path& path) { TResultsFile(path).Read(table); }

// The TResultsFile lives for this one call, so no base_ carries over to a later save.
void WriteResults(TListView& table, const fs::path& path) { TResultsFile(path).Replace(table); }

void SetResultsColumnWidths(TListView& table) {
  if (table.Columns.size() < 3) {
    throw EResultsFileError("the results table has " + std::to_string(table.Columns.size()) +
                            " columns, 3 are needed");
  }
  const double width = table.Width();
  // nearbyint rounds a half to the even neighbour.
  table.Columns[0].Width = int(std::nearbyint(width * 0.1));
  table.Columns[2].Width = int(std::nearbyint(width * 0.35));
  // The middle column takes what rounding leaves, so the three always add up to the full width:
  // 333 gives 33, 183 and 117.
  table.Columns[1].Width = table.Width() - table.Columns[0].Width - table.Columns[2].Width;
  table.Changed();
}
