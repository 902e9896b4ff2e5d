// The cost of a whole-window repaint with the game's kind of controls (text
// comes from the cache after the first frame), of one label's repaint, and of
// the well's direct draw, changed and unchanged.
// Targets: a repaint under 1 ms, a well draw under 0.2 ms, so that an idle
// window and a running game stay far below 1% of a core. Enlarging a frame
// for the screen (twice the size, or filling a 1920 x 1080 full screen with
// the linear filter) stays under 2 ms for the whole window.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/picture_scale.h"
#include "platform/sim/sim_backend.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"

namespace {

struct TScene {
  TSimBackend sim;
  TForm form{"Form1"};
  TPaintBox* pb = nullptr;
  TLabel* score = nullptr;  // one label of the many, as the score is

  TScene() {
    form.SetBounds(0, 0, 800, 600);
    form.SetColor(RGB(127, 128, 128));
    pb = new TPaintBox(&form, "PB", &form);
    pb->SetBounds(290, 19, 225, 566);
    for (int i = 0; i < 16; ++i) {
      auto* label = new TLabel(&form, "Label" + std::to_string(i), &form);
      label->AutoSize = false;
      label->Transparent = true;
      label->Alignment = taCenter;
      label->SetBounds(20 + (i % 2) * 560, 20 + i * 34, 200, 34);
      TFont font;
      font.Height = -(11 + i * 2);
      font.Style = fsBold;
      label->SetFont(font);
      label->SetCaption("Label text " + std::to_string(i));
      if (i == 5) score = label;
    }
    auto* lv = new TListView(&form, "LV1", &form);
    lv->SetBounds(552, 88, 201, 424);
    lv->SetColor(RGB(212, 208, 200));
    lv->Columns = {{"N", 25, taLeftJustify}, {"Name", 105, taLeftJustify}, {"Score", 71, taCenter}};
    for (int i = 1; i <= 30; ++i) {
      TListItem item;
      item.Caption = std::to_string(i);
      item.SubItems = {"Player " + std::to_string(i), std::to_string(100000 - i * 997)};
      lv->Items.push_back(item);
    }
    lv->Selected = 4;
    Application->RunFor(0);
  }
};

void BM_RepaintWindow(benchmark::State& state) {
  TScene scene;
  for (auto _ : state) {
    scene.form.Invalidate();
    scene.form.PaintWindow();
  }
}
BENCHMARK(BM_RepaintWindow)->Unit(benchmark::kMicrosecond);

// A landing's removal step: the score label gets a new number and the window
// is updated at once, which repaints that label alone.
void BM_NewScore(benchmark::State& state) {
  TScene scene;
  int n = 0;
  for (auto _ : state) {
    scene.score->SetCaption(std::to_string(++n % 1000));
    scene.form.Update();
  }
}
BENCHMARK(BM_NewScore)->Unit(benchmark::kMicrosecond);

// The well drawn with its cells in one colour or the other, alternately, so
// that every draw changes the picture and is presented.
void DrawWell(TScene& scene, TBitmap& well, TColor cells) {
  well.Canvas().BrushColor = clBlack;
  well.Canvas().FillRect(TRect{0, 0, 218, 559});
  well.Canvas().BrushColor = cells;
  for (int i = 0; i < 40; ++i)
    well.Canvas().FillRect(
        TRect{1 + (i % 7) * 31, 1 + (i / 7) * 31, 31 + (i % 7) * 31, 31 + (i / 7) * 31});
  scene.pb->Canvas().Draw(0, 0, well);
}

void BM_DrawWell(benchmark::State& state) {
  TScene scene;
  TBitmap well(218, 559);
  bool red = false;
  for (auto _ : state) {
    red = !red;
    DrawWell(scene, well, red ? RGB(255, 0, 0) : RGB(0, 255, 0));
  }
}
BENCHMARK(BM_DrawWell)->Unit(benchmark::kMicrosecond);

// Enlarges the composed window onto a screen surface; arg 0 is the part
// shown: 0 the whole window, 1 the well alone (a game's usual frame).
template <bool kFill, int kScreenW, int kScreenH>
void BM_PresentScaled(benchmark::State& state) {
  TScene scene;
  scene.form.PaintWindow();
  const std::uint32_t* picture = scene.form.Surface().Pixels();
  std::vector<std::uint32_t> screen(static_cast<std::size_t>(kScreenW * kScreenH));
  const TPictureFit fit =
      kFill ? FitFill(kScreenW, kScreenH, 800, 600) : FitWhole(kScreenW, kScreenH, 800, 600);
  const TPixelRect part =
      state.range(0) == 0 ? TPixelRect{0, 0, 800, 600} : TPixelRect{290, 19, 218, 559};
  TPictureScaler scaler;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        scaler.Scale(picture, 800, 600, part, screen.data(), kScreenW, kScreenW, kScreenH, fit));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PresentScaled<false, 1600, 1200>)
    ->Name("BM_PresentTwice")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentScaled<true, 1920, 1080>)
    ->Name("BM_PresentFill1920x1080")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The idle window's fall tick: the same well again, which presents nothing.
void BM_DrawWellUnchanged(benchmark::State& state) {
  TScene scene;
  TBitmap well(218, 559);
  for (auto _ : state) DrawWell(scene, well, RGB(255, 0, 0));
}
BENCHMARK(BM_DrawWellUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
