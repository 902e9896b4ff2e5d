/*
 * Shows a modal message box drawn inside the main window. ShowBox first lets the backend answer;
 * otherwise it builds an overlay, registers it for painting and runs the message loop until the
 * overlay has an answer or the application ends. The constructor fixes the layout once, in window
 * coordinates, and painting and hit testing work from it. Key and mouse input only records focus,
 * the pressed button and the answer, then asks for a repaint.
 */
#include "toolkit/message_box.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/backend.h"
#include "platform/win32.h"
#include "toolkit/application.h"
#include "toolkit/text.h"
#include "toolkit/text_layout.h"

namespace {
// Sizes in pixels. The constructor adds them up and Paint and ButtonRect place things by them, so
// a change has to suit all three.
constexpr int kTitleHeight = 20;
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;
constexpr TColor kTitleColor = RGB(10, 36, 106);

TFont BoxFont(bool bold) {
  TFont f;
  f.Name = "Arial";
  f.Height = -12;
  f.Color = bold ? clWhite : clBlack;
  f.Style = bold ? TFontStyles(fsBold) : TFontStyles(0);
  return f;
}

const char* ButtonText(int id) {
  switch (id) {
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "OK";
  }
}
}  // namespace

TMessageBoxOverlay::TMessageBoxOverlay(int windowWidth, int windowHeight, const std::string& text,
                                       const std::string& caption, UINT type)
    : caption_(caption), error_((type & MB_ICONERROR) != 0) {
  buttons_ = (type & 0xF) == MB_YESNO ? std::vector<int>{IDYES, IDNO} : std::vector<int>{IDOK};
  const TFont font = BoxFont(false);
  // Leaves room for the icon and margins whether or not there is an icon. In a window 400 wide
  // lines break at 320; with 44 for the icon and 24 for margins that makes 388, under the limit of
  // 392 set below.
  lines_ = BreakLines(font, text, true, windowWidth - 4 * kMargin - kIconSize);
  int textWidth = 0;
  for (const auto& line : lines_) textWidth = std::max(textWidth, TextWidthOf(font, line));
  const int iconSpace = error_ ? kIconSize + kMargin : 0;
  // The gap after the last button is taken off: two buttons need 2 * 83 - 8 = 158.
  const int buttonsWidth = int(buttons_.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  int width = std::max({iconSpace + textWidth, buttonsWidth,
                        TextWidthOf(BoxFont(true), caption) + 8, 160}) +
              2 * kMargin;
  width = std::min(width, windowWidth - 8);
  // An error box is at least as tall inside as its icon, even with one line of text.
  const int textHeight = std::max(int(lines_.size()) * LineHeightOf(font), error_ ? kIconSize : 0);
  const int height = kTitleHeight + kMargin + textHeight + kMargin + kButtonHeight + kMargin;
  const int left = (windowWidth - width) / 2, top = (windowHeight - height) / 2;
  box_ = TRect{left, top, left + width, top + height};
}

// Used for both painting and hit testing, so a button reacts exactly where it is drawn. In a box
// 184 wide, two buttons take 158 and start 13 and 96 pixels from its left edge.
TRect TMessageBoxOverlay::ButtonRect(int index) const {
  const int count = int(buttons_.size());
  const int total = count * (kButtonWidth + kButtonGap) - kButtonGap;
  const int left = box_.Left + (box_.Width() - total) / 2 + index * (kButtonWidth + kButtonGap);
  const int top = box_.Bottom - kMargin - kButtonHeight;
  return TRect{left, top, left + kButtonWidth, top + kButtonHeight};
}

// Gives -1 outside the buttons, including the gap between them.
int TMessageBoxOverlay::ButtonAt(int x, int y) const {
  for (int i = 0; i < ButtonCount(); ++i) {
    const TRect r = ButtonRect(i);
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return i;
  }
  return -1;
}

void TMessageBoxOverlay::Paint(TCanvas& canvas) {
  canvas.BrushColor = clBlack;
  canvas.FillRect(box_);
  canvas.BrushColor = clBtnFace;
  canvas.FillRect(TRect{box_.Left + 1, box_.Top + 1, box_.Right - 1, box_.Bottom - 1});
  canvas.BrushColor = kTitleColor;
  canvas.FillRect(TRect{box_.Left + 2, box_.Top + 2, box_.Right - 2, box_.Top + kTitleHeight});
  // Clipping keeps the coordinates, so box_ still applies, and cuts a caption longer than the
  // capped width.
  TCanvas inside = canvas.Clipped(box_);
  inside.Font = BoxFont(true);
  inside.TextOut(box_.Left + 6, box_.Top + 4, caption_);

  int textLeft = box_.Left + kMargin;
  const int top = box_.Top + kTitleHeight + kMargin;
  if (error_) {
    // A red disc with a white cross.
    const int cx = textLeft + kIconSize / 2, cy = top + kIconSize / 2, r = kIconSize / 2;
    for (int y = -r; y < r; ++y) {
      for (int x = -r; x < r; ++x) {
        // With r = 16 the cross is the part within 2 of either diagonal and less than 10 from the
        // centre on both axes.
        const bool disc = x * x + y * y < r * r;
        const bool cross = disc && (std::abs(x - y) <= 2 || std::abs(x + y) <= 2) &&
                           std::abs(x) < r / 2 + 2 && std::abs(y) < r / 2 + 2;
        if (disc) inside.Pixel(cx + x, cy + y, cross ? clWhite : clRed);
      }
    }
    textLeft += kIconSize + kMargin;
  }
  inside.Font = BoxFont(false);
  const int lineHeight = LineHeightOf(inside.Font);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    inside.TextOut(textLeft, top + int(i) * lineHeight, lines_[i]);
  }

  for (int i = 0; i < ButtonCount(); ++i) {
    const TRect b = ButtonRect(i);
    // Stays down while the mouse button is held, even if the pointer has left it. The label then
    // shifts by one pixel.
    const bool down = pressed_ == i;
    inside.BrushColor = i == focus_ ? clBlack : clGray;
    inside.FillRect(b);
    inside.BrushColor = down ? clGray : clWhite;
    inside.FillRect(TRect{b.Left + 1, b.Top + 1, b.Right - 2, b.Bottom - 2});
    inside.BrushColor = clBtnFace;
    inside.FillRect(TRect{b.Left + 2, b.Top + 2, b.Right - 2, b.Bottom - 2});
    const std::string label = ButtonText(buttons_[std::size_t(i)]);
    const int w = TextWidthOf(inside.Font, label);
    inside.TextOut(b.Left + (b.Width() - w) / 2 + (down ? 1 : 0),
                   b.Top + (b.Height() - lineHeight) / 2 + (down ? 1 : 0), label);
  }
}

void TMessageBoxOverlay::KeyDown(std::uint16_t key) {
  const bool yesNo = ButtonCount() == 2;
  switch (key) {
    case 'Y':
      if (yesNo) answer_ = IDYES;
      break;
    case 'N':
      if (yesNo) answer_ = IDNO;
      break;
    case VK_RETURN:
    case VK_SPACE: answer_ = buttons_[std::size_t(focus_)]; break;
    // Escape gives the same answers as the fallback in ShowBox.
    case VK_ESCAPE: answer_ = yesNo ? IDNO : IDOK; break;
    case 9:  // Tab
    case VK_RIGHT:
    case VK_DOWN: focus_ = (focus_ + 1) % ButtonCount(); break;
    case VK_LEFT:
    // Adds count - 1 instead of subtracting 1, as % of a negative number would be negative. From 0
    // of 2 this gives 1.
    case VK_UP: focus_ = (focus_ + ButtonCount() - 1) % ButtonCount(); break;
    default: return;
  }
  if (Application->MainForm() != nullptr) Application->MainForm()->Invalidate();
}

void TMessageBoxOverlay::Mouse(UINT message, int x, int y) {
  const int at = ButtonAt(x, y);
  if (message == WM_LBUTTONDOWN && at >= 0) {
    pressed_ = focus_ = at;
  } else if (message == WM_LBUTTONUP) {
    // Press and release must hit the same button, so sliding off cancels. The test for >= 0
    // matters: with nothing pressed and the pointer outside, both values are -1.
    if (pressed_ >= 0 && at == pressed_) answer_ = buttons_[std::size_t(at)];
    pressed_ = -1;
  } else {
    return;
  }
  if (Application->MainForm() != nullptr) Application->MainForm()->Invalidate();
}

// Returns the ID of the chosen button. It blocks its caller, but handlers run from the loop
// meanwhile.
int TApplication::ShowBox(const std::string& text, const std::string& caption, UINT type) {
  const int fallback = (type & 0xF) == MB_YESNO ? IDNO : IDOK;
  // Zero means the backend gave no answer and the box has to be shown.
  if (const int scripted = Backend().MessageBoxShown(Utf8(text), Utf8(caption), type)) {
    return scripted;
  }
  if (mainForm_ == nullptr) {
    // Nowhere to show it: say it where someone may read it (an error report
    // is on standard error already).
    if ((type & MB_ICONERROR) == 0) {
      std::fprintf(stderr, "%s: %s\n", Utf8(caption).c_str(), Utf8(text).c_str());
    }
    return fallback;
  }
  ShowMainWindow();
  TMessageBoxOverlay box(mainForm_->Width(), mainForm_->Height(), text, caption, type);
  OpenOverlay(&box);
  // A count and not a flag, so it stays right if a handler opens another box meanwhile.
  ++boxesOpen_;
  // The overlay list holds a plain pointer to the local box. Declared after it, the guard is
  // destroyed first and unlists the box while it still exists, also when a handler throws.
  struct TClose {
    TOverlay* overlay;
    int& open;
    ~TClose() {
      --open;
      CloseOverlay(overlay);
    }
  } close{&box, boxesOpen_};
  // The loop goes on meanwhile: timers tick, the window is activated and
  // deactivated, only the input is the box's. A quit closes it unanswered.
  while (box.Answer() == 0 && !terminated_) {
    if (!HandleMessage()) Idle(std::numeric_limits<std::uint64_t>::max());
  }
  return box.Answer() != 0 ? box.Answer() : fallback;
}
