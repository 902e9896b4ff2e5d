// The simulated backend: a virtual clock that waits by jumping ahead, input
// scripted by tests, recorded tones, links and message boxes, an in-memory
// 800 x 600 screen and a fake display with a configurable list of modes.
//
// Constructing one installs it as the current backend and empties the
// message queue; destroying it uninstalls it. Scripted input goes into the
// message queue at once, behind what is already there, and is handled by the
// normal loop: `sim.PressKey(VK_RETURN); Application->RunFor(100);`.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"

enum class TSimButton { Left, Right };

struct TSimTone {
  DWORD Freq;
  DWORD Ms;
  std::uint64_t Start;  // clock at the tone's start
};

struct TSimBox {
  std::string Text;  // UTF-8
  std::string Caption;
  UINT Type;
  int Answer;  // what the scripted answer gave; 0 when left to input
};

struct TSimLink {
  std::string Verb;  // "" (default action) or "open"
  std::string Url;
};

// A scripted answer that leaves the box open for scripted keys and clicks.
constexpr int kAnswerByInput = 0;

class TSimBackend : public TBackend {
 public:
  static constexpr std::uint64_t kStartTime = 1'000'000;

  TSimBackend();
  ~TSimBackend() override;
  TSimBackend(const TSimBackend&) = delete;
  TSimBackend& operator=(const TSimBackend&) = delete;

  // --- clock ---
  void SetClock(std::uint64_t ms) { now_ = ms; }
  // Runs action when the clock reaches now + ms during a wait: lets a test
  // act while the program is blocked in a nested loop (a modal box).
  void After(DWORD ms, std::function<void()> action);

  // --- input ---
  // Key-down (plus `repeats` auto-repeated key-downs), then key-up.
  void PressKey(int vk, int repeats = 0);
  void KeyDown(int vk, bool repeat = false);
  void KeyUp(int vk);
  // Typed characters, as WM_CHAR in Windows-1251; only while text input is on,
  // like the real keyboard (the toolkit turns it on for an edit box).
  void Type(const std::string& utf8);
  void MoveMouse(int x, int y);  // client coordinates
  void Click(int x, int y, TSimButton button = TSimButton::Left);
  void MouseDown(int x, int y, TSimButton button = TSimButton::Left);
  void MouseUp(int x, int y, TSimButton button = TSimButton::Left);
  void Activate(bool byClick = false);
  void Deactivate(bool minimized = false);
  // The window manager's close request.
  void RequestClose();
  // A gamepad's button or left stick; pad numbers tell pads apart. A pad
  // that is unplugged releases what it held.
  void PadButton(int pad, TPadButton button, bool down);
  void PadAxis(int pad, TPadAxis axis, int value);
  void PadRemoved(int pad);
  // The desktop's keyboard repeat.
  void SetKeyRepeat(std::uint32_t delay, std::uint32_t interval) {
    Keys().SetDesktopRepeat(delay, interval);
  }
  bool TextInputOn() const { return textInput_; }

  // --- message boxes ---
  // Answers for the next boxes, in order. Without one a box is answered
  // IDOK (an OK box) or IDNO (a Yes/No box) at once.
  void AnswerNextBox(int answer) { answers_.push_back(answer); }
  const std::vector<TSimBox>& Boxes() const { return boxes_; }

  // --- what the program produced ---
  const std::vector<TSimTone>& Tones() const { return tones_; }
  // A long headless run lets tones pass unrecorded, so memory stays flat;
  // they take their time all the same. Recorded by default.
  void SetRecordTones(bool on) { recordTones_ = on; }
  const std::vector<TSimLink>& Links() const { return links_; }
  const std::string& Title() const { return title_; }
  const std::vector<std::uint32_t>& Icon() const { return icon_; }  // 0x00RRGGBB
  int IconWidth() const { return iconW_; }
  int IconHeight() const { return iconH_; }
  bool Shown() const { return shown_; }
  bool Closed() const { return closed_; }
  bool Minimized() const { return minimized_; }
  int PresentCount() const { return presents_; }
  // The in-memory screen, 0x00RRGGBB; 0 outside.
  std::uint32_t Pixel(int x, int y) const;
  int ScreenWidth() const { return screenW_; }
  int ScreenHeight() const { return screenH_; }
  // Writes the screen as a PNG file; false when the file cannot be written.
  bool SavePng(const std::string& path) const;

  // --- the fake display ---
  void SetDesktopMode(const TDisplayMode& mode);
  void SetDisplayModes(std::vector<TDisplayMode> modes) { modes_ = std::move(modes); }
  const std::vector<TDisplayMode>& AppliedModes() const { return applied_; }
  bool Fullscreen() const { return current_ != desktop_; }
  bool FullscreenScaled() const { return scaled_; }
  void SetWindowPosition(int left, int top) { windowPos_ = {left, top}; }

  // --- TBackend ---
  std::uint64_t Now() override { return now_; }
  void Sleep(DWORD ms) override;
  void Tone(DWORD freq, DWORD ms) override;
  void PollEvents() override;
  void WaitEvents(std::uint64_t deadline) override;
  void ShowWindow(int width, int height) override;
  void CloseWindow() override { closed_ = true; }
  void SetTitle(const std::string& utf8) override { title_ = utf8; }
  void SetIcon(const std::uint32_t* pixels, int width, int height) override;
  void Minimize() override;
  void Present(const std::uint32_t* pixels, int width, int height, int x, int y, int w,
               int h) override;
  TScreenPoint WindowPosition() override { return windowPos_; }
  void MoveWindow(int left, int top) override { windowPos_ = {left, top}; }
  void SetTextInput(bool on) override { textInput_ = on; }
  void SetCursorPos(int x, int y) override;
  TScreenPoint CursorPos() override { return cursor_; }
  TDisplayMode DesktopMode() override { return desktop_; }
  TDisplayMode CurrentMode() override { return current_; }
  bool HasDisplayMode(const TDisplayMode& mode) override;
  void SetDisplayMode(const TDisplayMode& mode) override;
  void ShowFullscreenScaled(bool on) override { scaled_ = on; }
  // Real fonts, so that the in-memory screen shows what a player would see.
  const TTextImage& RenderText(const TFontRequest& font, const std::string& utf8) override;
  int TextWidth(const TFontRequest& font, const std::string& utf8) override;
  int FontHeight(const TFontRequest& font) override;
  void OpenUrl(const std::string& verb, const std::string& url) override;
  int MessageBoxShown(const std::string& text, const std::string& caption, UINT type) override;

 private:
  struct TScheduled {
    std::uint64_t At;
    std::function<void()> Action;
  };
  void Input(UINT message, WPARAM wParam, LPARAM lParam);
  void RunDueActions();

  std::uint64_t now_ = kStartTime;
  std::vector<TScheduled> scheduled_;
  std::deque<int> answers_;
  std::vector<TSimBox> boxes_;
  std::vector<TSimTone> tones_;
  std::vector<TSimLink> links_;
  std::string title_;
  std::vector<std::uint32_t> icon_;
  int iconW_ = 0, iconH_ = 0;
  bool shown_ = false, closed_ = false, minimized_ = false, textInput_ = false;
  bool active_ = true;
  bool recordTones_ = true;
  int presents_ = 0;
  int screenW_ = 800, screenH_ = 600;
  std::vector<std::uint32_t> screen_;
  TDisplayMode desktop_{1024, 768, 32, 60};
  TDisplayMode current_{1024, 768, 32, 60};
  std::vector<TDisplayMode> modes_{{1024, 768, 32, 60}, {800, 600, 32, 60}};
  std::vector<TDisplayMode> applied_;
  bool scaled_ = false;
  TScreenPoint windowPos_{112, 84};
  TScreenPoint cursor_{0, 0};
};
