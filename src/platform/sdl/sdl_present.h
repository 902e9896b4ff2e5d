// Shows the window's picture on the SDL window's surface: enlarged by the
// window's whole factor, or filling a full screen (platform/picture_scale.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/picture_scale.h"

class TSdlPresenter {
 public:
  // The surface is fetched again at the next Present (its size changed).
  void Reset() { surface_ = nullptr; }
  // Full screen at the desktop's size: the picture fills it.
  void SetFill(bool fill) {
    fill_ = fill;
    Reset();
  }
  // The surface's pixels when a width x height picture can be composed
  // straight into them: the same size, XRGB rows without padding. Null
  // otherwise.
  std::uint32_t* Direct(SDL_Window* window, int width, int height);
  // Shows the part (x, y, w, h) of a width x height picture; a picture
  // composed in the surface itself is shown without a copy.
  void Present(SDL_Window* window, const std::uint32_t* pixels, int width, int height, int x, int y,
               int w, int h);
  // Window coordinates to the picture's.
  void ToPicture(int& x, int& y) const;

 private:
  bool Surface(SDL_Window* window, int width, int height);

  SDL_Surface* surface_ = nullptr;
  bool fill_ = false;
  int picW_ = 800, picH_ = 600;
  TPictureFit fit_{0, 0, 800, 600, false};
  TPictureScaler scaler_;
  std::vector<std::uint32_t> staging_;  // for surfaces of another pixel layout
};
