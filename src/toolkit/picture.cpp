/*
 * Draws pictures and gives a paint box's handler a canvas over the window's surface. That canvas
 * is built afresh at each request, so it follows the control's present place, while brush colour
 * and font carry over.
 */
#include "toolkit/controls.h"

void TImage::Paint(TCanvas& canvas, int x, int y) {
  if (Stretch) {
    canvas.StretchDraw(TRect{x, y, x + Width(), y + Height()}, Picture);
  } else {
    canvas.CopyRect(x, y, Width(), Height(), Picture, 0, 0);
  }
}

TCanvas& TPaintBox::Canvas() {
  TForm* form = Form();
  TCanvas fresh;
  if (form != nullptr) {
    const TRect at = WindowRect();
    const TRect area = form->ComposeArea();
    // The clip is counted from the control's corner: an area starting at 100 with the control at
    // 120 gives -20.
    fresh = TCanvas(&form->Surface(), at)
                .Clipped(TRect{area.Left - at.Left, area.Top - at.Top, area.Right - at.Left,
                               area.Bottom - at.Top});
  }
  fresh.BrushColor = canvas_.BrushColor;
  fresh.Font = canvas_.Font;
  if (form != nullptr) fresh.SetOnDrawn([form](const TRect& r) { form->PresentDrawn(r); });
  canvas_ = std::move(fresh);
  return canvas_;
}

void TPaintBox::Paint(TCanvas& /*canvas*/, int /*x*/, int /*y*/) {
  if (OnPaint) OnPaint(this);
}
