// SDL key events to virtual-key codes: every key of the keyboard gets its
// code, so that any key can end a pause or close the about panel, and the
// command letters follow the key's place under a layout without Latin letters.
// Expected codes are those of the system's virtual-key table.
#include "platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One key as SDL describes it and the code it must give. The place (Scancode) and the symbol (Sym)
// are both needed, since neither decides alone: the P key with Cyrillic 0x437 gives 0x50 by its
// place, while the Q key with SDLK_a gives 0x41 by its symbol. Rows are filled by position, so a
// change in the order of the fields must be carried through the whole table.
struct TKeyCase {
  // Used only to tell in a failure message which row went wrong.
  std::string Name;
  SDL_Scancode Scancode;
  SDL_Keycode Sym;
  // Varied to show that modifiers don't change the code: keypad 4 gives 0x64 with KMOD_NUM and
  // with KMOD_NONE, and Q under Shift is still 0x51.
  Uint16 Mod;
  int Vk;
};

SDL_Keysym Keysym(const TKeyCase& c) {
  // Zeroed first, so the field that no row sets has the same value for each key.
  SDL_Keysym k{};
  k.scancode = c.Scancode;
  k.sym = c.Sym;
  k.mod = c.Mod;
  return k;
}

// The sym SDL reports for a keypad key (it does not change with Num Lock).
SDL_Keycode Kp(SDL_Scancode sc) { return SDL_SCANCODE_TO_KEYCODE(sc); }

// The semicolon rows show how place and symbol are weighed. On the semicolon key, Latin m gives
// 0x4D, but Cyrillic zhe gives the key's own 0xBA. The symbol SDLK_SEMICOLON gives 0xBA on that
// key, but 0x51 on Q, where a Greek layout puts it. A lookup by symbol alone or by place alone
// would fail some of these rows.
const std::vector<TKeyCase>& KeyCases() {
  // Built once, at the first call, and kept until the program ends, so the reference handed out
  // stays good.
  static const std::vector<TKeyCase> cases = {
      // Command letters on a Latin layout, with or without Shift and Caps Lock.
      {"p", SDL_SCANCODE_P, SDLK_p, KMOD_NONE, 0x50},
      {"shifted q", SDL_SCANCODE_Q, SDLK_q, KMOD_LSHIFT, 0x51},
      {"a under caps lock", SDL_SCANCODE_A, SDLK_a, KMOD_CAPS, 0x41},
      {"f", SDL_SCANCODE_F, SDLK_f, KMOD_NONE, 0x46},
      {"s", SDL_SCANCODE_S, SDLK_s, KMOD_NONE, 0x53},
      {"z", SDL_SCANCODE_Z, SDLK_z, KMOD_NONE, 0x5A},
      // Cyrillic: the letter keys give Cyrillic symbols; the place decides.
      {"cyrillic ze on P", SDL_SCANCODE_P, 0x437, KMOD_NONE, 0x50},
      {"cyrillic short i on Q", SDL_SCANCODE_Q, 0x439, KMOD_NONE, 0x51},
      {"cyrillic ef on A", SDL_SCANCODE_A, 0x444, KMOD_NONE, 0x41},
      {"cyrillic a on F", SDL_SCANCODE_F, 0x430, KMOD_NONE, 0x46},
      {"cyrillic yeru on S", SDL_SCANCODE_S, 0x44B, KMOD_NONE, 0x53},
      {"cyrillic zhe on ;", SDL_SCANCODE_SEMICOLON, 0x436, KMOD_NONE, 0xBA},
      {"cyrillic ha on [", SDL_SCANCODE_LEFTBRACKET, 0x445, KMOD_NONE, 0xDB},
      {"cyrillic io on `", SDL_SCANCODE_GRAVE, 0x451, KMOD_NONE, 0xC0},
      // Greek: Q gives a semicolon, P gives pi.
      {"greek semicolon on Q", SDL_SCANCODE_Q, SDLK_SEMICOLON, KMOD_NONE, 0x51},
      {"greek pi on P", SDL_SCANCODE_P, 0x3C0, KMOD_NONE, 0x50},
      // AZERTY: a Latin layout's letters go by what the key shows.
      {"azerty a on Q", SDL_SCANCODE_Q, SDLK_a, KMOD_NONE, 0x41},
      {"azerty q on A", SDL_SCANCODE_A, SDLK_q, KMOD_NONE, 0x51},
      {"azerty m on ;", SDL_SCANCODE_SEMICOLON, SDLK_m, KMOD_NONE, 0x4D},
      {"azerty ampersand on 1", SDL_SCANCODE_1, SDLK_AMPERSAND, KMOD_NONE, 0x31},
      {"0", SDL_SCANCODE_0, SDLK_0, KMOD_NONE, 0x30},
      {"9", SDL_SCANCODE_9, SDLK_9, KMOD_NONE, 0x39},

      // The numeric pad gives its digit codes with Num Lock on and off.
      {"keypad 4, num lock on", SDL_SCANCODE_KP_4, Kp(SDL_SCANCODE_KP_4), KMOD_NUM, 0x64},
      {"keypad 4, num lock off", SDL_SCANCODE_KP_4, Kp(SDL_SCANCODE_KP_4), KMOD_NONE, 0x64},
      {"keypad 5, num lock on", SDL_SCANCODE_KP_5, Kp(SDL_SCANCODE_KP_5), KMOD_NUM, 0x65},
      {"keypad 5, num lock off", SDL_SCANCODE_KP_5, Kp(SDL_SCANCODE_KP_5), KMOD_NONE, 0x65},
      {"keypad 6, num lock on", SDL_SCANCODE_KP_6, Kp(SDL_SCANCODE_KP_6), KMOD_NUM, 0x66},
      {"keypad 6, num lock off", SDL_SCANCODE_KP_6, Kp(SDL_SCANCODE_KP_6), KMOD_NONE, 0x66},
      {"keypad 8, num lock on", SDL_SCANCODE_KP_8, Kp(SDL_SCANCODE_KP_8), KMOD_NUM, 0x68},
      {"keypad 8, num lock off", SDL_SCANCODE_KP_8, Kp(SDL_SCANCODE_KP_8), KMOD_NONE, 0x68},
      {"keypad 0", SDL_SCANCODE_KP_0, Kp(SDL_SCANCODE_KP_0), KMOD_NUM, 0x60},
      {"keypad 1", SDL_SCANCODE_KP_1, Kp(SDL_SCANCODE_KP_1), KMOD_NONE, 0x61},
      {"keypad 9", SDL_SCANCODE_KP_9, Kp(SDL_SCANCODE_KP_9), KMOD_NUM, 0x69},
      {"keypad point", SDL_SCANCODE_KP_PERIOD, Kp(SDL_SCANCODE_KP_PERIOD), KMOD_NUM, 0x6E},
      {"keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, 0x0D},
      // The keypad's operators.
      {"keypad *", SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, KMOD_NUM, 0x6A},
      {"keypad +", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_NONE, 0x6B},
      {"keypad -", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, KMOD_NUM, 0x6D},
      {"keypad /", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, KMOD_NONE, 0x6F},

      // Function keys.
      {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, 0x70},
      {"F2", SDL_SCANCODE_F2, SDLK_F2, KMOD_NONE, 0x71},
      {"F9", SDL_SCANCODE_F9, SDLK_F9, KMOD_NONE, 0x78},
      {"F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, 0x79},
      {"F11", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, 0x7A},
      {"F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, 0x7B},
      {"F13", SDL_SCANCODE_F13, SDLK_F13, KMOD_NONE, 0x7C},
      {"F24", SDL_SCANCODE_F24, SDLK_F24, KMOD_NONE, 0x87},

      // The other command keys.
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, 0x0D},
      {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, 0x1B},
      {"Space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, 0x20},
      {"Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, 0x13},
      {"Page Down", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, 0x22},
      {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, 0x25},
      {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, 0x26},
      {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, 0x27},
      {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, 0x28},

      // Keys without a command.
      {";", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KMOD_NONE, 0xBA},
      {"=", SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_NONE, 0xBB},
      {",", SDL_SCANCODE_COMMA, SDLK_COMMA, KMOD_NONE, 0xBC},
      {"-", SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_NONE, 0xBD},
      {".", SDL_SCANCODE_PERIOD, SDLK_PERIOD, KMOD_NONE, 0xBE},
      {"/", SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_NONE, 0xBF},
      {"`", SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, KMOD_NONE, 0xC0},
      {"[", SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, KMOD_NONE, 0xDB},
      {"backslash", SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, KMOD_NONE, 0xDC},
      {"]", SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, KMOD_NONE, 0xDD},
      {"'", SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, KMOD_NONE, 0xDE},
      {"key beside left shift", SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS, KMOD_NONE, 0xE2},
      {"Caps Lock", SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_NONE, 0x14},
      {"Num Lock", SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, KMOD_NUM, 0x90},
      {"Scroll Lock", SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, KMOD_NONE, 0x91},
      {"Print Screen", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_NONE, 0x2C},
      {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, 0x09},
      {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, 0x08},
      {"Insert", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, 0x2D},
      {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, 0x2E},
      {"Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, 0x24},
      {"End", SDL_SCANCODE_END, SDLK_END, KMOD_NONE, 0x23},
      {"Page Up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, 0x21},
      {"menu key", SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, KMOD_NONE, 0x5D},
      {"left system key", SDL_SCANCODE_LGUI, SDLK_LGUI, KMOD_NONE, 0x5B},
      {"right system key", SDL_SCANCODE_RGUI, SDLK_RGUI, KMOD_NONE, 0x5C},
      {"left Alt", SDL_SCANCODE_LALT, SDLK_LALT, KMOD_NONE, 0x12},
      {"right Alt", SDL_SCANCODE_RALT, SDLK_RALT, KMOD_NONE, 0x12},
      {"right Ctrl", SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_NONE, 0x11},
      {"left Shift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_NONE, 0x10},
      {"volume up", SDL_SCANCODE_VOLUMEUP, SDLK_VOLUMEUP, KMOD_NONE, 0xAF},
      {"play", SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY, KMOD_NONE, 0xB3},
  };
  return cases;
}

TEST(SdlKeysTest, EveryKeyGetsItsVirtualKeyCode) {
  for (const TKeyCase& c : KeyCases()) {
    // EXPECT and not ASSERT, so one wrong key doesn't hide the results of the rows after it.
    EXPECT_EQ(VirtualKey(Keysym(c)), c.Vk) << c.Name;
  }
}

TEST(SdlKeysTest, AKeyWithoutACodeMakesNoMessage) {
  // The symbol stays 0, so neither the place nor the symbol names a key. The answer must then be
  // an empty optional, not a message with code 0.
  SDL_KeyboardEvent e{};
  e.type = SDL_KEYDOWN;
  e.keysym.scancode = SDL_SCANCODE_UNKNOWN;
  EXPECT_FALSE(KeyEventMessage(e).has_value());
}

// Checks the whole message and not just the code: which message is sent, the key in wParam and the
// flags in lParam. F10 gets the system pair 0x104 and 0x105, where other keys get 0x100 and 0x101.
TEST(SdlKeysTest, PressesAndReleasesBecomeKeyMessages) {
  struct TCase {
    std::string Name;
    Uint32 Type;
    // SDL sets this for a press that comes from holding the key; it is what turns 0x1 into
    // 0x40000001 in the row of the held P.
    Uint8 Repeat;
    SDL_Scancode Scancode;
    SDL_Keycode Sym;
    UINT Message;
    WPARAM Vk;
    // The low part is a repeat count of 1. Bit 30 says the key was already down and bit 31 that it
    // is being released, so a first press is 0x1, a held repeat 0x40000001 and a release, which
    // has both bits, 0xC0000001.
    LPARAM LParam;
  };
  const std::vector<TCase> cases = {
      {"F10 is a system key", SDL_KEYDOWN, 0, SDL_SCANCODE_F10, SDLK_F10, 0x104, 0x79, 0x1},
      {"F10 released", SDL_KEYUP, 0, SDL_SCANCODE_F10, SDLK_F10, 0x105, 0x79, 0xC0000001},
      {"F9 is not", SDL_KEYDOWN, 0, SDL_SCANCODE_F9, SDLK_F9, 0x100, 0x78, 0x1},
      {"held cyrillic P repeats", SDL_KEYDOWN, 1, SDL_SCANCODE_P, 0x437, 0x100, 0x50, 0x40000001},
      {"Caps Lock released", SDL_KEYUP, 0, SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, 0x101, 0x14,
       0xC0000001},
      {"keypad 5", SDL_KEYDOWN, 0, SDL_SCANCODE_KP_5, Kp(SDL_SCANCODE_KP_5), 0x100, 0x65, 0x1},
  };
  for (const TCase& c : cases) {
    // The state field stays 0, which is SDL_RELEASED, even in the rows that press a key, so the
    // expected messages hold only if press and release are told apart by the type.
    SDL_KeyboardEvent e{};
    e.type = c.Type;
    e.repeat = c.Repeat;
    e.keysym.scancode = c.Scancode;
    e.keysym.sym = c.Sym;
    const auto msg = KeyEventMessage(e);
    // ASSERT here, because the lines below dereference msg, which must not be done when it is
    // empty.
    ASSERT_TRUE(msg.has_value()) << c.Name;
    EXPECT_EQ(msg->message, c.Message) << c.Name;
    EXPECT_EQ(msg->wParam, c.Vk) << c.Name;
    // Only the low 32 bits are compared. A release sets bit 31, so a wider LPARAM may hold it as
    // 0xC0000001 or sign-extended as 0xFFFFFFFFC0000001, and both count as equal.
    EXPECT_EQ(std::uint32_t(msg->lParam), std::uint32_t(c.LParam)) << c.Name;
  }
}

}  // namespace
