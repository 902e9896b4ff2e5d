/*
 * Scores are parsed from strict decimal text, cells are written one at a time, and the game's row
 * moves up by exchanging its contents with the row above. CheckPlace drives the climb: it compares
 * scores through RowScore, and an EResultsError on the way becomes an EClimbStopped carrying the
 * place reached. Places count from 1 and turn into 0-based indexes only in Row and Select.
 */
#include "results/results_table.h"

#include <charconv>
#include <utility>

namespace {

TListItem* Row(TListView& table, int place) {
  if (place < 1 || std::size_t(place) > table.Items.size()) return nullptr;
  return &table.Items[std::size_t(place - 1)];
}

std::int32_t RowScore(TListView& table, int place) {
  const TListItem* row = Row(table, place);
  if (!row || row->SubItems.size() < 2) {
    throw EResultsError("row " + std::to_string(place) + " of the results has no score");
  }
  return ScoreValue(row->SubItems[1]);
}

void Select(TListView& table, int place) {
  table.Selected = place - 1;
  table.Changed();
}

}  // namespace

// from_chars accepts a minus but no plus, so one leading plus is cut off first and "+-5" is turned
// down. Empty text, spaces, trailing characters and values beyond 32 bits give nothing.
std::optional<std::int32_t> ParseScore(std::string_view text) {
  const bool plus = text.starts_with('+');
  const std::string_view body = plus ? text.substr(1) : text;
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
  if ((plus && body.starts_with('-')) || ec != std::errc() || end != body.data() + body.size()) {
    return std::nullopt;
  }
  return v;
}

std::int32_t ScoreValue(std::string_view text) {
  if (const auto v = ParseScore(text)) return *v;
  throw EResultsError("'" + std::string(text) + "' is not a valid integer value");
}

void Res_Item_Edit(TListView& table, const std::string& text, std::uint8_t place,
                   std::uint8_t column) {
  if (place > kMaxResults || table.Items.size() > std::size_t(kMaxResults)) return;
  // A zero score is never written here: name entry gives a scoreless row its "0".
  if (text == "0") return;
  // Place 0 names no row.
  if (place == 0 || column < kNameColumn) return;
  if (table.Items.size() < place) table.Items.emplace_back();
  TListItem* row = Row(table, place);
  if (!row) return;
  row->Caption = std::to_string(place);
  const std::size_t sub = std::size_t(column - 2);
  // A missing cell is appended, so a new row needs its name before its score.
  if (row->SubItems.size() <= sub) {
    row->SubItems.push_back(text);
    row->SubItemImages.push_back(-1);
  } else {
    row->SubItems[sub] = text;
  }
  table.Changed();
}

// With scores 50, 40, 45 and place 3, the 45 passes the 40, stops below the 50, and 2 is returned.
// Equal scores are not passed.
std::uint8_t CheckPlace(TListView& table, std::uint8_t place, TPlaceHost& host) {
  int n = place;
  try {
    for (;;) {
      if (n >= 2 && n <= kMaxResults && table.Items.size() >= std::size_t(n) && host.Playing()) {
        while (RowScore(table, n) > RowScore(table, n - 1)) {
          TListItem& lower = *Row(table, n);
          TListItem& upper = *Row(table, n - 1);
          // Captions stay where they are, since they number the places.
          std::swap(lower.SubItems[1], upper.SubItems[1]);
          std::swap(lower.SubItems[0], upper.SubItems[0]);
          Select(table, n - 1);
          --n;
          // No row stands above the first; comparing again would throw.
          if (n == 1) {
            host.Fanfare();
            break;
          }
        }
      }
      if (n != kNoPlace) return std::uint8_t(n);
      // Not in the table: take over the last row once the score beats it.
      if (table.Items.size() < std::size_t(kMaxResults)) return kNoPlace;
      if (RowScore(table, kMaxResults) >= ScoreValue(host.ScoreText())) return kNoPlace;
      TListItem& last = *Row(table, kMaxResults);
      last.SubItems[1] = host.ScoreText();
      last.SubItems[0] = kPretender;
      Select(table, kMaxResults);
      // Going round again lets the new last row climb at once.
      n = kMaxResults;
    }
  } catch (const EResultsError& e) {
    throw EClimbStopped(e.what(), std::uint8_t(n));
  }
}
