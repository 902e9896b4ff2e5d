/*
 * Keeps timers and application-event components in shared lists from construction to destruction,
 * and starts or stops each timer's queue entry whenever its interval or enabled flag changes.
 */
#include "platform/backend.h"
#include "toolkit/controls.h"
#include "toolkit/registry.h"

namespace {
// Ids count up from 1 and are not handed back when a timer is destroyed.
UINT gNextTimerId = 1;
}

TTimer::TTimer(TComponent* owner, std::string name)
    : TComponent(owner, std::move(name)), id_(gNextTimerId++) {
  Timers().push_back(this);
  Update();
}

TTimer::~TTimer() {
  MessageQueue().KillTimer(kTimerWindow, id_);
  std::erase(Timers(), this);
}

void TTimer::SetInterval(UINT ms) {
  // An unchanged interval returns early, so a running timer is not set again.
  if (ms == interval_) return;
  interval_ = ms;
  Update();
}

void TTimer::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  Update();
}

void TTimer::Update() {
  // An interval of 0 stops the timer, as an enabled flag of false does.
  if (enabled_ && interval_ > 0) {
    MessageQueue().SetTimer(kTimerWindow, id_, interval_, Backend().Now());
  } else {
    MessageQueue().KillTimer(kTimerWindow, id_);
  }
}

TApplicationEvents::TApplicationEvents(TComponent* owner, std::string name)
    : TComponent(owner, std::move(name)) {
  ApplicationEventsList().push_back(this);
}

TApplicationEvents::~TApplicationEvents() { std::erase(ApplicationEventsList(), this); }
