// Results table and name entry: placeholders until the results table joins.
#include "window/form.h"

void TForm1::Res_Item_Edit(const std::string&, std::uint8_t, std::uint8_t) {
  // The results table's cell writing joins here.
}

std::uint8_t TForm1::CheckPlace(std::uint8_t Place) {
  // The results table's climb joins here.
  return Place;
}

void TForm1::Edit1Change(TObject*) {
  // The name entry's first-letter rule joins here.
}

void TForm1::Edit1KeyPress(TObject*, char&) {
  // The name entry's confirmation joins here.
}

void TForm1::GB5MouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  // The erase menu joins here.
}

void TForm1::Erase_ResultsClick(TObject*) {
  // The erase command joins here.
}

void TForm1::Write_Res() {
  // Writing the results file joins here.
}

void TForm1::Read_Res() {
  // Reading the results file joins here.
}
