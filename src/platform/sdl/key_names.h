// Keys by name, as SDL names them (SDL_GetKeyName: "X", "Space", "Keypad 5"),
// for the virtual-key codes the game knows keys by: how the settings file
// and the settings panel show a key.
#pragma once

#include <string>
#include <string_view>

// The name of the key that gives the code; "" for a code no named key gives.
// Keys that give one code (both Enter keys, both Shift keys) share the name
// of the first.
std::string KeyName(int vk);
// The code of the key so named, letter case aside; 0 for a name no key has.
int KeyFromName(std::string_view name);
