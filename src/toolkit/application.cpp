/*
 * Runs the program's message loop and its message boxes. HandleMessage takes one message from the
 * queue, Process offers it to the hooks, and Dispatch passes it to a timer, the top overlay or a
 * form; when nothing waits, the loops sleep in Idle. An exception from a handler ends in
 * ShowException, which shares boxesOpen_, reportShown_ and reportsAside_ with MessageBox so that
 * reports appear one after another. Run and RunFor show the main form first, so SetMainForm has to
 * come before them.
 */
#include "toolkit/application.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "platform/backend.h"
#include "platform/win32.h"
#include "toolkit/overlay.h"
#include "toolkit/registry.h"
#include "toolkit/text.h"

namespace {
TApplication gApplication;
TScreen gScreen;
}  // namespace

TApplication* Application = &gApplication;
TScreen* Screen = &gScreen;

// Built on the first call, so a timer constructed during another file's static initialisation
// finds the list ready.
std::vector<TTimer*>& Timers() {
  static std::vector<TTimer*> timers;
  return timers;
}

std::vector<TApplicationEvents*>& ApplicationEventsList() {
  static std::vector<TApplicationEvents*> hooks;
  return hooks;
}

void TApplication::Initialize() {
  terminated_ = false;
  reportShown_.clear();
  reportsAside_.clear();
}

// A quit asked for while the form was starting (a signal, the close button
// of a start-up error box) stays asked for.
void TApplication::SetMainForm(TForm* form) {
  mainForm_ = form;
  // Lets the next Run or RunFor show this form, as ShowMainWindow does nothing once shown_ is set.
  shown_ = false;
  // A form may be set before there is a backend; ShowMainWindow attaches it in any case.
  if (form != nullptr && HasBackend()) Backend().AttachWindow(form->Handle());
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  Backend().SetTitle(Utf8(title));
}

void TApplication::SetIcon(const TBitmap& icon) {
  Backend().SetIcon(icon.Pixels(), icon.Width(), icon.Height());
}

void TApplication::Minimize() { Backend().Minimize(); }

void TApplication::Terminate() { terminated_ = true; }

bool TApplication::QuitPending() const { return terminated_ || Backend().QuitAsked(); }

void TApplication::ShowMainWindow() {
  if (shown_ || mainForm_ == nullptr) return;
  shown_ = true;
  Backend().AttachWindow(mainForm_->Handle());
  Backend().ShowWindow(mainForm_->Width(), mainForm_->Height());
  // The window is placed by the backend; the form's position follows it.
  const TScreenPoint at = Backend().WindowPosition();
  // The qualified call bypasses TForm's override: the position was just read from the window and
  // is only recorded here.
  mainForm_->TControl::SetBounds(at.X, at.Y, mainForm_->Width(), mainForm_->Height());
  // SetBounds returns early when nothing changed, so the first paint is asked for separately.
  mainForm_->Invalidate();
}

void TApplication::Run() {
  if (terminated_) return;
  ShowMainWindow();
  while (!terminated_) {
    // No deadline of its own: only input or the next due timer ends the wait.
    if (!HandleMessage()) Idle(std::numeric_limits<std::uint64_t>::max());
  }
}

void TApplication::RunFor(DWORD ms) {
  ShowMainWindow();
  // Taken after the window is shown, so that time is not counted. With the clock at 1000 and ms =
  // 50, the loop ends once it reads 1050 and the queue has nothing more to give.
  const std::uint64_t end = Backend().Now() + ms;
  // What comes due at the end time itself is still handled.
  while (!terminated_) {
    if (HandleMessage()) continue;
    if (Backend().Now() >= end) break;
    Idle(end);
  }
}

void TApplication::Idle(std::uint64_t deadline) {
  Backend().WaitEvents(std::min(deadline, MessageQueue().NextTimerDue()));
}

bool TApplication::HandleMessage() {
  TMessageQueue& queue = MessageQueue();
  if (!queue.HasPostedOrInput()) Backend().PollEvents();
  TMsg msg;
  if (!queue.Get(msg, Backend().Now())) return false;
  Process(msg);
  return true;
}

void TApplication::Process(TMsg& msg) {
  try {
    bool handled = false;
    // By index: a hook may create or free hooks.
    auto& hooks = ApplicationEventsList();
    for (std::size_t i = 0; i < hooks.size() && !handled; ++i) {
      // The message goes by reference, so later hooks and Dispatch see what a hook changed in it;
      // the first hook to set handled keeps it from both.
      if (hooks[i]->OnMessage) hooks[i]->OnMessage(msg, handled);
    }
    if (!handled) Dispatch(msg);
  } catch (const std::exception& e) {
    ShowException(e);
  }
}

namespace {
TForm* FormOf(HWND hwnd) {
  for (TForm* f : Forms()) {
    if (f->Handle() == hwnd) return f;
  }
  // A handle that belongs to no form goes to the main form, which may be null.
  return Application->MainForm();
}

}  // namespace

void TApplication::Dispatch(TMsg& msg) {
  if (msg.message == WM_TIMER) {
    auto& timers = Timers();
    // Looked up by id, not by pointer: a message whose timer is no longer listed, or is disabled
    // by now, is dropped.
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const TTimer* t) { return t->Id() == UINT(msg.wParam); });
    if (it != timers.end() && (*it)->Enabled() && (*it)->OnTimer) (*it)->OnTimer(*it);
    return;
  }
  // Timers and a quit are handled ahead of the overlays, so both get through while a box or menu
  // is open.
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    return;
  }
  const bool key = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  // The newest overlay takes all keys and mouse messages. Characters are swallowed, so typing does
  // not reach the form below; painting and closing still do.
  if (!Overlays().empty() && (key || IsMouseMessage(msg.message) || msg.message == WM_CHAR)) {
    TOverlay* top = Overlays().back();
    if (key) top->KeyDown(std::uint16_t(msg.wParam));
    if (IsMouseMessage(msg.message))
      top->Mouse(msg.message, MouseX(msg.lParam), MouseY(msg.lParam));
    return;
  }
  TForm* form = FormOf(msg.hwnd);
  if (form == nullptr) return;
  switch (msg.message) {
    case WM_PAINT: form->PaintWindow(); break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // The characters Enter and Backspace make, as the system's key
      // translation does: queued before anything the key's handler posts.
      if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_BACK)) {
        PostMessage(msg.hwnd, WM_CHAR, msg.wParam, msg.lParam);
      }
      form->KeyDownMessage(std::uint16_t(msg.wParam), 0);
      break;
    case WM_CHAR: form->CharMessage(char(msg.wParam)); break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      form->MouseMessage(msg.message, MouseX(msg.lParam), MouseY(msg.lParam));
      break;
    case WM_CLOSE: form->Close(); break;
    default: form->WndProc(msg); break;
  }
}

namespace {
// One line, in the terminal's encoding, for a player who started the game
// from a terminal or a session log.
void WriteReportLine(const std::string& cp1251) {
  std::string line;
  for (std::size_t i = 0; i < cp1251.size(); ++i) {
    // A CR LF pair becomes one space, as does a lone CR or LF: "a\r\nb" is written as "a b".
    if (cp1251[i] == '\r' && i + 1 < cp1251.size() && cp1251[i + 1] == '\n') continue;
    line += cp1251[i] == '\r' || cp1251[i] == '\n' ? ' ' : cp1251[i];
  }
  line = Utf8(line);
  std::fprintf(stderr, "vantrel2: %s\n", line.c_str());
}
}  // namespace

void TApplication::ShowException(const std::exception& e) {
  const std::string message = e.what();
  if (message == reportShown_ || std::ranges::find(reportsAside_, message) != reportsAside_.end()) {
    return;
  }
  WriteReportLine(message);
  // The line is already written by now; only the box waits. If a timer keeps failing with B while
  // A is on screen, B is written and queued once, as the check above then finds it.
  if (boxesOpen_ > 0) {
    reportsAside_.push_back(message);
    return;
  }
  reportShown_ = message;
  // ShowBox rather than MessageBox, so that reportShown_ is cleared before the waiting reports
  // follow.
  ShowBox(message, title_, MB_OK | MB_ICONERROR);
  reportShown_.clear();
  ShowSetAsideReports();
}

void TApplication::ShowSetAsideReports() {
  // The list is read afresh each round, since a report raised during one of these boxes is
  // appended and shown in turn. Termination leaves the rest unshown.
  while (!reportsAside_.empty() && !terminated_) {
    // Recorded as shown before it leaves the list, so the same failure raised during its box still
    // counts as a repeat.
    reportShown_ = reportsAside_.front();
    reportsAside_.erase(reportsAside_.begin());
    ShowBox(reportShown_, title_, MB_OK | MB_ICONERROR);
    reportShown_.clear();
  }
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT type) {
  const int answer = ShowBox(text, caption, type);
  // Only the outermost box does this; one opened from inside another leaves the reports waiting.
  if (boxesOpen_ == 0) ShowSetAsideReports();
  return answer;
}

int TScreen::Width() const { return Backend().CurrentMode().Width; }

int TScreen::Height() const { return Backend().CurrentMode().Height; }

int MessageBoxA(HWND /*owner*/, const std::string& text, const std::string& caption, UINT type) {
  return Application->MessageBox(text, caption, type);
}
