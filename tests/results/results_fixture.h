// The results table as the window lays it out, and the file bytes expected
// for it, built by hand field by field.
#pragma once

#include <string>

#include "bytes.h"
#include "toolkit/controls.h"

namespace testbytes {

// Each value set here has its counterpart in ExpectedResultsFile and must change together with it.
// The colour, for instance, becomes 212 + 208 * 256 + 200 * 65536 = 13160660 there, and the font
// height -11 becomes the single byte 0xF5.
inline void LayOutResultsTable(TListView& table) {
  table.SetBounds(552, 88, 201, 424);
  table.SetColor(RGB(212, 208, 200));
  TFont font;
  font.Name = "Times New Roman";
  font.Height = -11;
  font.Color = clNavy;
  font.Style = fsBold;
  font.Charset = RUSSIAN_CHARSET;
  table.SetFont(font);
  table.Columns = {{"N", 25, taLeftJustify}, {"Name", 105, taLeftJustify}, {"Score", 71, taCenter}};
  table.SetEnabled(false);
  table.TabOrder = 0;
}

inline TListItem ResultRow(std::string caption, std::vector<std::string> subItems) {
  TListItem row;
  row.Caption = std::move(caption);
  row.SubItems = std::move(subItems);
  // Counts row.SubItems, because the parameter has already been moved from. The two vectors must
  // stay equally long, one image index per sub-item.
  row.SubItemImages.assign(row.SubItems.size(), -1);
  return row;
}

// The whole file; `itemsData` empty leaves the rows' entry out.
inline std::string ExpectedResultsFile(int w0, int w1, int w2, const std::string& itemsData) {
  auto entry = [](const char* name, const std::string& value) { return Short(name) + value; };
  // `pre` carries entries that stand before the caption and is empty for the two left-justified
  // columns; the closing zero ends the column. The width is written as one byte, which is enough
  // for the layout's 25, 105 and 71.
  auto column = [&](std::string pre, const char* caption, int width) {
    return Hex({1}) + pre + entry("Caption", Hex({6}) + Short(caption)) +
           entry("Width", Hex({2, width})) + Hex({0});
  };
  std::string s = "TPF0" + Short("TListView") + Short("LV1");
  s += entry("Left", Hex({3}) + Le16(552));
  // 88 fits the one-byte form that follows a 2. 201 is above 127, the largest signed byte, so like
  // 552 it takes the two-byte form that follows a 3.
  s += entry("Top", Hex({2, 88}));
  s += entry("Width", Hex({3}) + Le16(201));
  s += entry("Height", Hex({3}) + Le16(424));
  s += entry("BiDiMode", Hex({7}) + Short("bdLeftToRight"));
  s += entry("Color", Hex({4}) + Le32(13160660));
  s += entry("Columns", Hex({14}) + column("", "N", w0) + column("", "Name", w1) +
                            column(entry("Alignment", Hex({7}) + Short("taCenter")), "Score", w2) +
                            Hex({0}));
  s += entry("ColumnClick", Hex({8}));
  s += entry("Ctl3D", Hex({8}));
  s += entry("Enabled", Hex({8}));
  s += entry("Font.Charset", Hex({7}) + Short("RUSSIAN_CHARSET"));
  s += entry("Font.Color", Hex({7}) + Short("clNavy"));
  s += entry("Font.Height", Hex({2, 0xF5}));
  s += entry("Font.Name", Hex({6}) + Short("Times New Roman"));
  s += entry("Font.Style", Hex({11}) + Short("fsBold") + Hex({0}));
  s += entry("HideSelection", Hex({8}));
  s += entry("IconOptions.WrapText", Hex({8}));
  if (!itemsData.empty()) {
    s += entry("Items.Data", Hex({10}) + Le32(std::int64_t(itemsData.size())) + itemsData);
  }
  s += entry("RowSelect", Hex({9}));
  s += entry("ParentBiDiMode", Hex({8}));
  s += entry("ParentFont", Hex({8}));
  s += entry("ParentShowHint", Hex({8}));
  s += entry("ShowColumnHeaders", Hex({8}));
  s += entry("ShowHint", Hex({8}));
  s += entry("TabOrder", Hex({2, 0}));
  s += entry("ViewStyle", Hex({7}) + Short("vsReport"));
  // The first zero ends the property list, the second the empty list of child components.
  return s + Hex({0, 0});
}

}  // namespace testbytes
