/*
 * Sizes a label to its text and paints it. Both steps break the same stripped text with the same
 * font, so the measured lines are the painted ones.
 */
#include <algorithm>

#include "toolkit/controls.h"
#include "toolkit/text_layout.h"

TLabel::TLabel(TComponent* owner, std::string name, TWinControl* parent)
    : TControl(owner, std::move(name), parent) {}

void TLabel::SetCaption(const std::string& text) {
  if (text == caption_) return;
  caption_ = text;
  AdjustBounds();
  Invalidate();
}

namespace {
std::string Shown(const TLabel& label) {
  return label.ShowAccelChar ? StripAccelerators(label.Caption()) : label.Caption();
}
}  // namespace

void TLabel::AdjustBounds() {
  // Without AutoSize the bounds stay as set, which is why SetCaption asks for the repaint itself.
  if (!AutoSize) return;
  const std::vector<std::string> lines = BreakLines(Font(), Shown(*this), WordWrap, Width());
  int w = 0;
  for (const auto& line : lines) w = std::max(w, TextWidthOf(Font(), line));
  const int h = LineHeightOf(Font()) * int(lines.size());
  if (WordWrap) w = Width();
  // Keeps the right edge in place: at Left 100 and Width 50, a new width of 30 moves Left to 120.
  const int left = Alignment == taRightJustify ? Left() + Width() - w : Left();
  SetBounds(left, Top(), w, h);
}

void TLabel::Paint(TCanvas& canvas, int x, int y) {
  if (!Transparent) {
    canvas.BrushColor = Color();
    canvas.FillRect(TRect{x, y, x + Width(), y + Height()});
  }
  canvas.Font = Font();
  const int lineHeight = LineHeightOf(Font());
  int top = y;
  for (const std::string& line : BreakLines(Font(), Shown(*this), WordWrap, Width())) {
    const int w = TextWidthOf(Font(), line);
    int left = x;
    if (Alignment == taRightJustify) left = x + Width() - w;
    // A line wider than the label sticks out on both sides.
    if (Alignment == taCenter) left = x + (Width() - w) / 2;
    canvas.TextOut(left, top, line);
    top += lineHeight;
  }
}
