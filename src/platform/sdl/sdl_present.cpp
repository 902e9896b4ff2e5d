/*
 * Keeps a drawing as large as the window's pixels, scales pictures into it and shows just the
 * rectangle that changed. Open comes first; after that both Direct and Present pass through
 * Canvas, which sizes the drawing again only when it was marked stale, was lost or the picture's
 * size changed. Whether renderer_ is set decides which of the two ways is used throughout. A
 * caller may compose in the pointer from Direct and hand the same pointer to Present, which then
 * skips the scaling.
 */
#include "platform/sdl/sdl_present.h"

#include <cstring>

namespace {

// The picture's own layout, 0x00RRGGBB; ARGB takes it as it is too.
bool IsXrgb(Uint32 format) {
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

TSdlPresenter::~TSdlPresenter() { Close(); }

bool TSdlPresenter::Open(SDL_Window* window, bool renderer) {
  if (window == nullptr) return false;
  if (renderer && renderer_ == nullptr) {
    // Never with vsync: a present must not wait for the display.
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) return false;
  }
  Reset();
  // Sizing the drawing now, for the last known picture size (800 x 600 at first), makes an
  // unusable window fail here and not at the first picture.
  return Canvas(window, picW_, picH_);
}

void TSdlPresenter::Close() {
  // The texture goes first: destroying the renderer frees its textures too.
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
  canvas_ = nullptr;
  surface_ = nullptr;
  stale_ = true;
}

bool TSdlPresenter::SurfaceCanvas(SDL_Window* window) {
  // The surface belongs to the window and is never freed here. SDL invalidates it when the window
  // is resized, so it must be fetched again after that.
  surface_ = SDL_GetWindowSurface(window);
  if (surface_ == nullptr) return false;
  canvasW_ = surface_->w;
  canvasH_ = surface_->h;
  if (IsXrgb(surface_->format->format)) {
    canvas_ = static_cast<std::uint32_t*>(surface_->pixels);
    // SDL counts the pitch in bytes, pitch_ in pixels: 3200 becomes 800.
    pitch_ = surface_->pitch / 4;
  } else {
    // Any other layout is drawn here and converted by SDL as it is shown.
    staging_.resize(std::size_t(canvasW_) * std::size_t(canvasH_));
    canvas_ = staging_.data();
    pitch_ = canvasW_;
  }
  return true;
}

bool TSdlPresenter::TextureCanvas(SDL_Window*) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  // A new picture size or fill alone keeps the texture; only a new output size replaces it.
  if (texture_ == nullptr || w != canvasW_ || h != canvasH_) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (texture_ == nullptr) return false;
    pixels_.assign(std::size_t(w) * std::size_t(h), 0);
  }
  canvasW_ = w;
  canvasH_ = h;
  canvas_ = pixels_.data();
  pitch_ = w;
  return true;
}

bool TSdlPresenter::Canvas(SDL_Window* window, int width, int height) {
  if (!stale_ && canvas_ != nullptr && width == picW_ && height == picH_) return true;
  if (!(renderer_ != nullptr ? TextureCanvas(window) : SurfaceCanvas(window))) {
    // Without a canvas the next call cannot take the early return, so it tries again.
    canvas_ = nullptr;
    return false;
  }
  stale_ = false;
  SDL_GetWindowSize(window, &windowW_, &windowH_);
  picW_ = width;
  picH_ = height;
  fit_ = fill_ ? FitFill(canvasW_, canvasH_, width, height)
               : FitWhole(canvasW_, canvasH_, width, height);
  // The frame around the picture stays black. A picture that covers the
  // whole drawing waits for its own first frame: one update, not two.
  if (fit_.X > 0 || fit_.Y > 0 || fit_.Width < canvasW_ || fit_.Height < canvasH_) {
    // Cleared row by row, as a surface's rows may be longer than the canvas is wide.
    for (int y = 0; y < canvasH_; ++y) {
      std::memset(canvas_ + std::ptrdiff_t(y) * pitch_, 0, std::size_t(canvasW_) * 4);
    }
    Show(window, {0, 0, canvasW_, canvasH_});
  }
  return true;
}

void TSdlPresenter::Show(SDL_Window* window, const SDL_Rect& r) {
  if (renderer_ != nullptr) {
    // The texture keeps what it was given; the renderer draws it whole.
    SDL_UpdateTexture(texture_, &r, canvas_ + std::ptrdiff_t(r.y) * pitch_ + r.x, pitch_ * 4);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    return;
  }
  // True only for a surface of another layout; otherwise the pixels are already in the surface.
  if (canvas_ == staging_.data()) {
    SDL_Surface* s = surface_;
    SDL_LockSurface(s);
    SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888,
                      canvas_ + std::ptrdiff_t(r.y) * pitch_ + r.x, pitch_ * 4, s->format->format,
                      static_cast<std::uint8_t*>(s->pixels) + std::ptrdiff_t(r.y) * s->pitch +
                          std::ptrdiff_t(r.x) * s->format->BytesPerPixel,
                      s->pitch);
    SDL_UnlockSurface(s);
  }
  SDL_UpdateWindowSurfaceRects(window, &r, 1);
}

std::uint32_t* TSdlPresenter::Direct(SDL_Window* window, int width, int height) {
  if (window == nullptr || !Canvas(window, width, height)) return nullptr;
  // The caller is told no pitch, so rows must be exactly width pixels long. The pointer holds only
  // until the drawing is sized again.
  const bool same = canvasW_ == width && canvasH_ == height && pitch_ == width;
  return same ? canvas_ : nullptr;
}

void TSdlPresenter::Present(SDL_Window* window, const std::uint32_t* pixels, int width, int height,
                            int x, int y, int w, int h) {
  if (window == nullptr || !Canvas(window, width, height)) return;
  if (pixels == canvas_) {
    if (w > 0 && h > 0) Show(window, {x, y, w, h});
    return;
  }
  // The canvas may be the surface's own memory, so it is locked while the scaler writes; with a
  // renderer surface_ is null.
  if (surface_ != nullptr) SDL_LockSurface(surface_);
  const TPixelRect r =
      scaler_.Scale(pixels, width, height, {x, y, w, h}, canvas_, pitch_, canvasW_, canvasH_, fit_);
  if (surface_ != nullptr) SDL_UnlockSurface(surface_);
  if (!r.Empty()) Show(window, {r.X, r.Y, r.W, r.H});
}

void TSdlPresenter::ToPicture(int& x, int& y) const {
  if (windowW_ > 0 && windowH_ > 0) {
    // With a window 800 wide and a canvas of 1200, x = 400 becomes 600; the fit is then undone.
    // Before the first sizing windowW_ is 0 and this step is skipped.
    x = int(std::int64_t(x) * canvasW_ / windowW_);
    y = int(std::int64_t(y) * canvasH_ / windowH_);
  }
  SurfaceToPicture(fit_, picW_, picH_, x, y);
}
