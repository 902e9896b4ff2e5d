/*
 * Runs a modal list of settings drawn over the form, one row per command followed by the repeat,
 * switch, defaults and close rows. The form passes keys to Key and clicks arrive in MouseUp; both
 * work on the selected row through Step and Activate. An edit is made on a copy of the form's
 * settings and handed to ChangeSettings, which applies and saves it. Choosing a key takes two
 * steps: Activate sets choosing_, and the next key goes to Choose. Painting reads the form's
 * settings afresh, so the panel keeps no values of its own.
 */
#include "window/settings_panel.h"

#include <algorithm>

#include "lang/settings_texts.h"
#include "platform/backend.h"
#include "platform/sdl/key_names.h"
#include "platform/win32.h"
#include "toolkit/text_layout.h"
#include "window/form.h"

namespace {

constexpr TRect kBounds = {140, 48, 660, 534};  // window coordinates
constexpr int kRowsTop = 28;                    // below the caption
constexpr int kRowHeight = 19;
constexpr int kNameLeft = 16;
constexpr int kValueLeft = 268;
constexpr int kMargin = 8;  // between the frame and a selected row's band
// With 21 rows this is 28 + 21 * 19 + 10 = 437, and the hint lies at 457, inside the panel's
// height of 486. A further row moves both down by 19.
constexpr int kNoteTop = kRowsTop + TSettingsPanel::kRowCount * kRowHeight + 10;
constexpr int kHintTop = kNoteTop + 20;

// The repeat rows' steps; 0 is the desktop's own pace, below the first step.
struct TSteps {
  std::uint32_t First, Step, Last;
};
constexpr TSteps kDelaySteps = {kMinRepeatDelay, 50, kMaxRepeatDelay};  // ms
constexpr TSteps kRateSteps = {5, 5, kMaxRepeatRate};                   // repeats a second

// Returns the value unchanged when another step up would pass Last, which Activate uses to detect
// the end. For the rate, 0 goes up to 5 and then 10; downwards 10 gives 5, and 5 gives 0. A value
// off the grid keeps its offset: 12 steps down to 7, then to 0.
std::uint32_t Stepped(std::uint32_t value, int direction, const TSteps& steps) {
  if (direction > 0) {
    if (value == 0) return steps.First;
    return value + steps.Step <= steps.Last ? value + steps.Step : value;
  }
  return value >= steps.First + steps.Step ? value - steps.Step : 0;
}

// A command's row number is also its TCommand value, so the rows in TRow have to start right after
// the last command.
bool IsCommandRow(int row) { return row >= 0 && row < int(kCommandCount); }

}  // namespace

TSettingsPanel::TSettingsPanel(TForm1& form)
    : TGroupBox(nullptr, "GBSettings", &form), form_(form) {
  SetBounds(kBounds.Left, kBounds.Top, kBounds.Width(), kBounds.Height());
  SetColor(form.GBAbout->Color());
  SetFont(form.GBAbout->Font());
  Ctl3D = true;
  Hide();
  OnMouseUp = [this](TObject*, TMouseButton button, TShiftState, int x, int y) {
    MouseUp(button, x, y);
  };
  // While it is open the rest of the window takes no mouse input.
  mouseGuard_ = new TApplicationEvents(this, "SettingsMouseGuard");
  // Marks mouse messages outside the panel as handled, so they go no further. Right and bottom
  // edges count as outside. While the panel is hidden, handled is left untouched.
  mouseGuard_->OnMessage = [this](TMsg& msg, bool& handled) {
    if (!Visible() || !IsMouseMessage(msg.message)) return;
    const int x = MouseX(msg.lParam), y = MouseY(msg.lParam);
    const TRect r = WindowRect();
    handled = x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom;
  };
}

TSettingsPanel::~TSettingsPanel() = default;

// The form's ShowSettings applies the settings after this call: the panel must be visible by then
// for the untranslated key table to be picked.
void TSettingsPanel::Open() {
  Caption = form_.SettingsTexts().Title;
  selected_ = 0;
  choosing_ = false;
  note_.clear();
  Show();
  Invalidate();
}

TRect TSettingsPanel::RowRect(int row) const {
  const TRect r = WindowRect();
  const int top = r.Top + kRowsTop + row * kRowHeight;
  return {r.Left + kMargin, top, r.Right - kMargin, top + kRowHeight};
}

void TSettingsPanel::Select(int row) {
  // Adding kRowCount keeps the remainder from going negative: up from row 0 gives (-1 + 21) % 21 =
  // 20, the close row.
  selected_ = (row + kRowCount) % kRowCount;
  Invalidate();
}

void TSettingsPanel::Key(int vk) {
  // Comes before the closing keys, so Esc during a choice ends only the choice and leaves the
  // panel open.
  if (choosing_) {
    Choose(vk);
    return;
  }
  note_.clear();
  Invalidate();
  // Keys arrive untranslated here, so the player's own keys for the settings command have to be
  // looked up to close the panel too.
  const std::vector<int>& own = form_.Settings.Keys[std::size_t(TCommand::Settings)];
  if (vk == VK_ESCAPE || vk == VK_F2 || std::find(own.begin(), own.end(), vk) != own.end()) {
    form_.CloseSettings();
    return;
  }
  switch (vk) {
    case VK_UP: Select(selected_ - 1); break;
    case VK_DOWN: Select(selected_ + 1); break;
    case VK_LEFT: Step(-1); break;
    case VK_RIGHT: Step(+1); break;
    case VK_RETURN:
    case VK_SPACE: Activate(); break;
    case VK_DELETE:
    case VK_BACK:
      if (IsCommandRow(selected_)) {
        const TCommand command = TCommand(selected_);
        TSettings settings = form_.Settings;
        const std::span<const int> keys = DefaultKeys(command);
        SetKeys(settings.Keys, command, std::vector<int>(keys.begin(), keys.end()));
        KeepSettingsKey(settings.Keys);
        form_.ChangeSettings(settings);
      }
      break;
    default: break;
  }
}

void TSettingsPanel::Activate() {
  TSettings settings = form_.Settings;
  switch (selected_) {
    case kRepeatDelayRow:
    case kRepeatRateRow: {
      // Round from the last step back to the desktop's pace.
      std::uint32_t& value =
          selected_ == kRepeatDelayRow ? settings.RepeatDelay : settings.RepeatRate;
      const TSteps& steps = selected_ == kRepeatDelayRow ? kDelaySteps : kRateSteps;
      // An unchanged result means the last step was reached, and the value goes round to 0.
      const std::uint32_t next = Stepped(value, +1, steps);
      value = next == value ? 0 : next;
      break;
    }
    case kFlashesRow:
    // Step has already stored the change. Going on to ChangeSettings below would write back the
    // copy taken at the top and undo it.
    case kSymbolsRow: Step(+1); return;
    case kDefaultsRow: settings = TSettings{}; break;
    case kCloseRow: form_.CloseSettings(); return;
    default:
      // Only command rows get here, and selected_ cannot move until Choose has run, so Choose may
      // cast it to TCommand.
      choosing_ = true;
      Invalidate();
      return;
  }
  form_.ChangeSettings(settings);
}

void TSettingsPanel::Step(int direction) {
  TSettings settings = form_.Settings;
  switch (selected_) {
    case kRepeatDelayRow:
      settings.RepeatDelay = Stepped(settings.RepeatDelay, direction, kDelaySteps);
      break;
    case kRepeatRateRow:
      settings.RepeatRate = Stepped(settings.RepeatRate, direction, kRateSteps);
      break;
    case kFlashesRow: settings.Flashes = !settings.Flashes; break;
    case kSymbolsRow: settings.Symbols = !settings.Symbols; break;
    // Command, defaults and close rows have nothing to step, so nothing is saved.
    default: return;
  }
  form_.ChangeSettings(settings);
}

// Esc and F2 keep the old keys: the panel's own keys are never taken.
void TSettingsPanel::Choose(int vk) {
  // Cleared first, so every outcome ends the wait, a refused key included.
  choosing_ = false;
  Invalidate();
  if (vk == VK_ESCAPE || vk == VK_F2) return;
  const TSettingsTexts& texts = form_.SettingsTexts();
  // The settings file stores keys by name, so a key without one could not be kept.
  if (KeyName(vk).empty()) {
    note_ = texts.Nameless;
    return;
  }
  TSettings settings = form_.Settings;
  const std::optional<TCommand> from = ChooseKey(settings.Keys, TCommand(selected_), vk);
  KeepSettingsKey(settings.Keys);
  if (from) note_ = texts.Swapped + texts.Commands[std::size_t(*from)];
  form_.ChangeSettings(settings);
}

void TSettingsPanel::MouseUp(TMouseButton button, int x, int y) {
  if (button != mbLeft || choosing_) return;
  const int row = (y - kRowsTop) / kRowHeight;
  // The test on y is needed besides the row: division truncates towards zero, so y = 20 gives (20
  // - 28) / 19 = 0 and a click on the caption would pick the first row.
  if (y < kRowsTop || row >= kRowCount) return;
  note_.clear();
  Select(row);
  if (row == kRepeatDelayRow || row == kRepeatRateRow) {
    // The value's left half steps down, its right half up.
    if (x >= kValueLeft) Step(x < (kValueLeft + Width() - kMargin) / 2 ? -1 : +1);
    return;
  }
  Activate();
}

std::string TSettingsPanel::Label(int row) const {
  const TSettingsTexts& texts = form_.SettingsTexts();
  switch (row) {
    case kRepeatDelayRow: return texts.RepeatDelay;
    case kRepeatRateRow: return texts.RepeatRate;
    case kFlashesRow: return texts.Flashes;
    case kSymbolsRow: return texts.Symbols;
    case kDefaultsRow: return texts.Defaults;
    case kCloseRow: return texts.Close;
    default: return texts.Commands[std::size_t(row)];
  }
}

std::string TSettingsPanel::Value(int row) const {
  const TSettingsTexts& texts = form_.SettingsTexts();
  const TSettings& s = form_.Settings;
  auto pace = [&](std::uint32_t value, const std::string& unit) {
    return value == 0 ? texts.DesktopPace : std::to_string(value) + unit;
  };
  switch (row) {
    case kRepeatDelayRow: return pace(s.RepeatDelay, texts.Milliseconds);
    case kRepeatRateRow: return pace(s.RepeatRate, texts.PerSecond);
    case kFlashesRow: return s.Flashes ? texts.On : texts.Off;
    case kSymbolsRow: return s.Symbols ? texts.On : texts.Off;
    case kDefaultsRow:
    case kCloseRow: return {};
    default: break;
  }
  if (choosing_ && row == selected_) return "?";
  std::string names;
  for (int vk : s.Keys[std::size_t(row)]) names += (names.empty() ? "" : ", ") + KeyName(vk);
  return names.empty() ? texts.NoKey : names;
}

// The selected row is drawn inverted: a band in the text colour with text in the panel's own
// colour. The variable paper holds the normal text colour, restored at the start of each row.
void TSettingsPanel::Paint(TCanvas& canvas, int x, int y) {
  TGroupBox::Paint(canvas, x, y);
  const TSettingsTexts& texts = form_.SettingsTexts();
  TFont font = Font();
  font.Height = -13;
  const TColor paper = font.Color;
  for (int row = 0; row < kRowCount; ++row) {
    const int top = y + kRowsTop + row * kRowHeight;
    font.Color = paper;
    if (row == selected_) {
      canvas.BrushColor = paper;
      canvas.FillRect({x + kMargin, top, x + Width() - kMargin, top + kRowHeight});
      font.Color = Color();
    }
    canvas.Font = font;
    canvas.TextOut(x + kNameLeft, top + 1, Label(row));
    std::string value = Value(row);
    if (row == selected_ && (row == kRepeatDelayRow || row == kRepeatRateRow)) {
      value = "<  " + value + "  >";
    }
    // Clipping keeps a long list of key names from running over the frame. Coordinates stay those
    // of the whole canvas.
    TCanvas cell = canvas.Clipped({x + kValueLeft, top, x + Width() - kMargin, top + kRowHeight});
    cell.Font = font;
    cell.TextOut(x + kValueLeft, top + 1, value);
  }
  TFont small = font;
  // The loop leaves font in the inverted colour when the last row is selected, so the colour is
  // set again.
  small.Color = paper;
  small.Height = -12;
  small.Style = fsItalic;
  canvas.Font = small;
  const std::string note =
      choosing_ ? texts.ChooseKey + texts.Commands[std::size_t(selected_)] : note_;
  canvas.TextOut(x + kNameLeft, y + kNoteTop, note);
  canvas.TextOut(x + kNameLeft, y + kHintTop, texts.Hint);
}
