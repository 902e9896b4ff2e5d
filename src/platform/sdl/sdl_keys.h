// SDL key events to the key messages the game knows.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/messages.h"

// The virtual-key code of a key, or 0 for a key that has none. Letters follow
// the layout where it has Latin letters and the key's place otherwise, so a
// Cyrillic or Greek layout still gives the command letters. The numeric pad
// gives its digit codes whatever Num Lock says.
int VirtualKey(const SDL_Keysym& key);

// The key message of a press or release (hwnd left 0), or none for a key
// without a virtual-key code.
std::optional<TMsg> KeyEventMessage(const SDL_KeyboardEvent& event);
