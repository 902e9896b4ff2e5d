// About panel and link labels: placeholders until the about panel joins.
#include "window/form.h"

void TForm1::ShowAbout() {
  // Opening the about panel joins here.
}

void TForm1::Label9Click(TObject*) {
  // The e-mail link joins here.
}

void TForm1::Label10Click(TObject*) {
  // The web link joins here.
}

void TForm1::Label9MouseMove(TObject*, TShiftState, int, int) {
  // The e-mail link's hover style joins here.
}

void TForm1::Label9MouseLeave(TObject*) {
  // The e-mail link's hover style joins here.
}

void TForm1::Label10MouseMove(TObject*, TShiftState, int, int) {
  // The web link's hover style joins here.
}

void TForm1::Label10MouseLeave(TObject*) {
  // The web link's hover style joins here.
}

void TForm1::Label11MouseMove(TObject*, TShiftState, int, int) {
  // The language label's hover style joins here.
}

void TForm1::Label11MouseLeave(TObject*) {
  // The language label's hover style joins here.
}
