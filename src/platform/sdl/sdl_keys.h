// SDL key events to the virtual-key codes the game knows.
#pragma once

#include <SDL.h>

// 0 for keys the game has no code for. Letters follow the layout where it
// has Latin letters and the key's position otherwise; the numeric pad gives
// its digit codes whatever NumLock says.
int VirtualKey(const SDL_Keysym& key);
