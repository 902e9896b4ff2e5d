// The window's life: creation with its start-up sequence, destruction, and
// the repaint of the well.
#include "window/form.h"

#include <algorithm>
#include <exception>

#include "engine/game.h"
#include "engine/random.h"
#include "toolkit/application.h"
#include "window/geometry.h"
#include "window/settings_panel.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() : TForm("Form1") {
  Form1 = this;
  CreateComponents();
  // Not one of the window's components: above them all, and gone first.
  SettingsPanel = std::make_unique<TSettingsPanel>(*this);
  Application->SetIcon(Image1->Picture);
  FormCreate(this);
}

TForm1::~TForm1() {
  FormDestroy(this);
  // The controls' handlers reach into this form: free them while it is whole.
  SettingsPanel.reset();
  DestroyComponents();
  Form1 = nullptr;
}

// A place beyond 30 means "not in the table"; a foreign file with more rows
// than a byte can count must not wrap round into a small place.
std::uint8_t TForm1::PlaceAfterLastRow() const {
  return std::uint8_t(std::min<std::size_t>(LV1->Items.size() + 1, 255));
}

void TForm1::FormCreate(TObject*) {
  Label11Click(Label11);
  SetHeight(600);
  SetWidth(800);
  ReadDisplayMode();
  AutopilotOn = 0;
  KeyPressed = 0;
  UserPaused = 0;
  FullScreen = 0;
  RandomizeFromClock();
  Game = std::make_unique<TDrimmelGame>(Handle());
  Game->Sound = true;
  // A damaged results file is reported and the start goes on: the place and
  // the geometry below are needed for play whatever the file held.
  try {
    Read_Res();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  Game->Place = PlaceAfterLastRow();
  const TWellGeometry geometry = WellGeometry(PB->Height(), Game->Rows, Game->Cols);
  CellSize = geometry.CellSize;
  WellWidth = geometry.WellWidth;
  WellHeight = geometry.WellHeight;
}

void TForm1::FormDestroy(TObject*) {
  Game.reset();
  if (FullScreen == 1) SetNotFullScr();
}

void TForm1::FormPaint(TObject*) { PaintWell(PB->Canvas()); }

void TForm1::WndProc(TMsg& msg) {
  TForm::WndProc(msg);
  if (msg.message == WM_ACTIVATE) ActivationChanged(msg);
}
