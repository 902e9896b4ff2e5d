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
  TCanvas fresh = form != nullptr ? TCanvas(&form->Surface(), WindowRect()) : TCanvas();
  fresh.BrushColor = canvas_.BrushColor;
  fresh.Font = canvas_.Font;
  if (form != nullptr) fresh.SetOnDrawn([form](const TRect& r) { form->PresentDrawn(r); });
  canvas_ = std::move(fresh);
  return canvas_;
}

void TPaintBox::Paint(TCanvas& /*canvas*/, int /*x*/, int /*y*/) {
  if (OnPaint) OnPaint(this);
}
