// A form of 800 x 600 on the simulated backend, shown and painted once.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/sim/sim_backend.h"
#include "platform/win32.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/text.h"

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
    form = std::make_unique<TForm>("Form1");
    form->SetBounds(0, 0, 800, 600);
    form->SetColor(RGB(127, 128, 128));
    Application->RunFor(0);
  }
  void TearDown() override { form.reset(); }

  TSimBackend sim;
  std::unique_ptr<TForm> form;
};
