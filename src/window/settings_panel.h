// The settings panel: F2 opens it over the window and pauses a running game.
// It holds the keys of every command, the repeat of held keys, the flashes
// and the symbols; a change takes effect and is kept at once. It is worked
// with the keyboard, a pad (whose buttons give the same keys) and the mouse,
// and Esc or F2 closes it. While it is open the form hands it every key as
// the keyboard gives it, untranslated, so a key can be chosen.
#pragma once

#include <string>

#include "toolkit/controls.h"

class TForm1;

class TSettingsPanel : public TGroupBox {
 public:
  // The rows below the commands' keys.
  enum TRow {
    kRepeatDelayRow = 15,
    kRepeatRateRow,
    kFlashesRow,
    kSymbolsRow,
    kDefaultsRow,
    kCloseRow,
    kRowCount
  };

  // Hidden, over the form, above every control.
  explicit TSettingsPanel(TForm1& form);
  ~TSettingsPanel() override;

  // Shows it in the window's language with the first row selected.
  void Open();
  // A key, as the keyboard or a pad gives it.
  void Key(int vk);
  int Selected() const { return selected_; }
  // Waiting for the new key of the selected command.
  bool Choosing() const { return choosing_; }
  // The panel's word on the last change (a swap), or "".
  const std::string& Note() const { return note_; }
  // Where a row lies, in window coordinates.
  TRect RowRect(int row) const;

  void Paint(TCanvas& canvas, int x, int y) override;

 private:
  void Select(int row);
  // Enter, Space or a click on the selected row.
  void Activate();
  // Left (-1) or right (+1) on the selected row.
  void Step(int direction);
  void Choose(int vk);
  void MouseUp(TMouseButton button, int x, int y);
  // What a row is called, and the value shown beside it.
  std::string Label(int row) const;
  std::string Value(int row) const;

  TForm1& form_;
  TApplicationEvents* mouseGuard_;
  int selected_ = 0;
  bool choosing_ = false;
  std::string note_;
};
