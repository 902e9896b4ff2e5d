// What the toolkit's loop finds its parts by: the live timers, message hooks
// and forms. Internal to the toolkit.
#pragma once

#include <vector>

#include "platform/messages.h"
#include "toolkit/controls.h"

// The window that timer ticks are addressed to.
constexpr HWND kTimerWindow = 1;

std::vector<TTimer*>& Timers();
std::vector<TApplicationEvents*>& ApplicationEventsList();
std::vector<TForm*>& Forms();
