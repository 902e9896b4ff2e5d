// The commands a player can give keys of their own, and the keys the game
// has always had for them. The game's key handler knows the commands by
// those keys only; the player's keys are translated into them before it
// sees them (platform/key_input.h), so every rule that reads keys holds for
// any choice.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/key_input.h"

// In the order the settings panel and the settings file list them.
enum class TCommand : std::uint8_t {
  Left,
  Right,
  TurnClockwise,
  TurnCounterClockwise,
  Drop,
  Start,
  Pause,
  Sound,
  Computer,
  FullScreen,
  Symbols,
  Boss,
  About,
  Quit,
  Settings,
};
inline constexpr std::size_t kCommandCount = 15;

// What a key gives that stands for a command the player moved to other
// keys: a key like any other, with no command.
inline constexpr int kNoCommandKey = 0xFF;

// The keys of each command by virtual-key code, indexed by command. A key
// stands for one command at most.
using TKeyBindings = std::array<std::vector<int>, kCommandCount>;

// The command's name in the settings file, after "key.".
std::string_view CommandName(TCommand command);
// The keys the game has always had for the command, the one its handler is
// written for first.
std::span<const int> DefaultKeys(TCommand command);
TKeyBindings DefaultBindings();
// The command one of the game's own keys stands for.
std::optional<TCommand> CommandOfKey(int vk);
// Moving and turning: the keys the computer's figures do not obey, and the
// ones that repeat at the player's pace when held.
bool IsMoveCommand(TCommand command);
// The game's keys of the moving and turning commands.
TKeySet MoveKeys();

// The panel's choice: the command takes the key alone. A command that had the
// key takes the keys the first one gave up in its place (the two swap); it is
// returned. Choosing the key a command already has only drops its others.
std::optional<TCommand> ChooseKey(TKeyBindings& bindings, TCommand command, int vk);
// The settings file's: the command takes the keys, and other commands that
// had any of them lose them.
void SetKeys(TKeyBindings& bindings, TCommand command, const std::vector<int>& keys);
// The panel can always be opened: with no key left for it, it gets F2 back,
// from whichever command had it. True when it had to.
bool KeepSettingsKey(TKeyBindings& bindings);

// For each key of the keyboard, the game's key it gives: a key of a command
// gives the key the game knows that command by (itself when it is one of
// those), a key that stands for a command the player moved elsewhere gives
// kNoCommandKey, and any other key itself.
TKeyTable KeyTable(const TKeyBindings& bindings);
