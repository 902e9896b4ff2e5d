#include "platform/sdl/key_names.h"

#include <SDL.h>

#include <array>

#include "platform/sdl/sdl_keys.h"

namespace {

struct TNamedKey {
  SDL_Keycode Sym = SDLK_UNKNOWN;
  int Vk = 0;
};

// Every scancode's key under SDL's own layout, the one the names belong to,
// with the code it gives. No display is needed for SDL's names.
const std::array<TNamedKey, SDL_NUM_SCANCODES>& NamedKeys() {
  static const auto keys = [] {
    std::array<TNamedKey, SDL_NUM_SCANCODES> all{};
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
      const char* name = SDL_GetScancodeName(SDL_Scancode(sc));
      if (name[0] == '\0') continue;
      SDL_Keysym key{};
      key.scancode = SDL_Scancode(sc);
      key.sym = SDL_GetKeyFromName(name);
      all[std::size_t(sc)] = {key.sym, VirtualKey(key)};
    }
    return all;
  }();
  return keys;
}

}  // namespace

std::string KeyName(int vk) {
  if (vk <= 0) return {};
  for (const TNamedKey& key : NamedKeys()) {
    if (key.Vk == vk && key.Sym != SDLK_UNKNOWN) return SDL_GetKeyName(key.Sym);
  }
  return {};
}

int KeyFromName(std::string_view name) {
  const SDL_Keycode sym = SDL_GetKeyFromName(std::string(name).c_str());
  if (sym == SDLK_UNKNOWN) return 0;
  for (const TNamedKey& key : NamedKeys()) {
    if (key.Sym == sym) return key.Vk;
  }
  return 0;
}
