// The application: title, icon, the message loop, message boxes and the
// standard error report; the screen.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "platform/messages.h"
#include "toolkit/controls.h"
#include "toolkit/graphics.h"

class TApplication {
 public:
  void Initialize();
  void SetMainForm(TForm* form);
  TForm* MainForm() const { return mainForm_; }

  std::string Title() const { return title_; }
  void SetTitle(const std::string& title);  // Windows-1251
  void SetIcon(const TBitmap& icon);
  void Minimize();

  // The message loop until the main form closes.
  void Run();
  // Handles one message if one is waiting; false when the queue was empty.
  bool HandleMessage();
  // Runs the loop for ms milliseconds of the clock (the simulated backend's
  // virtual time advances to each due timer in turn), then returns.
  void RunFor(DWORD ms);
  bool Terminated() const { return terminated_; }
  void Terminate();

  // The standard error report: a message box with the failure's message.
  void ShowException(const std::exception& e);
  // A modal message box; the loop goes on while it is open. Texts are
  // Windows-1251. Returns IDOK, IDYES or IDNO.
  int MessageBox(const std::string& text, const std::string& caption, UINT type);

  // Waits for the next input or due timer, at most until deadline (the
  // backend's clock); used by the loops.
  void Idle(std::uint64_t deadline);

 private:
  // The hooks, then the toolkit's own handling; a failure in a handler is
  // reported with ShowException and the loop goes on.
  void Process(TMsg& msg);
  void Dispatch(TMsg& msg);
  void ShowMainWindow();
  TForm* mainForm_ = nullptr;
  std::string title_;
  bool terminated_ = false;
  bool shown_ = false;
};

class TScreen {
 public:
  int Width() const;
  int Height() const;
};

extern TApplication* Application;
extern TScreen* Screen;

// The modal box as the game calls it.
int MessageBoxA(HWND owner, const std::string& text, const std::string& caption, UINT type);
