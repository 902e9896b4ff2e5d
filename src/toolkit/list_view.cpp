/*
 * Paints a list as a table: border, background, an optional header band, then the rows from the
 * first item down until the space runs out. Header and rows step through the same column widths,
 * which keeps them aligned.
 */
#include <algorithm>

#include "toolkit/controls.h"
#include "toolkit/text_layout.h"

namespace {
constexpr int kBorder = 2;
constexpr int kCellPad = 4;

void CellText(TCanvas& canvas, const TFont& font, const std::string& text, const TRect& cell,
              TAlignment align) {
  const int w = TextWidthOf(font, text);
  int left = cell.Left + kCellPad;
  // Text too wide loses its beginning here: 70 pixels in a cell from 0 to 50 start at 50 - 4 - 70
  // = -24.
  if (align == taRightJustify) left = cell.Right - kCellPad - w;
  if (align == taCenter) left = cell.Left + (cell.Width() - w) / 2;
  // A text wider than its column is cut at the column's edge.
  TCanvas clipped = canvas.Clipped(cell);
  clipped.Font = font;
  clipped.TextOut(left, cell.Top, text);
}
}  // namespace

void TListView::Paint(TCanvas& canvas, int x, int y) {
  const int right = x + Width(), bottom = y + Height();
  canvas.BrushColor = Ctl3D ? clGray : RGB(64, 64, 64);
  canvas.FillRect(TRect{x, y, right, bottom});
  canvas.BrushColor = Color();
  canvas.FillRect(TRect{x + kBorder, y + kBorder, right - kBorder, bottom - kBorder});

  const int rowHeight = LineHeightOf(Font()) + 1;
  int top = y + kBorder;
  if (ShowColumnHeaders) {
    int left = x + kBorder;
    canvas.BrushColor = clBtnFace;
    // The band is two pixels taller than a row, and its text starts one pixel down.
    canvas.FillRect(TRect{left, top, right - kBorder, top + rowHeight + 2});
    TFont headerFont = Font();
    headerFont.Color = clBlack;
    for (const TListColumn& col : Columns) {
      CellText(canvas, headerFont, col.Caption,
               TRect{left, top + 1, left + col.Width, top + 1 + rowHeight}, col.Alignment);
      left += col.Width;
    }
    top += rowHeight + 2;
  }

  // The last row may start inside the border and end beyond it, so its highlight is cut at the
  // border below.
  for (std::size_t row = 0; row < Items.size() && top < bottom - kBorder; ++row) {
    const TListItem& item = Items[row];
    // A fresh copy for each row, so the white of the selected row does not carry over.
    TFont font = Font();
    if (int(row) == Selected) {
      // The whole row, whatever the focus or the enabled state.
      canvas.BrushColor = clHighlight;
      canvas.FillRect(
          TRect{x + kBorder, top, right - kBorder, std::min(top + rowHeight, bottom - kBorder)});
      font.Color = clWhite;
    }
    int left = x + kBorder;
    for (std::size_t col = 0; col < Columns.size(); ++col) {
      // Column 0 is the caption and column n is SubItems[n - 1]. An item with too few subitems
      // leaves the cell empty, but the position still advances.
      const std::string* text = col == 0                         ? &item.Caption
                                : col - 1 < item.SubItems.size() ? &item.SubItems[col - 1]
                                                                 : nullptr;
      if (text != nullptr) {
        CellText(canvas, font, *text, TRect{left, top, left + Columns[col].Width, top + rowHeight},
                 Columns[col].Alignment);
      }
      left += Columns[col].Width;
    }
    top += rowHeight;
  }
}
