// Two instances of the game in one folder share one results file: before a
// save, what the other one saved since this one last read or wrote the file
// is merged into this table.
#pragma once

#include <string>
#include <vector>

#include "toolkit/controls.h"

// A result as the file holds it: its sub-items (name, score). Places are
// not part of it, since a result moves when another enters above it.
using TResultKey = std::vector<std::string>;

std::vector<TResultKey> ResultKeys(const std::vector<TListItem>& rows);

// Where each row of the table went: its new index, or -1 when it left.
using TRowMoves = std::vector<int>;

// A three-way merge. `base` is the file as this table last read or wrote
// it, `theirs` the file now. Results that are in `theirs` and not in `base`
// (counted, so that equal results stay as many as they are) enter the table
// as a new result of the table would: below every row with a score that is
// not lower. Results that left the file since `base` (pushed out of the
// thirty, or erased) leave the table. A table of thirty rows or less keeps at
// most thirty. Captions and the rows' other fields stay with the positions,
// as when results climb. `keep` is the index of a row that is removed only
// if no other row holds the same result.
TRowMoves MergeResults(std::vector<TListItem>& table, const std::vector<TResultKey>& base,
                       const std::vector<TListItem>& theirs, int keep);
