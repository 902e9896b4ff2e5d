/* The floor the game's start-up is measured against: a bare SDL2 window of
   the game's size, started and painted the way the game paints (video and
   timer only; its picture drawn straight into the window surface and
   presented whole, or on Wayland, which has no window surface, into a
   streaming texture of a renderer), then waiting for events until Q or a
   close request. */
#include <SDL.h>
#include <stdint.h>
#include <string.h>

enum { kWidth = 800, kHeight = 600 };

static SDL_Renderer* renderer;
static SDL_Texture* texture;
static uint32_t pixels[kWidth * kHeight];

static void paint(uint32_t* dest, int pitch, int w, int h) {
  for (int y = 0; y < kHeight && y < h; ++y) {
    for (int x = 0; x < kWidth && x < w; ++x) dest[(ptrdiff_t)y * pitch + x] = 0x7F8080;
  }
}

static void present(SDL_Window* window) {
  const SDL_Rect all = {0, 0, kWidth, kHeight};
  if (renderer != NULL) {
    paint(pixels, kWidth, kWidth, kHeight);
    SDL_UpdateTexture(texture, &all, pixels, kWidth * 4);
    SDL_RenderCopy(renderer, texture, NULL, NULL);
    SDL_RenderPresent(renderer);
    return;
  }
  SDL_Surface* s = SDL_GetWindowSurface(window);
  if (s == NULL) return;
  SDL_LockSurface(s);
  paint((uint32_t*)s->pixels, s->pitch / 4, s->w, s->h);
  SDL_UnlockSurface(s);
  SDL_UpdateWindowSurfaceRects(window, &all, 1);
}

int main(void) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return 1;
  const int wayland = strcmp(SDL_GetCurrentVideoDriver(), "wayland") == 0;
  SDL_Window* window =
      SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                       kHeight, SDL_WINDOW_BORDERLESS | (wayland ? SDL_WINDOW_OPENGL : 0));
  if (window == NULL) return 1;
  if (wayland) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == NULL) return 1;
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                kWidth, kHeight);
    if (texture == NULL) return 1;
  }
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
  if (renderer != NULL) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
