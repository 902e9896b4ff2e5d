/*
 * Builds the trace's JSON by hand, with two helpers for the well and the figure that the event
 * functions share. A turn is one object made by two calls: TraceTurnStart leaves it open and
 * TraceTurnEnd closes it, so nothing else may be written to the stream in between. Landings and
 * game overs are whole lines from one call.
 */
#include "trace.h"

#include <string>

namespace {

// One character per cell, in grid order; a code is a digit only from 0 to 9.
void AppendWell(std::string& s, const TWellGrid& well) {
  s += '"';
  for (std::uint8_t code : well) s += char('0' + code);
  s += '"';
}

// Starts with a comma, so it has to follow another field. The caller passes the keys because one
// turn holds two figures, before and after the search.
void AppendFigure(std::string& s, const TFigure& figure, const char* cellsKey, const char* colKey,
                  const char* rowKey) {
  s += ",\"";
  s += cellsKey;
  s += "\":[";
  for (std::size_t i = 0; i < figure.Cells.size(); ++i) {
    if (i > 0) s += ',';
    s += std::to_string(figure.Cells[i]);
  }
  s += "],\"";
  s += colKey;
  s += "\":" + std::to_string(figure.Col) + ",\"";
  s += rowKey;
  s += "\":" + std::to_string(figure.Row);
}

}  // namespace

void TraceTurnStart(std::ostream& out, int gameNumber, const TDrimmelGame& game) {
  std::string s = "{\"ev\":\"turn\",\"game\":" + std::to_string(gameNumber) +
                  ",\"level\":" + std::to_string(game.Level) +
                  ",\"playing\":" + (game.Playing ? "true" : "false") + ",\"well\":";
  AppendWell(s, game.Well);
  AppendFigure(s, game.Figure, "fig", "col", "row");
  out << s;
}

void TraceTurnEnd(std::ostream& out, TAutopilotPick pick, const TDrimmelGame& game) {
  std::string s = ",\"chose\":\"";
  s += PickName(pick);
  s += '"';
  AppendFigure(s, game.Figure, "fig_after", "col_after", "row_after");
  s += "}\n";
  out << s;
}

// The game is read after the landing, so the earlier well and score have to be passed in.
void TraceLanding(std::ostream& out, int gameNumber, const TDrimmelGame& game,
                  const TWellGrid& wellBefore, std::int32_t scoreBefore, TLandingResult result) {
  std::string s = "{\"ev\":\"landing\",\"game\":" + std::to_string(gameNumber) +
                  ",\"level\":" + std::to_string(game.Level) + ",\"well_before\":";
  AppendWell(s, wellBefore);
  s += ",\"score_before\":" + std::to_string(scoreBefore) + ",\"well_after\":";
  AppendWell(s, game.Well);
  s += ",\"score_after\":" + std::to_string(game.Score) +
       ",\"removed\":" + std::to_string(result.Removed) +
       ",\"passes\":" + std::to_string(result.Passes) + "}\n";
  out << s;
}

void TraceGameOver(std::ostream& out, int gameNumber, std::int32_t score, std::int32_t figures) {
  out << "{\"ev\":\"gameover\",\"game\":" << gameNumber << ",\"score\":" << score
      << ",\"figures\":" << figures << "}\n";
}
