// Shows the window's picture in an SDL window: enlarged by the window's
// factor, or filling a full screen (platform/picture_scale.h). The picture
// reaches the screen one of two ways:
//   - the window's own surface, which SDL's X11 driver keeps in memory it
//     shares with the X server: no GPU, and the cheapest way there;
//   - a renderer with a streaming texture, for drivers that have no surface
//     of their own (Wayland). The texture is the window's size in pixels, so
//     a desktop scaled by 1.5 or 2 still gets every pixel drawn here, sharp.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/picture_scale.h"

class TSdlPresenter {
 public:
  TSdlPresenter() = default;
  ~TSdlPresenter();
  TSdlPresenter(const TSdlPresenter&) = delete;
  TSdlPresenter& operator=(const TSdlPresenter&) = delete;

  // Makes what the window's pictures are drawn on: a renderer (for a window
  // made with SDL_WINDOW_OPENGL) or the window's surface. False, with SDL's
  // error set, when the window offers nothing to draw on.
  bool Open(SDL_Window* window, bool renderer);
  // Drops the renderer; the window outlives it.
  void Close();
  // The window's size changed: the drawing is sized again at the next use.
  void Reset() { stale_ = true; }
  // Smooth filling rather than a whole factor: a full screen, or a window at
  // a fractional factor.
  void SetFill(bool fill) {
    fill_ = fill;
    Reset();
  }
  // Pixels a width x height picture can be composed in straight away: the
  // drawing's own when it is that size. Null otherwise.
  std::uint32_t* Direct(SDL_Window* window, int width, int height);
  // Shows the part (x, y, w, h) of a width x height picture; a picture
  // composed in the drawing itself is shown without a copy.
  void Present(SDL_Window* window, const std::uint32_t* pixels, int width, int height, int x, int y,
               int w, int h);
  // Window coordinates (SDL's, which on a scaled Wayland desktop are not
  // pixels) to the picture's.
  void ToPicture(int& x, int& y) const;

 private:
  // Sizes the drawing to the window and fits the picture in it.
  bool Canvas(SDL_Window* window, int width, int height);
  bool SurfaceCanvas(SDL_Window* window);
  bool TextureCanvas(SDL_Window* window);
  // Puts the rectangle r of the drawing on the screen.
  void Show(SDL_Window* window, const SDL_Rect& r);

  bool stale_ = true;
  bool fill_ = false;
  // The drawing: XRGB rows of pitch_ pixels, canvasW_ x canvasH_ pixels.
  std::uint32_t* canvas_ = nullptr;
  int pitch_ = 0, canvasW_ = 0, canvasH_ = 0;
  int windowW_ = 0, windowH_ = 0;  // the window's size in SDL's coordinates
  int picW_ = 800, picH_ = 600;
  TPictureFit fit_{0, 0, 800, 600, false};
  TPictureScaler scaler_;
  // The window surface, and a copy for a surface of another pixel layout.
  SDL_Surface* surface_ = nullptr;
  std::vector<std::uint32_t> staging_;
  // The renderer's texture and the pixels it is updated from.
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<std::uint32_t> pixels_;
};
