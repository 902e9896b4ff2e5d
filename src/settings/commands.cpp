/*
 * One fixed table holds each command's name and default keys; the rest reads it or edits a
 * player's bindings. ChooseKey and SetKeys keep a key with one command at most, and KeyTable turns
 * the bindings into a lookup from pressed key to default key. CommandOfKey and MoveKeys go by the
 * default keys, whatever the player chose.
 */
#include "settings/commands.h"

#include <algorithm>

#include "platform/win32.h"

namespace {

struct TCommandInfo {
  std::string_view Name;
  std::vector<int> Keys;
};

// Rows follow the order of TCommand, whose values index them. Each needs at least one key, because
// KeyTable takes the first.
const std::array<TCommandInfo, kCommandCount>& Commands() {
  static const std::array<TCommandInfo, kCommandCount> commands = {{
      {"left", {VK_LEFT, VK_NUMPAD4}},
      {"right", {VK_RIGHT, VK_NUMPAD6}},
      {"turn-clockwise", {VK_DOWN, VK_NUMPAD5}},
      {"turn-counter-clockwise", {VK_UP, VK_NUMPAD8}},
      {"drop", {VK_SPACE}},
      {"start", {VK_RETURN}},
      {"pause", {VK_PAUSE, 'P'}},
      {"sound", {'S'}},
      {"computer", {'A'}},
      {"full-screen", {'F'}},
      {"symbols", {'C'}},
      {"boss", {VK_ESCAPE}},
      {"about", {VK_F1}},
      {"quit", {'Q', VK_NEXT, VK_F10}},
      {"settings", {VK_F2}},
  }};
  return commands;
}

const TCommandInfo& Info(TCommand command) { return Commands()[std::size_t(command)]; }

bool Has(const std::vector<int>& keys, int vk) {
  return std::find(keys.begin(), keys.end(), vk) != keys.end();
}

}  // namespace

std::string_view CommandName(TCommand command) { return Info(command).Name; }

std::span<const int> DefaultKeys(TCommand command) { return Info(command).Keys; }

TKeyBindings DefaultBindings() {
  TKeyBindings bindings;
  for (std::size_t i = 0; i < kCommandCount; ++i) bindings[i] = Commands()[i].Keys;
  return bindings;
}

std::optional<TCommand> CommandOfKey(int vk) {
  for (std::size_t i = 0; i < kCommandCount; ++i) {
    if (Has(Commands()[i].Keys, vk)) return TCommand(i);
  }
  return std::nullopt;
}

// Relies on the four moving and turning commands standing first in TCommand.
bool IsMoveCommand(TCommand command) { return command <= TCommand::TurnCounterClockwise; }

TKeySet MoveKeys() {
  TKeySet keys;
  for (std::size_t i = 0; i < kCommandCount; ++i) {
    if (!IsMoveCommand(TCommand(i))) continue;
    for (int vk : Commands()[i].Keys) keys.set(std::size_t(vk));
  }
  return keys;
}

// With Sound on S and Computer on A, choosing A for Sound leaves Computer with S. If no other
// command had the key, the old keys end up with none.
std::optional<TCommand> ChooseKey(TKeyBindings& bindings, TCommand command, int vk) {
  std::vector<int>& own = bindings[std::size_t(command)];
  std::vector<int> given;
  for (int k : own) {
    if (k != vk) given.push_back(k);
  }
  own = {vk};
  for (std::size_t i = 0; i < kCommandCount; ++i) {
    std::vector<int>& other = bindings[i];
    if (TCommand(i) == command || !Has(other, vk)) continue;
    std::erase(other, vk);
    for (int k : given) {
      if (!Has(other, k)) other.push_back(k);
    }
    return TCommand(i);
  }
  return std::nullopt;
}

void SetKeys(TKeyBindings& bindings, TCommand command, const std::vector<int>& keys) {
  // This empties lists before `keys` is copied, so `keys` must not be one of the lists in
  // `bindings`.
  for (std::vector<int>& other : bindings) {
    std::erase_if(other, [&](int k) { return Has(keys, k); });
  }
  std::vector<int>& own = bindings[std::size_t(command)];
  own.clear();
  for (int k : keys) {
    if (!Has(own, k)) own.push_back(k);
  }
}

bool KeepSettingsKey(TKeyBindings& bindings) {
  if (!bindings[std::size_t(TCommand::Settings)].empty()) return false;
  SetKeys(bindings, TCommand::Settings, {VK_F2});
  return true;
}

TKeyTable KeyTable(const TKeyBindings& bindings) {
  TKeyTable table = IdentityKeyTable();
  for (std::size_t i = 0; i < kCommandCount; ++i) {
    for (int vk : Commands()[i].Keys) table[std::size_t(vk)] = std::uint8_t(kNoCommandKey);
  }
  // This needs its own pass: with P given to Left, clearing Pause's defaults afterwards would wipe
  // P again.
  for (std::size_t i = 0; i < kCommandCount; ++i) {
    const std::vector<int>& own = Commands()[i].Keys;
    for (int vk : bindings[i]) {
      if (vk <= 0 || vk >= int(table.size())) continue;
      // With Left on J alone, J gives VK_LEFT, while VK_LEFT itself stays at kNoCommandKey.
      table[std::size_t(vk)] = std::uint8_t(Has(own, vk) ? vk : own.front());
    }
  }
  return table;
}
