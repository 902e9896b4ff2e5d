/*
 * Keeps the pointer to the installed backend and queues key changes as window messages.
 */
#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/win32.h"

namespace {
TBackend* gBackend = nullptr;
}

TBackend& Backend() {
  if (gBackend == nullptr) {
    std::fputs("vantrel2: no platform backend installed\n", stderr);
    std::abort();
  }
  return *gBackend;
}

bool HasBackend() { return gBackend != nullptr; }

void SetBackend(TBackend* backend) { gBackend = backend; }

void TBackend::PostKey(int vk, bool down, bool repeat) {
  // KeyLParam takes up, hence !down: a first press gives 1, a repeat 0x40000001, a release
  // 0xC0000001.
  MessageQueue().PostInput(
      TMsg{window_, KeyMessage(vk, !down), WPARAM(vk), KeyLParam(repeat, !down)});
}
