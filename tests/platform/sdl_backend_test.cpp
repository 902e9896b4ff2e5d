// The real backend inside the test process, on SDL's offscreen video driver:
// the enlarged window and the mouse mapped back to the picture, and gamepads
// played through SDL's virtual joystick.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/win32.h"

namespace {

class SdlBackendTest : public ::testing::Test {
 protected:
  void Start(double scale) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MessageQueue().Clear();
    ASSERT_EQ(StartSdlBackend(scale), "");
    started_ = true;
  }
  void TearDown() override {
    if (started_) StopSdlBackend();
    MessageQueue().Clear();
  }

  static SDL_Window* Window() {
    for (Uint32 id = 1; id < 100; ++id) {
      if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    }
    return nullptr;
  }

  // The input messages waiting, in order.
  static std::vector<TMsg> Messages() {
    std::vector<TMsg> out;
    TMsg m;
    while (MessageQueue().Get(m, 0)) {
      if (m.message != WM_PAINT) out.push_back(m);
    }
    return out;
  }

  // A pixel of the window's surface as 0xRRGGBB.
  static std::uint32_t SurfacePixel(SDL_Window* window, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    Uint8 r, g, b;
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                y * s->pitch + x * 4),
               s->format, &r, &g, &b);
    return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
  }

  // The messages a left click at (x, y) of the window gives. What showing
  // the window brought (SDL 2.30 and later focus an offscreen window) goes
  // first.
  static std::vector<TMsg> ClickAt(SDL_Window* window, int x, int y) {
    Backend().PollEvents();
    Messages();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    Backend().PollEvents();
    return Messages();
  }

  bool started_ = false;
};

TEST_F(SdlBackendTest, WindowAtTwiceTheSizeShowsEachPixelAsASquareAndMapsTheMouseBack) {
  Start(2);
  Backend().ShowWindow(800, 600);
  SDL_Window* window = Window();
  ASSERT_NE(window, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 1600);
  EXPECT_EQ(h, 1200);

  std::vector<std::uint32_t> picture(800 * 600, 0x7F8080);
  picture[35 * 800 + 500] = 0xFF0000;
  Backend().Present(picture.data(), 800, 600, 0, 0, 800, 600);
  ASSERT_NE(SDL_GetWindowSurface(window), nullptr);
  const auto at = [&](int x, int y) { return SurfacePixel(window, x, y); };
  for (int y : {70, 71}) {
    for (int x : {1000, 1001}) EXPECT_EQ(at(x, y), 0xFF0000u) << x << "," << y;
  }
  EXPECT_EQ(at(999, 70), 0x7F8080u);
  EXPECT_EQ(at(1002, 72), 0x7F8080u);

  const std::vector<TMsg> messages = ClickAt(window, 1001, 71);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(MouseX(messages[0].lParam), 500);
  EXPECT_EQ(MouseY(messages[0].lParam), 35);
}

// A factor of 1.5 (a desktop at 150 %) gets a window of 1200 x 900 with the
// picture smoothed: flat areas keep their colour exactly, and the mouse
// lands on the picture pixel under it.
TEST_F(SdlBackendTest, FractionalFactorFillsItsWindowWithFlatAreasExact) {
  Start(1.5);
  Backend().ShowWindow(800, 600);
  SDL_Window* window = Window();
  ASSERT_NE(window, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 1200);
  EXPECT_EQ(h, 900);
  EXPECT_EQ(Backend().WindowPixels(800, 600), nullptr);

  std::vector<std::uint32_t> picture(800 * 600, 0x7F8080);
  for (int y = 100; y < 110; ++y) {
    for (int x = 100; x < 110; ++x) picture[std::size_t(y) * 800 + std::size_t(x)] = 0xFF0000;
  }
  Backend().Present(picture.data(), 800, 600, 0, 0, 800, 600);
  ASSERT_NE(SDL_GetWindowSurface(window), nullptr);
  const auto at = [&](int x, int y) { return SurfacePixel(window, x, y); };
  EXPECT_EQ(at(157, 157), 0xFF0000u);   // inside the block, 150 to 164
  EXPECT_EQ(at(30, 30), 0x7F8080u);     // flat background
  EXPECT_EQ(at(1199, 899), 0x7F8080u);  // the last pixel: the picture fills the window
  EXPECT_NE(at(149, 157), 0xFF0000u);   // the block's edge is blended
  EXPECT_NE(at(149, 157), 0x7F8080u);

  const std::vector<TMsg> messages = ClickAt(window, 157, 163);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(MouseX(messages[0].lParam), 105);  // (2 * 157 + 1) * 800 / 2400, rounded down
  EXPECT_EQ(MouseY(messages[0].lParam), 109);
}

// The picture is composed in the window's own only where they are the same
// size: an enlarged window shows a copy.
TEST_F(SdlBackendTest, WindowLendsItsPictureOnlyAtTheSameSize) {
  for (const int scale : {1, 2}) {
    Start(scale);
    Backend().ShowWindow(800, 600);
    SDL_Surface* s = SDL_GetWindowSurface(Window());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Backend().WindowPixels(800, 600), scale == 1 ? s->pixels : nullptr) << scale;
    EXPECT_EQ(Backend().WindowPixels(640, 480), nullptr) << scale;
    StopSdlBackend();
    started_ = false;
  }
}

TEST_F(SdlBackendTest, VirtualGamepadPlaysAsTheKeyboard) {
  // SDL passes a pad's input only to a focused window, and an offscreen
  // window never has the focus.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  Start(1);
  Backend().ShowWindow(800, 600);
  const std::vector<std::uint32_t> picture(800 * 600);
  Backend().Present(picture.data(), 800, 600, 0, 0, 800, 600);
  Backend().PollEvents();  // the window shows its first picture: gamepads start
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr);
  Backend().PollEvents();  // the pad is found and opened
  Messages();

  const auto press = [&](SDL_GameControllerButton b) {
    SDL_JoystickSetVirtualButton(stick, b, 1);
    Backend().PollEvents();
    SDL_JoystickSetVirtualButton(stick, b, 0);
    Backend().PollEvents();
  };
  press(SDL_CONTROLLER_BUTTON_START);
  press(SDL_CONTROLLER_BUTTON_A);
  press(SDL_CONTROLLER_BUTTON_B);
  press(SDL_CONTROLLER_BUTTON_X);
  press(SDL_CONTROLLER_BUTTON_BACK);
  press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Backend().PollEvents();
  std::vector<std::pair<UINT, WPARAM>> got;
  for (const TMsg& m : Messages()) got.emplace_back(m.message, m.wParam);
  const std::vector<std::pair<UINT, WPARAM>> want = {
      {WM_KEYDOWN, VK_RETURN}, {WM_KEYUP, VK_RETURN}, {WM_KEYDOWN, VK_SPACE}, {WM_KEYUP, VK_SPACE},
      {WM_KEYDOWN, VK_DOWN},   {WM_KEYUP, VK_DOWN},   {WM_KEYDOWN, VK_UP},    {WM_KEYUP, VK_UP},
      {WM_KEYDOWN, 'P'},       {WM_KEYUP, 'P'},       {WM_KEYDOWN, VK_LEFT},  {WM_KEYUP, VK_LEFT},
      {WM_KEYDOWN, VK_RIGHT},
  };
  EXPECT_EQ(got, want);

  // Unplugged while the stick is held: the key is let go.
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  Backend().PollEvents();
  got.clear();
  for (const TMsg& m : Messages()) got.emplace_back(m.message, m.wParam);
  EXPECT_EQ(got, (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYUP, VK_RIGHT}}));
}

// A terminating signal or a hang-up is a quit that a blocking wait sees at
// once, without taking any input, and that the loop then gets as the
// window's close.
TEST_F(SdlBackendTest, SignalsAreAQuitThatAWaitSeesAndTheLoopGets) {
  struct sigaction term {};
  ::sigaction(SIGTERM, nullptr, &term);
  if (term.sa_handler == SIG_IGN) GTEST_SKIP() << "SIGTERM is ignored here, so SDL leaves it be";
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    Start(1);
    Backend().ShowWindow(800, 600);
    Backend().PollEvents();
    Messages();
    EXPECT_FALSE(Backend().QuitAsked());
    ASSERT_EQ(std::raise(signal), 0);
    EXPECT_TRUE(Backend().QuitAsked());
    EXPECT_TRUE(Messages().empty());
    Backend().PollEvents();
    const std::vector<TMsg> got = Messages();
    EXPECT_TRUE(std::ranges::any_of(got, [](const TMsg& m) { return m.message == WM_CLOSE; }));
    StopSdlBackend();
    started_ = false;
  }
}

}  // namespace
