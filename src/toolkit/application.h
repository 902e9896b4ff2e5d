// The application: title, icon, the message loop, message boxes and the
// standard error report; the screen.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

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

  // The message loop until the main form closes; nothing at all when a quit
  // came before it (during the form's start-up).
  void Run();
  // Handles one message if one is waiting; false when the queue was empty.
  bool HandleMessage();
  // Runs the loop for ms milliseconds of the clock (the simulated backend's
  // virtual time advances to each due timer in turn), then returns.
  void RunFor(DWORD ms);
  bool Terminated() const { return terminated_; }
  void Terminate();
  // Whether the program ends or a quit waits to be handled: a blocking wait,
  // which handles no messages, asks so as to cut itself short.
  bool QuitPending() const;

  // The standard error report: a message box with the failure's message,
  // and the message as one line on standard error. A report raised while a
  // box is open waits until no box is open, and one that is already shown
  // or waiting is not repeated: boxes never pile up in nested loops.
  void ShowException(const std::exception& e);
  // A modal message box; the loop goes on while it is open, until it is
  // answered or the application terminates. Texts are Windows-1251.
  // Returns IDOK, IDYES or IDNO.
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
  // The box itself, without the reports set aside meanwhile.
  int ShowBox(const std::string& text, const std::string& caption, UINT type);
  // Shows the error reports set aside while a box was open.
  void ShowSetAsideReports();
  TForm* mainForm_ = nullptr;
  std::string title_;
  bool terminated_ = false;
  bool shown_ = false;
  int boxesOpen_ = 0;
  std::string reportShown_;                // the error report on screen, if any
  std::vector<std::string> reportsAside_;  // waiting for the open boxes to close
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
