/* The floor the game's start-up is measured against: a bare SDL2 window of
   the game's size, started and painted the way the game paints (video and
   timer only, its picture drawn straight into the window surface and
   presented whole), then waiting for events until Q or a close request. */
#include <SDL.h>
#include <stdint.h>

enum { kWidth = 800, kHeight = 600 };

static void present(SDL_Window* window) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  if (s == NULL) return;
  SDL_LockSurface(s);
  for (int y = 0; y < kHeight && y < s->h; ++y) {
    uint32_t* row = (uint32_t*)((uint8_t*)s->pixels + (ptrdiff_t)y * s->pitch);
    for (int x = 0; x < kWidth && x < s->w; ++x) row[x] = 0x7F8080;
  }
  SDL_UnlockSurface(s);
  const SDL_Rect all = {0, 0, kWidth, kHeight};
  SDL_UpdateWindowSurfaceRects(window, &all, 1);
}

int main(void) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                       kHeight, SDL_WINDOW_BORDERLESS);
  if (window == NULL) return 1;
  present(window);
  for (;;) {
    SDL_Event e;
    if (!SDL_WaitEvent(&e)) break;
    if (e.type == SDL_QUIT) break;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_q) break;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
      present(window);
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
