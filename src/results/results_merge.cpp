#include "results/results_merge.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "results/results_table.h"

namespace {

// A result on its way through the merge, and the row it came from (-1 when
// it comes from the other instance).
struct TEntry {
  std::vector<std::string> SubItems;
  std::vector<int> SubItemImages;
  int Origin = -1;
};

// Indexes of `from` left once each result of `minus` has taken away one equal
// to it: the difference of the two as multisets, in the order of `from`.
std::vector<std::size_t> Difference(const std::vector<TResultKey>& from,
                                    const std::vector<TResultKey>& minus) {
  std::map<TResultKey, int> count;
  for (const TResultKey& k : minus) ++count[k];
  std::vector<std::size_t> rest;
  for (std::size_t i = 0; i < from.size(); ++i) {
    auto it = count.find(from[i]);
    if (it != count.end() && it->second > 0) {
      --it->second;
    } else {
      rest.push_back(i);
    }
  }
  return rest;
}

std::optional<std::int32_t> ScoreOf(const TEntry& e) {
  if (e.SubItems.size() < 2) return std::nullopt;
  return ParseScore(e.SubItems[1]);
}

// The lowest row holding the result, other than `keep` if another holds it:
// of equal results the newer stands lower.
std::optional<std::size_t> RowToRemove(const std::vector<TEntry>& rows, const TResultKey& key,
                                       int keep) {
  std::optional<std::size_t> kept;
  for (std::size_t i = rows.size(); i-- > 0;) {
    if (rows[i].SubItems != key) continue;
    if (rows[i].Origin != keep) return i;
    kept = i;
  }
  return kept;
}

}  // namespace

std::vector<TResultKey> ResultKeys(const std::vector<TListItem>& rows) {
  std::vector<TResultKey> keys;
  keys.reserve(rows.size());
  for (const TListItem& row : rows) keys.push_back(row.SubItems);
  return keys;
}

TRowMoves MergeResults(std::vector<TListItem>& table, const std::vector<TResultKey>& base,
                       const std::vector<TListItem>& theirs, int keep) {
  const std::vector<TResultKey> theirKeys = ResultKeys(theirs);
  std::vector<TEntry> rows;
  for (std::size_t i = 0; i < table.size(); ++i) {
    rows.push_back({table[i].SubItems, table[i].SubItemImages, int(i)});
  }
  for (std::size_t gone : Difference(base, theirKeys)) {
    if (const auto at = RowToRemove(rows, base[gone], keep)) {
      rows.erase(rows.begin() + std::ptrdiff_t(*at));
    }
  }
  for (std::size_t added : Difference(theirKeys, base)) {
    rows.push_back({theirs[added].SubItems, theirs[added].SubItemImages, -1});
    // It climbs as the running game's row does: past strictly lower scores
    // only, and never past a score that is not a number.
    for (std::size_t at = rows.size() - 1; at > 0; --at) {
      const auto score = ScoreOf(rows[at]), above = ScoreOf(rows[at - 1]);
      if (!score || !above || *score <= *above) break;
      std::swap(rows[at], rows[at - 1]);
    }
  }
  rows.resize(std::min(rows.size(), std::max(table.size(), std::size_t(kMaxResults))));

  TRowMoves moves(table.size(), -1);
  std::vector<TListItem> merged(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i < table.size()) {
      merged[i] = std::move(table[i]);
    } else {
      merged[i].Caption = std::to_string(i + 1);
    }
    merged[i].SubItems = std::move(rows[i].SubItems);
    merged[i].SubItemImages = std::move(rows[i].SubItemImages);
    merged[i].SubItemImages.resize(merged[i].SubItems.size(), -1);
    if (rows[i].Origin >= 0) moves[std::size_t(rows[i].Origin)] = int(i);
  }
  table = std::move(merged);
  return moves;
}
