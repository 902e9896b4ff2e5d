/*
 * Edits one line of text around a selection: selStart_ and selLength_ count bytes of text_, one
 * per character, and with length 0 the start is the caret. KeyDown moves the caret and deletes,
 * KeyPress types, and both change the text through ReplaceSelection, which ends in Changed for the
 * repaint and OnChange. The selection must stay inside text_, as replace and substr throw when the
 * start lies past the end.
 */
#include <algorithm>

#include "platform/win32.h"
#include "toolkit/controls.h"
#include "toolkit/text_layout.h"

void TEdit::SetText(const std::string& t) {
  // Equal text keeps the caret where it is.
  if (t == text_) return;
  text_ = t;
  selStart_ = 0;
  selLength_ = 0;
  Changed();
}

void TEdit::SelectAll() {
  selStart_ = 0;
  selLength_ = int(text_.size());
  Invalidate();
}

void TEdit::Changed() {
  Invalidate();
  if (OnChange) OnChange(this);
}

void TEdit::ReplaceSelection(const std::string& s) {
  // With "abcd", start 1 and length 2, putting in "X" gives "aXd" and the caret at 2.
  text_.replace(std::size_t(selStart_), std::size_t(selLength_), s);
  selStart_ += int(s.size());
  selLength_ = 0;
  Changed();
}

void TEdit::KeyDown(std::uint16_t& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  // Read after the handler has run, as it may have set new text.
  const int caret = selStart_ + selLength_;
  const int size = int(text_.size());
  switch (key) {
    // A selection from 2 to 5 collapses to 2 on Left and to 5 on Right; without one the caret
    // moves by one and stops at the ends.
    case VK_LEFT: selStart_ = selLength_ > 0 ? selStart_ : std::max(caret - 1, 0); break;
    case VK_RIGHT: selStart_ = selLength_ > 0 ? caret : std::min(caret + 1, size); break;
    case VK_HOME: selStart_ = 0; break;
    case VK_END: selStart_ = size; break;
    case VK_DELETE:
      // Without a selection, Delete selects the next character and removes that; at the end of the
      // text it does nothing.
      if (selLength_ == 0 && selStart_ < size) selLength_ = 1;
      if (selLength_ > 0) ReplaceSelection({});
      return;
    default: return;
  }
  selLength_ = 0;
  Invalidate();
}

void TEdit::KeyPress(char& key) {
  TWinControl::KeyPress(key);
  // Unsigned, so that Cyrillic letters, from 128 up, pass the test for 32 even where char is
  // signed.
  const auto code = static_cast<unsigned char>(key);
  if (code == VK_BACK) {
    if (selLength_ == 0 && selStart_ > 0) {
      --selStart_;
      selLength_ = 1;
    }
    if (selLength_ > 0) ReplaceSelection({});
  } else if (code >= 32) {
    ReplaceSelection(std::string(1, key));
  }
}

void TEdit::Paint(TCanvas& canvas, int x, int y) {
  const int right = x + Width(), bottom = y + Height();
  canvas.BrushColor = clGray;
  canvas.FillRect(TRect{x, y, right, bottom});
  canvas.BrushColor = clWhite;
  // Shifted by one pixel, this leaves a grey line at the top and left; the next fill leaves a
  // white one at the right and bottom.
  canvas.FillRect(TRect{x + 1, y + 1, right, bottom});
  canvas.BrushColor = Color();
  canvas.FillRect(TRect{x + 2, y + 2, right - 1, bottom - 1});

  // Keeps text wider than the box off its frame.
  TCanvas inner = canvas.Clipped(TRect{x + 2, y + 2, right - 1, bottom - 1});
  const int lineHeight = LineHeightOf(Font());
  const int textTop = y + (Height() - lineHeight) / 2;
  const int textLeft = x + 4;
  const std::string before = text_.substr(0, std::size_t(selStart_));
  const std::string selected = text_.substr(std::size_t(selStart_), std::size_t(selLength_));
  const std::string after = text_.substr(std::size_t(selStart_ + selLength_));
  const int selLeft = textLeft + TextWidthOf(Font(), before);
  const int selRight = selLeft + TextWidthOf(Font(), selected);
  inner.Font = Font();
  inner.TextOut(textLeft, textTop, before);
  if (!selected.empty() && Focused()) {
    inner.BrushColor = clHighlight;
    inner.FillRect(TRect{selLeft, textTop, selRight, textTop + lineHeight});
    inner.Font.Color = clWhite;
  }
  inner.TextOut(selLeft, textTop, selected);
  inner.Font.Color = Font().Color;
  inner.TextOut(selRight, textTop, after);
  // The caret is one pixel wide and replaces the highlight when nothing is selected.
  if (Focused() && selected.empty()) {
    inner.BrushColor = Font().Color;
    inner.FillRect(TRect{selLeft, textTop, selLeft + 1, textTop + lineHeight});
  }
}
