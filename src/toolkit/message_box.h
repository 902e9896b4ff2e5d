// The modal message box the toolkit draws over the window: the text, the
// caption, and the buttons OK or Yes and No. Keys: Y and N answer, Enter and
// Space press the focused button, Esc answers No (OK in an OK box), Tab and the
// arrows move the focus. A left click on a button answers. Internal.
#pragma once

#include <string>
#include <vector>

#include "toolkit/overlay.h"

class TMessageBoxOverlay : public TOverlay {
 public:
  // Window size, texts in Windows-1251.
  TMessageBoxOverlay(int windowWidth, int windowHeight, const std::string& text,
                     const std::string& caption, UINT type);
  int Answer() const { return answer_; }  // 0 while open
  void Paint(TCanvas& canvas) override;
  void KeyDown(std::uint16_t key) override;
  void Mouse(UINT message, int x, int y) override;

  // Where things are, for tests and painting.
  TRect BoxRect() const { return box_; }
  TRect ButtonRect(int index) const;
  int ButtonCount() const { return int(buttons_.size()); }

 private:
  int ButtonAt(int x, int y) const;
  std::string caption_;
  std::vector<std::string> lines_;
  std::vector<int> buttons_;  // IDOK, or IDYES and IDNO
  bool error_;
  TRect box_;
  int focus_ = 0;
  int pressed_ = -1;
  int answer_ = 0;
};
