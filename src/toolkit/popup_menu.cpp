/*
 * Shows a pop-up menu as an overlay on the main form and runs the chosen item. Popup measures the
 * items, fits the box into the window and opens the overlay; from then on the overlay turns
 * pointer positions into item indexes and closes itself through the menu that owns it. Sizing,
 * painting and hit testing must agree on font and padding, since item places are computed from
 * them each time and not stored.
 */
#include <algorithm>

#include "platform/backend.h"
#include "platform/win32.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/overlay.h"
#include "toolkit/text_layout.h"

namespace {
constexpr int kItemPad = 4;

TFont MenuFont() {
  TFont f;
  f.Name = "Arial";
  f.Height = -12;
  return f;
}
}  // namespace

// An open menu: the items in a framed column; the one under the pointer is
// highlighted. A click on an item closes the menu and runs the item; a click
// elsewhere or Esc closes it.
class TMenuOverlay : public TOverlay {
 public:
  TMenuOverlay(TPopupMenu& menu, TRect rect) : menu_(menu), rect_(rect) {}
  TRect Rect() const { return rect_; }

  void Paint(TCanvas& canvas) override {
    canvas.BrushColor = clGray;
    canvas.FillRect(rect_);
    canvas.BrushColor = clBtnFace;
    // One pixel smaller on each side, so the grey beneath stays visible as the frame.
    canvas.FillRect(TRect{rect_.Left + 1, rect_.Top + 1, rect_.Right - 1, rect_.Bottom - 1});
    const TFont font = MenuFont();
    for (int i = 0; i < int(menu_.Items.size()); ++i) {
      const TRect r = ItemRect(i);
      TFont itemFont = font;
      if (i == hot_) {
        canvas.BrushColor = clHighlight;
        canvas.FillRect(r);
        itemFont.Color = clWhite;
      }
      TCanvas clipped = canvas.Clipped(r);
      clipped.Font = itemFont;
      clipped.TextOut(r.Left + 3 * kItemPad, r.Top + kItemPad,
                      StripAccelerators(menu_.Items[std::size_t(i)]->Caption));
    }
  }

  void KeyDown(std::uint16_t key) override {
    if (key == VK_ESCAPE) menu_.CloseMenu();
  }

  void Mouse(UINT message, int x, int y) override {
    const int at = ItemAt(x, y);
    if (message == WM_MOUSEMOVE) {
      if (at != hot_) {
        hot_ = at;
        // Repaints when the highlight moves to another item or off the items, not at every mouse
        // move.
        if (Application->MainForm() != nullptr) Application->MainForm()->Invalidate();
      }
      return;
    }
    if (message != WM_LBUTTONUP && message != WM_RBUTTONUP && message != WM_LBUTTONDOWN) return;
    if (at < 0) {
      // A press outside closes the menu; the release that opened it does not.
      if (message == WM_LBUTTONDOWN) menu_.CloseMenu();
      return;
    }
    if (message == WM_LBUTTONDOWN) return;
    // Taken before CloseMenu, which destroys this overlay: after it menu_ may no longer be used,
    // only the local pointer.
    TMenuItem* item = menu_.Items[std::size_t(at)];
    menu_.CloseMenu();  // frees this overlay
    if (item->OnClick) item->OnClick(item);
  }

 private:
  TRect ItemRect(int i) const {
    // With a line height of 14, h is 22, and item 1 spans rect_.Top + 24 to rect_.Top + 46.
    const int h = LineHeightOf(MenuFont()) + 2 * kItemPad;
    return TRect{rect_.Left + 2, rect_.Top + 2 + i * h, rect_.Right - 2,
                 rect_.Top + 2 + (i + 1) * h};
  }
  int ItemAt(int x, int y) const {
    for (int i = 0; i < int(menu_.Items.size()); ++i) {
      const TRect r = ItemRect(i);
      if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return i;
    }
    return -1;
  }
  TPopupMenu& menu_;
  TRect rect_;
  int hot_ = -1;
};

TPopupMenu::TPopupMenu(TComponent* owner, std::string name) : TComponent(owner, std::move(name)) {}

TPopupMenu::~TPopupMenu() { CloseMenu(); }

void TPopupMenu::Popup(int screenX, int screenY) {
  CloseMenu();
  TForm* form = Application->MainForm();
  if (form == nullptr || Items.empty()) return;
  const TFont font = MenuFont();
  int width = 0;
  for (const TMenuItem* item : Items) {
    width = std::max(width, TextWidthOf(font, StripAccelerators(item->Caption)));
  }
  // Three paddings on either side of the text, plus the 2 pixels ItemRect leaves at each edge: a
  // widest caption of 60 makes the menu 88 wide.
  width += 6 * kItemPad + 4;
  const int height = int(Items.size()) * (LineHeightOf(font) + 2 * kItemPad) + 4;
  const TScreenPoint origin = Backend().WindowPosition();
  // Kept inside the window: it is drawn on the window's picture.
  const int left = std::clamp(screenX - origin.X, 0, std::max(form->Width() - width, 0));
  // For a menu taller than the window the upper limit becomes 0, not negative: std::clamp needs
  // its limits in order, and the menu then starts at the top edge.
  const int top = std::clamp(screenY - origin.Y, 0, std::max(form->Height() - height, 0));
  overlay_ = std::make_unique<TMenuOverlay>(*this, TRect{left, top, left + width, top + height});
  OpenOverlay(overlay_.get());
}

bool TPopupMenu::IsOpen() const { return overlay_ != nullptr; }

void TPopupMenu::CloseMenu() {
  if (overlay_ == nullptr) return;
  // The overlay list holds a bare pointer, so the overlay is closed there before it is freed.
  CloseOverlay(overlay_.get());
  overlay_.reset();
}

TRect TPopupMenu::MenuRect() const { return overlay_ != nullptr ? overlay_->Rect() : TRect{}; }
