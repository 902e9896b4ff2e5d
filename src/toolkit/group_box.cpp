/*
 * Paints a group box in layers: background, frame, then the caption over a gap in the frame's top
 * edge.
 */
#include "toolkit/controls.h"
#include "toolkit/text_layout.h"

void TGroupBox::Paint(TCanvas& canvas, int x, int y) {
  canvas.BrushColor = Color();
  canvas.FillRect(TRect{x, y, x + Width(), y + Height()});
  const int textHeight = LineHeightOf(Font());
  // The frame runs through the middle of the caption's line.
  const int top = y + textHeight / 2;
  const int right = x + Width(), bottom = y + Height();
  // At inset 0 the frame leaves the last column and row free; inset 1 shifts it one pixel right
  // and down into them.
  auto frame = [&](int inset, TColor c) {
    canvas.BrushColor = c;
    canvas.FillRect(TRect{x + inset, top + inset, right - 1 + inset, top + 1 + inset});
    canvas.FillRect(TRect{x + inset, bottom - 2 + inset, right - 1 + inset, bottom - 1 + inset});
    canvas.FillRect(TRect{x + inset, top + inset, x + 1 + inset, bottom - 1 + inset});
    canvas.FillRect(TRect{right - 2 + inset, top + inset, right - 1 + inset, bottom - 1 + inset});
  };
  if (Ctl3D) {
    // White goes first so that the gray lines win where the two frames cross.
    frame(1, clWhite);
    frame(0, clGray);
  } else {
    frame(0, clBlack);
  }
  if (Caption.empty()) return;
  const int w = TextWidthOf(Font(), Caption);
  canvas.BrushColor = Color();
  // Clears the frame two pixels either side of the text.
  canvas.FillRect(TRect{x + 6, y, x + 8 + w + 2, y + textHeight});
  canvas.Font = Font();
  canvas.TextOut(x + 8, y, Caption);
}
