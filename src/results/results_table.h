// The table of the thirty best results: one row per result, caption = place,
// sub-item 0 = name, sub-item 1 = score as decimal text.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "toolkit/controls.h"

constexpr int kMaxResults = 30;
constexpr std::uint8_t kNoPlace = 31;  // the game has no row
constexpr int kNameColumn = 2;
constexpr int kScoreColumn = 3;
inline const std::string kPretender = "PRETENDER";

// A score text that is not a decimal 32-bit integer, or a row without one.
class EResultsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The climb stopped at a score that is not a number; the game's row is at
// Place by then (rows exchanged before the failure stay exchanged).
class EClimbStopped : public EResultsError {
 public:
  EClimbStopped(const std::string& what, std::uint8_t place) : EResultsError(what), Place(place) {}
  std::uint8_t Place;
};

// What the climb needs from the window.
class TPlaceHost {
 public:
  virtual std::string ScoreText() const = 0;  // the score label's text
  virtual bool Playing() const = 0;
  virtual void Fanfare() = 0;

 protected:
  ~TPlaceHost() = default;
};

// Writes one cell of row `place` (1-based); column 2 is the name, 3 the score.
void Res_Item_Edit(TListView& table, const std::string& text, std::uint8_t place,
                   std::uint8_t column);
// Lets the game's row climb past lower scores, or take over row 30 of a full
// table; returns the new place. Throws EClimbStopped on a score that is not
// a number.
std::uint8_t CheckPlace(TListView& table, std::uint8_t place, TPlaceHost& host);
// Decimal text of a signed 32-bit integer, or EResultsError.
std::int32_t ScoreValue(std::string_view text);
// The same, or nothing.
std::optional<std::int32_t> ParseScore(std::string_view text);
