#include "platform/sdl/sdl_present.h"

bool TSdlPresenter::Surface(SDL_Window* window, int width, int height) {
  if (surface_ != nullptr && width == picW_ && height == picH_) return true;
  surface_ = SDL_GetWindowSurface(window);
  if (surface_ == nullptr) return false;
  picW_ = width;
  picH_ = height;
  fit_ = fill_ ? FitFill(surface_->w, surface_->h, width, height)
               : FitWhole(surface_->w, surface_->h, width, height);
  // The frame around the picture stays black. A picture that covers the
  // whole surface waits for its own first frame: one update, not two.
  if (fit_.X > 0 || fit_.Y > 0 || fit_.Width < surface_->w || fit_.Height < surface_->h) {
    SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window);
  }
  return true;
}

std::uint32_t* TSdlPresenter::Direct(SDL_Window* window, int width, int height) {
  if (window == nullptr || !Surface(window, width, height)) return nullptr;
  const SDL_Surface* s = surface_;
  const bool same = s->w == width && s->h == height && s->pitch == width * 4 &&
                    (s->format->format == SDL_PIXELFORMAT_RGB888 ||
                     s->format->format == SDL_PIXELFORMAT_ARGB8888);
  return same ? static_cast<std::uint32_t*>(s->pixels) : nullptr;
}

void TSdlPresenter::Present(SDL_Window* window, const std::uint32_t* pixels, int width, int height,
                            int x, int y, int w, int h) {
  if (window == nullptr || !Surface(window, width, height)) return;
  SDL_Surface* s = surface_;
  if (pixels == s->pixels) {
    const SDL_Rect rect{x, y, w, h};
    if (w > 0 && h > 0) SDL_UpdateWindowSurfaceRects(window, &rect, 1);
    return;
  }
  // XRGB and ARGB take the picture's pixels as they are; any other layout
  // goes through a copy converted by SDL.
  const bool direct =
      s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888;
  SDL_LockSurface(s);
  std::uint32_t* dest = static_cast<std::uint32_t*>(s->pixels);
  int pitch = s->pitch / 4;
  if (!direct) {
    staging_.resize(std::size_t(s->w) * std::size_t(s->h));
    dest = staging_.data();
    pitch = s->w;
  }
  const TPixelRect r =
      scaler_.Scale(pixels, width, height, {x, y, w, h}, dest, pitch, s->w, s->h, fit_);
  if (!direct && !r.Empty()) {
    SDL_ConvertPixels(r.W, r.H, SDL_PIXELFORMAT_RGB888,
                      staging_.data() + std::ptrdiff_t(r.Y) * pitch + r.X, pitch * 4,
                      s->format->format,
                      static_cast<std::uint8_t*>(s->pixels) + std::ptrdiff_t(r.Y) * s->pitch +
                          std::ptrdiff_t(r.X) * s->format->BytesPerPixel,
                      s->pitch);
  }
  SDL_UnlockSurface(s);
  if (r.Empty()) return;
  const SDL_Rect rect{r.X, r.Y, r.W, r.H};
  SDL_UpdateWindowSurfaceRects(window, &rect, 1);
}

void TSdlPresenter::ToPicture(int& x, int& y) const { SurfaceToPicture(fit_, picW_, picH_, x, y); }
