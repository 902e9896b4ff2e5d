/* Preloaded into the game by measure.sh: notes the wall-clock time of the
   first picture handed to the screen, then gets out of the way. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static int noted;

static void note(void) {
  if (noted) return;
  noted = 1;
  const char* path = getenv("FIRST_FRAME_FILE");
  if (!path) return;
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  FILE* f = fopen(path, "w");
  if (!f) return;
  fprintf(f, "%lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
  fclose(f);
}

int SDL_UpdateWindowSurface(void* window) {
  static int (*real)(void*);
  if (!real) real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
  int rc = real(window);
  note();
  return rc;
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int n) {
  static int (*real)(void*, const void*, int);
  if (!real)
    real = (int (*)(void*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
  int rc = real(window, rects, n);
  note();
  return rc;
}

/* Wayland: the picture goes through a renderer. */
void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  note();
}
