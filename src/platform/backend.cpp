#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>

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
