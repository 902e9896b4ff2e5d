#include <algorithm>

#include "platform/backend.h"
#include "platform/win32.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/overlay.h"
#include "toolkit/registry.h"

namespace {
HWND gNextHandle = 0x100;

void RepaintMainForm() {
  if (Application->MainForm() != nullptr) Application->MainForm()->Invalidate();
}

bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

void PaintChildren(TWinControl& parent, const TCanvas& clip);

// Paints the windowed or the non-windowed children of parent that reach into
// clip, the windowed ones with their own children.
void PaintLayer(TWinControl& parent, const TCanvas& clip, bool windowed) {
  for (TControl* c : parent.Controls()) {
    if (c->IsWindowed() != windowed || !c->Visible()) continue;
    const TRect r = c->WindowRect();
    if (!Overlap(r, clip.Region())) continue;
    TCanvas canvas = clip.Clipped(r);
    c->Paint(canvas, r.Left, r.Top);
    if (windowed) PaintChildren(static_cast<TWinControl&>(*c), canvas);
  }
}

// The non-windowed children first, then the windowed ones above them.
void PaintChildren(TWinControl& parent, const TCanvas& clip) {
  PaintLayer(parent, clip, false);
  PaintLayer(parent, clip, true);
}
}  // namespace

std::vector<TOverlay*>& Overlays() {
  static std::vector<TOverlay*> overlays;
  return overlays;
}

void OpenOverlay(TOverlay* overlay) {
  Overlays().push_back(overlay);
  RepaintMainForm();
}

void CloseOverlay(TOverlay* overlay) {
  std::erase(Overlays(), overlay);
  RepaintMainForm();
}

std::vector<TForm*>& Forms() {
  static std::vector<TForm*> forms;
  return forms;
}

TForm::TForm(std::string name)
    : TWinControl(nullptr, std::move(name), nullptr), handle_(gNextHandle++) {
  Forms().push_back(this);
  if (Application->MainForm() == nullptr) Application->SetMainForm(this);
}

TForm::~TForm() {
  DestroyComponents();
  active_ = nullptr;
  std::erase(Forms(), this);
  if (Application->MainForm() == this) Application->SetMainForm(nullptr);
}

void TForm::SetBounds(int left, int top, int width, int height) {
  const bool moved = left != Left() || top != Top();
  TControl::SetBounds(left, top, width, height);
  if (moved && HasBackend() && Application->MainForm() == this) Backend().MoveWindow(left, top);
}

void TForm::WndProc(TMsg& /*msg*/) {}

void TForm::Close() {
  closed_ = true;
  if (Application->MainForm() == this) {
    Application->Terminate();
    Backend().CloseWindow();
  }
}

void TForm::SetActiveControl(TWinControl* c) {
  if (c == active_) return;
  if (active_ != nullptr) active_->Invalidate();
  active_ = c;
  auto* edit = dynamic_cast<TEdit*>(c);
  if (edit != nullptr) edit->SelectAll();
  if (HasBackend()) {
    Backend().SetTextInput(edit != nullptr);
    Backend().Keys().SetTyping(edit != nullptr);
  }
  Invalidate();
}

void TForm::Forget(TControl* c) {
  if (hover_ == c) hover_ = nullptr;
  if (pressed_ == c) pressed_ = nullptr;
  // A hidden or disabled control loses the focus, and with it the keys.
  if (active_ != nullptr && (c == active_ || !active_->Showing() || !active_->Enabled())) {
    SetActiveControl(nullptr);
  }
}

void TForm::Update() {
  if (MessageQueue().PaintPending()) {
    MessageQueue().ValidateWindow();
    PaintWindow();
  }
}

void TForm::Paint(TCanvas& /*canvas*/, int /*x*/, int /*y*/) {
  if (OnPaint) OnPaint(this);
}

// Composed where the backend keeps the window's picture when it lends it:
// no copy on presenting, and no second picture of the whole window in
// memory. Otherwise in a picture of the form's own.
void TForm::PrepareSurface() {
  if (!DrawingEnabled()) return;
  const bool sized = surface_.Width() == Width() && surface_.Height() == Height();
  std::uint32_t* lent = HasBackend() ? Backend().WindowPixels(Width(), Height()) : nullptr;
  if (lent != nullptr) {
    if (surface_.Pixels() != lent || !sized) {
      surface_.Borrow(lent, Width(), Height());
      surfaceFresh_ = true;
    }
  } else if (surface_.Borrowed() || !sized || surface_.Blank()) {
    surface_.SetSize(Width(), Height());
    surfaceFresh_ = true;
  }
}

TBitmap& TForm::Surface() {
  PrepareSurface();
  return surface_;
}

void TForm::InvalidateArea(const TRect& r) {
  if (Handle() == 0) return;
  if (r.Width() > 0 && r.Height() > 0) {
    invalid_ = invalid_.Width() <= 0
                   ? r
                   : TRect{std::min(invalid_.Left, r.Left), std::min(invalid_.Top, r.Top),
                           std::max(invalid_.Right, r.Right), std::max(invalid_.Bottom, r.Bottom)};
  }
  MessageQueue().InvalidatePart(Handle());
}

// Only what changed is composed again and handed to the screen (a score
// label, say, and not the whole window around it); the rest of the picture
// is as the last repaint left it.
void TForm::PaintWindow() {
  if (!DrawingEnabled()) return;
  PrepareSurface();
  const TRect whole{0, 0, Width(), Height()};
  TRect area = MessageQueue().TakeWholePaint() || surfaceFresh_ ? whole : invalid_;
  invalid_ = TRect{};
  area = TRect{std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, whole.Right),
               std::min(area.Bottom, whole.Bottom)};
  if (area.Width() <= 0 || area.Height() <= 0) return;
  surfaceFresh_ = false;
  TCanvas canvas = TCanvas(&surface_, whole).Clipped(area);
  composing_ = true;
  composeArea_ = area;
  struct TDone {
    bool& flag;
    ~TDone() { flag = false; }
  } done{composing_};
  canvas.BrushColor = Color();
  canvas.FillRect(whole);
  Paint(canvas, 0, 0);
  PaintChildren(*this, canvas);
  for (TOverlay* overlay : Overlays()) overlay->Paint(canvas);
  if (HasBackend()) {
    Backend().Present(surface_.Pixels(), Width(), Height(), area.Left, area.Top, area.Width(),
                      area.Height());
  }
}

TRect TForm::ComposeArea() const {
  return composing_ ? composeArea_ : TRect{0, 0, Width(), Height()};
}

void TForm::PresentDrawn(const TRect& r) {
  if (composing_ || !HasBackend()) return;
  // Fresh memory holds nothing around the part drawn: compose it all.
  PrepareSurface();
  if (surfaceFresh_) {
    PaintWindow();
    return;
  }
  // Drawing straight onto the window goes under the windowed controls, as on
  // a window that clips its children: put back what it covered of them.
  PaintLayer(*this, TCanvas(&surface_, TRect{0, 0, Width(), Height()}).Clipped(r), true);
  if (!Overlays().empty()) {
    TCanvas canvas(&surface_, TRect{0, 0, Width(), Height()});
    for (TOverlay* overlay : Overlays()) overlay->Paint(canvas);
  }
  Backend().Present(surface_.Pixels(), surface_.Width(), surface_.Height(), r.Left, r.Top,
                    r.Width(), r.Height());
}

void TForm::KeyDownMessage(std::uint16_t key, TShiftState shift) {
  if (KeyPreview && OnKeyDown) {
    OnKeyDown(this, key, shift);
    if (key == 0) return;
  }
  if (active_ != nullptr) {
    active_->KeyDown(key, shift);
  } else if (!KeyPreview) {
    KeyDown(key, shift);
  }
}

void TForm::CharMessage(char ch) {
  if (KeyPreview && OnKeyPress) {
    OnKeyPress(this, ch);
    if (ch == 0) return;
  }
  if (active_ != nullptr) {
    active_->KeyPress(ch);
  } else if (!KeyPreview) {
    KeyPress(ch);
  }
}

void TForm::MouseMessage(UINT message, int x, int y) {
  TControl* hit = ControlAt(x, y);
  if (hit == nullptr) hit = this;
  if (message == WM_MOUSEMOVE && hover_ != hit) {
    TControl* left = hover_;
    hover_ = hit;
    if (left != nullptr && left->OnMouseLeave) left->OnMouseLeave(left);
  }
  // While the left button is down the control it went down on gets the input.
  TControl* target = pressed_ != nullptr ? pressed_ : hit;
  const TRect r = target->WindowRect();
  const int cx = x - r.Left, cy = y - r.Top;
  switch (message) {
    case WM_MOUSEMOVE:
      if (target->OnMouseMove) target->OnMouseMove(target, 0, cx, cy);
      break;
    case WM_LBUTTONDOWN:
      pressed_ = hit;
      if (auto* edit = dynamic_cast<TEdit*>(hit)) edit->SetFocus();
      break;
    case WM_LBUTTONUP: {
      const bool click = pressed_ == hit;
      pressed_ = nullptr;
      if (target->OnMouseUp) target->OnMouseUp(target, mbLeft, 0, cx, cy);
      if (click && target->OnClick) target->OnClick(target);
      break;
    }
    case WM_RBUTTONUP:
      if (target->OnMouseUp) target->OnMouseUp(target, mbRight, 0, cx, cy);
      break;
    default: break;
  }
}
