/*
 * Writes a TListView as a binary component stream and reads one back into an existing view. One
 * table, kProperties, drives both directions: the writer walks it in order and skips a property
 * whose getter returns nothing, while the reader looks up each name it meets and passes the value
 * to that row's setter. Helpers convert between stream values and the view's types and throw
 * EReadError on a wrong kind or range. Setters act at once, so an error midway leaves the
 * properties already read in place, and properties absent from the stream keep the view's earlier
 * values.
 */
#include "toolkit/streaming/list_view_stream.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "toolkit/streaming/bounds.h"
#include "toolkit/streaming/list_items.h"
#include "toolkit/streaming/values.h"

namespace {

// A row of a name table, used from name to value when reading and from value to name when writing.
template <typename T>
struct TNamed {
  std::string_view Name;
  T Value;
};

// Red sits in the lowest byte and blue in the third: clRed is 0x0000FF, clBlue 0xFF0000.
constexpr std::array<TNamed<TColor>, 20> kColors = {{
    {"clBlack", 0x000000}, {"clMaroon", 0x000080},     {"clGreen", 0x008000},
    {"clOlive", 0x008080}, {"clNavy", 0x800000},       {"clPurple", 0x800080},
    {"clTeal", 0x808000},  {"clGray", 0x808080},       {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},   {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},  {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
}};

constexpr std::array<TNamed<int>, 19> kCharsets = {{
    {"ANSI_CHARSET", 0},      {"DEFAULT_CHARSET", 1},    {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},      {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},   {"GB2312_CHARSET", 134},   {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},   {"TURKISH_CHARSET", 162},  {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},  {"ARABIC_CHARSET", 178},   {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},     {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
}};

constexpr std::array<TNamed<TAlignment>, 3> kAlignments = {{
    {"taLeftJustify", taLeftJustify},
    {"taRightJustify", taRightJustify},
    {"taCenter", taCenter},
}};

// These values are used as bits: AsFontStyles joins them with |, and FontStylesValue tests them
// one by one.
constexpr std::array<TNamed<TFontStyle>, 4> kFontStyles = {{
    {"fsBold", fsBold},
    {"fsItalic", fsItalic},
    {"fsUnderline", fsUnderline},
    {"fsStrikeOut", fsStrikeOut},
}};

constexpr std::array<std::string_view, 4> kBiDiModes = {
    "bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"};
constexpr std::array<std::string_view, 4> kViewStyles = {"vsIcon", "vsSmallIcon", "vsList",
                                                         "vsReport"};

// A column of this width is written without a Width entry, and ColumnFrom then leaves the width of
// a fresh TListColumn. The two must agree, or such a column changes its width on the way through a
// stream.
constexpr int kDefaultColumnWidth = 50;

constexpr TColor kDefaultColor = clWhite;
constexpr int kDefaultTabOrder = -1;

// Ignores the case of ASCII letters only; other bytes must match exactly, and so must the lengths.
// "CLRED" finds clRed, "clRe" does not.
bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

[[noreturn]] void WrongKind(const TValue& v, std::string_view expected) {
  throw EReadError("expected " + std::string(expected) + ", found " + v.KindName());
}

// Both limits are allowed values. The check is done in 64 bits, before a caller narrows the
// result, so a large number is refused and not wrapped into range.
std::int64_t AsInteger(const TValue& v, std::int64_t lo, std::int64_t hi) {
  if (!v.IsInteger()) WrongKind(v, "an integer");
  if (v.Integer < lo || v.Integer > hi) {
    throw EReadError("value " + std::to_string(v.Integer) + " is out of range (" +
                     std::to_string(lo) + " to " + std::to_string(hi) + ")");
  }
  return v.Integer;
}

// The cast loses nothing as long as both limits fit an int, as the window and font bounds passed
// here do.
int AsWithin(const TValue& v, std::int64_t lo, std::int64_t hi) {
  return int(AsInteger(v, lo, hi));
}

// For a number without bounds of its own, such as TabOrder: whatever an int can hold is taken.
int AsInt(const TValue& v) {
  return int(AsInteger(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool AsBool(const TValue& v) {
  if (!v.IsBoolean()) WrongKind(v, "a boolean");
  return v.Type == vaTrue;
}

// The result refers into v, so it must not be kept longer than the value itself.
const std::string& AsText(const TValue& v) {
  if (!v.IsText()) WrongKind(v, "a text");
  if (v.Text.size() > stream_bounds::kMaxText) {
    throw EReadError("text of " + std::to_string(v.Text.size()) + " bytes is longer than " +
                     std::to_string(stream_bounds::kMaxText));
  }
  return v.Text;
}

// Takes identifiers only. Where a plain number is allowed as well, as for colours and charsets,
// the caller must sort that out first.
template <typename T, std::size_t N>
T FromIdent(const TValue& v, const std::array<TNamed<T>, N>& names) {
  if (v.Type != vaIdent) WrongKind(v, "an identifier");
  for (const auto& n : names) {
    if (SameName(n.Name, v.Text)) return n.Value;
  }
  throw EReadError("unknown identifier \"" + v.Text + "\"");
}

// Returns the table's spelling, not the stream's: "vsreport" is stored as "vsReport". Later
// comparisons with such a text can therefore be exact.
template <std::size_t N>
std::string OneOf(const TValue& v, const std::array<std::string_view, N>& names) {
  if (v.Type != vaIdent) WrongKind(v, "an identifier");
  for (std::string_view n : names) {
    if (SameName(n, v.Text)) return std::string(n);
  }
  throw EReadError("unknown identifier \"" + v.Text + "\"");
}

// A value without a name goes out as an integer. AsCharset reads that form back: charset 5 is not
// in the table, so it is written as the number 5.
template <typename T, std::size_t N>
TValue ToIdent(T value, const std::array<TNamed<T>, N>& names) {
  for (const auto& n : names) {
    if (n.Value == value) return TValue::Ident(std::string(n.Name));
  }
  return TValue::Int(std::int64_t(value));
}

// A number may come signed or unsigned, since both ranges of 32 bits are allowed: -16777211 and
// 4278190085 both end up as 0xFF000005.
TColor AsColor(const TValue& v) {
  if (v.Type == vaIdent) return FromIdent(v, kColors);
  return TColor(std::uint32_t(AsInteger(v, std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::uint32_t>::max())));
}

TValue ColorValue(TColor c) {
  for (const auto& n : kColors) {
    if (n.Value == c) return TValue::Ident(std::string(n.Name));
  }
  // Uses the signed form, so a colour with its top bit set is written as a negative number, which
  // AsColor turns back into the same bits.
  return TValue::Int(std::int32_t(c));
}

TFontCharset AsCharset(const TValue& v) {
  if (v.Type == vaIdent) return TFontCharset(FromIdent(v, kCharsets));
  return TFontCharset(AsInteger(v, 0, 255));
}

// Each member is wrapped as an identifier so that FromIdent does the lookup and reports unknown
// names. An empty set gives 0, and a repeated member just sets its bit again.
TFontStyles AsFontStyles(const TValue& v) {
  if (v.Type != vaSet) WrongKind(v, "a set");
  TFontStyles styles = 0;
  for (const std::string& m : v.Members) {
    styles |= FromIdent(TValue::Ident(m), kFontStyles);
  }
  return styles;
}

// Members come out in the order of kFontStyles, whatever order they were read in; no style at all
// gives an empty set.
TValue FontStylesValue(TFontStyles styles) {
  std::vector<std::string> members;
  for (const auto& n : kFontStyles) {
    if (styles & n.Value) members.emplace_back(n.Name);
  }
  return TValue::Set(std::move(members));
}

// ---- columns ---------------------------------------------------------------

TCollectionItem ColumnItem(const TListColumn& c) {
  // Stores only what differs from a left-aligned column of default width without a caption. A
  // column with nothing to store still yields an item, because the number of items is the number
  // of columns.
  TCollectionItem item;
  if (c.Alignment != taLeftJustify) {
    item.Properties.push_back({"Alignment", ToIdent(c.Alignment, kAlignments)});
  }
  if (!c.Caption.empty()) item.Properties.push_back({"Caption", TValue::Str(c.Caption)});
  if (c.Width != kDefaultColumnWidth) {
    item.Properties.push_back({"Width", TValue::Int(c.Width)});
  }
  return item;
}

// A property missing from the item keeps the value of a fresh TListColumn; of one given twice the
// later wins.
TListColumn ColumnFrom(const TCollectionItem& item) {
  TListColumn c;
  for (const TPropertyEntry& p : item.Properties) {
    try {
      if (SameName(p.Name, "Alignment")) {
        c.Alignment = FromIdent(p.Value, kAlignments);
      } else if (SameName(p.Name, "Caption")) {
        c.Caption = AsText(p.Value);
      } else if (SameName(p.Name, "Width")) {
        c.Width = AsWithin(p.Value, 0, stream_bounds::kMaxWidth);
      } else {
        throw EReadError("unknown property");
      }
    } catch (const EReadError& e) {
      // Each level puts its own name in front of the cause. A width of 900 is finally reported as:
      // property "Columns": column property "Width": value 900 is out of range (0 to 800).
      throw EReadError("column property \"" + p.Name + "\": " + e.what());
    }
  }
  return c;
}

// ---- the view's stored properties, in declaration order ---------------------

using TGetter = std::optional<TValue> (*)(const TListView&);
using TSetter = void (*)(TListView&, const TValue&);

// Get and Set are plain function pointers, so the lambdas in the table cannot capture anything and
// work on the view passed to them.
struct TProperty {
  std::string_view Name;
  TGetter Get;  // nothing when the property is not stored
  TSetter Set;
};

// Changes one part of the font and sets the whole again, so that each Font entry leaves what the
// other entries have set as it was.
template <typename F>
void ChangeFont(TListView& view, F change) {
  TFont f = view.Font();
  change(f);
  view.SetFont(f);
}

// While the font comes from the parent, none of the five Font entries is written. The caller has
// already built the value by then; it is simply dropped.
std::optional<TValue> IfFontStored(const TListView& view, TValue v) {
  if (view.ParentFont) return std::nullopt;
  return v;
}

// Leaves out a flag that has its default: with a default of true, only false reaches the stream.
std::optional<TValue> IfNot(bool value, bool defaultValue) {
  if (value == defaultValue) return std::nullopt;
  return TValue::Boolean(value);
}

// The order of the rows is the order in the written stream; reading accepts any order. The array's
// size must follow the number of rows: if a row is removed and the size stays, the last element
// has null functions, and the writer would call them.
const std::array<TProperty, 26> kProperties = {{
    {"Left", [](const TListView& v) -> std::optional<TValue> { return TValue::Int(v.Left()); },
     [](TListView& v, const TValue& x) {
       v.SetLeft(AsWithin(x, -stream_bounds::kMaxLeft, stream_bounds::kMaxLeft));
     }},
    {"Top", [](const TListView& v) -> std::optional<TValue> { return TValue::Int(v.Top()); },
     [](TListView& v, const TValue& x) {
       v.SetTop(AsWithin(x, -stream_bounds::kMaxTop, stream_bounds::kMaxTop));
     }},
    {"Width", [](const TListView& v) -> std::optional<TValue> { return TValue::Int(v.Width()); },
     [](TListView& v, const TValue& x) { v.SetWidth(AsWithin(x, 0, stream_bounds::kMaxWidth)); }},
    {"Height", [](const TListView& v) -> std::optional<TValue> { return TValue::Int(v.Height()); },
     [](TListView& v, const TValue& x) { v.SetHeight(AsWithin(x, 0, stream_bounds::kMaxHeight)); }},
    {"BiDiMode",
     [](const TListView& v) -> std::optional<TValue> {
       // The view's own mode is written only when it is not taken from the parent; ParentBiDiMode
       // has its own row below.
       if (v.ParentBiDiMode) return std::nullopt;
       return TValue::Ident(v.BiDiMode);
     },
     [](TListView& v, const TValue& x) { v.BiDiMode = OneOf(x, kBiDiModes); }},
    {"Color",
     [](const TListView& v) -> std::optional<TValue> {
       if (v.Color() == kDefaultColor) return std::nullopt;
       return ColorValue(v.Color());
     },
     [](TListView& v, const TValue& x) { v.SetColor(AsColor(x)); }},
    {"Columns",
     [](const TListView& v) -> std::optional<TValue> {
       if (v.Columns.empty()) return std::nullopt;
       std::vector<TCollectionItem> items;
       for (const TListColumn& c : v.Columns) items.push_back(ColumnItem(c));
       return TValue::Collection(std::move(items));
     },
     [](TListView& v, const TValue& x) {
       if (x.Type != vaCollection) WrongKind(x, "a collection");
       if (x.Items.size() > stream_bounds::kMaxColumns) {
         throw EReadError(std::to_string(x.Items.size()) + " columns, more than " +
                          std::to_string(stream_bounds::kMaxColumns));
       }
       // Built aside and moved in as a whole, so an error in one column leaves the view's old
       // columns untouched.
       std::vector<TListColumn> columns;
       for (const TCollectionItem& item : x.Items) columns.push_back(ColumnFrom(item));
       v.Columns = std::move(columns);
       v.Changed();
     }},
    {"ColumnClick", [](const TListView& v) { return IfNot(v.ColumnClick, true); },
     [](TListView& v, const TValue& x) { v.ColumnClick = AsBool(x); }},
    {"Ctl3D", [](const TListView& v) { return IfNot(v.Ctl3D, true); },
     [](TListView& v, const TValue& x) { v.Ctl3D = AsBool(x); }},
    {"Enabled", [](const TListView& v) { return IfNot(v.Enabled(), true); },
     [](TListView& v, const TValue& x) { v.SetEnabled(AsBool(x)); }},
    {"Font.Charset",
     [](const TListView& v) { return IfFontStored(v, ToIdent(int(v.Font().Charset), kCharsets)); },
     [](TListView& v, const TValue& x) {
       // Converted before the font is touched: a bad value throws here and the font stays as it
       // was. The other Font setters keep the same order.
       const TFontCharset c = AsCharset(x);
       ChangeFont(v, [c](TFont& f) { f.Charset = c; });
     }},
    {"Font.Color", [](const TListView& v) { return IfFontStored(v, ColorValue(v.Font().Color)); },
     [](TListView& v, const TValue& x) {
       const TColor c = AsColor(x);
       ChangeFont(v, [c](TFont& f) { f.Color = c; });
     }},
    {"Font.Height",
     [](const TListView& v) { return IfFontStored(v, TValue::Int(v.Font().Height)); },
     [](TListView& v, const TValue& x) {
       const int h = AsWithin(x, -stream_bounds::kMaxFontHeight, stream_bounds::kMaxFontHeight);
       ChangeFont(v, [h](TFont& f) { f.Height = h; });
     }},
    {"Font.Name", [](const TListView& v) { return IfFontStored(v, TValue::Str(v.Font().Name)); },
     [](TListView& v, const TValue& x) {
       const std::string& n = AsText(x);
       ChangeFont(v, [&n](TFont& f) { f.Name = n; });
     }},
    {"Font.Style",
     [](const TListView& v) { return IfFontStored(v, FontStylesValue(v.Font().Style)); },
     [](TListView& v, const TValue& x) {
       const TFontStyles s = AsFontStyles(x);
       ChangeFont(v, [s](TFont& f) { f.Style = s; });
     }},
    {"HideSelection", [](const TListView& v) { return IfNot(v.HideSelection, true); },
     [](TListView& v, const TValue& x) { v.HideSelection = AsBool(x); }},
    {"IconOptions.WrapText", [](const TListView& v) { return IfNot(v.IconOptionsWrapText, true); },
     [](TListView& v, const TValue& x) { v.IconOptionsWrapText = AsBool(x); }},
    {"Items.Data",
     [](const TListView& v) -> std::optional<TValue> {
       if (v.Items.empty()) return std::nullopt;
       return TValue::Binary(EncodeListItems(v.Items));
     },
     [](TListView& v, const TValue& x) {
       if (x.Type != vaBinary) WrongKind(x, "binary data");
       v.Items = DecodeListItems(x.Text);
       // The old selection was an index into the rows just replaced. If decoding throws, neither
       // the rows nor the selection change.
       v.Selected = -1;
       v.Changed();
     }},
    {"RowSelect", [](const TListView& v) { return IfNot(v.RowSelect, false); },
     [](TListView& v, const TValue& x) { v.RowSelect = AsBool(x); }},
    {"ParentBiDiMode", [](const TListView& v) { return IfNot(v.ParentBiDiMode, true); },
     [](TListView& v, const TValue& x) { v.ParentBiDiMode = AsBool(x); }},
    {"ParentFont", [](const TListView& v) { return IfNot(v.ParentFont, true); },
     [](TListView& v, const TValue& x) { v.ParentFont = AsBool(x); }},
    {"ParentShowHint", [](const TListView& v) { return IfNot(v.ParentShowHint, true); },
     [](TListView& v, const TValue& x) { v.ParentShowHint = AsBool(x); }},
    {"ShowColumnHeaders", [](const TListView& v) { return IfNot(v.ShowColumnHeaders, true); },
     [](TListView& v, const TValue& x) { v.ShowColumnHeaders = AsBool(x); }},
    {"ShowHint",
     [](const TListView& v) -> std::optional<TValue> {
       // Unlike the flags that go through IfNot, this one is written whether true or false once
       // the parent's setting is not used.
       if (v.ParentShowHint) return std::nullopt;
       return TValue::Boolean(v.ShowHint);
     },
     [](TListView& v, const TValue& x) { v.ShowHint = AsBool(x); }},
    {"TabOrder",
     [](const TListView& v) -> std::optional<TValue> {
       if (v.TabOrder == kDefaultTabOrder) return std::nullopt;
       return TValue::Int(v.TabOrder);
     },
     [](TListView& v, const TValue& x) { v.TabOrder = AsInt(x); }},
    {"ViewStyle",
     [](const TListView& v) -> std::optional<TValue> {
       // An exact comparison is enough for a style set by the reader, since OneOf stores the
       // table's spelling.
       if (v.ViewStyle == "vsIcon") return std::nullopt;
       return TValue::Ident(v.ViewStyle);
     },
     [](TListView& v, const TValue& x) { v.ViewStyle = OneOf(x, kViewStyles); }},
}};

// The pointer leads into the constant table, so it stays valid and is not to be freed; null means
// the name is unknown.
const TProperty* FindProperty(std::string_view name) {
  for (const TProperty& p : kProperties) {
    if (SameName(p.Name, name)) return &p;
  }
  return nullptr;
}

}  // namespace

std::string WriteListViewStream(const TListView& view) {
  TStreamWriter w;
  w.WriteBytes("TPF0");
  w.WriteShortString("TListView");
  w.WriteShortString(view.Name);
  for (const TProperty& p : kProperties) {
    // A getter that returns nothing leaves out the name as well as the value, so the reader never
    // meets an empty entry.
    if (const std::optional<TValue> v = p.Get(view)) w.WriteProperty(p.Name, *v);
  }
  // The reader finds this byte where the next property name would start and takes it as a name of
  // length zero, which ends its loop.
  w.WriteByte(vaNull);  // end of the properties
  w.WriteByte(vaNull);  // no owned components
  return w.Bytes();
}

void ReadListViewStream(std::string_view data, TListView& view) {
  TStreamReader r(data);
  if (r.ReadBytes(4, "signature") != "TPF0") {
    throw EReadError("not a component stream (the signature is not TPF0)");
  }
  // Flags of an inherited or inline component; a child position may follow.
  if (const std::uint8_t prefix = r.PeekByte("class name"); (prefix & 0xF0) == 0xF0) {
    // A first byte of 0xF0 or more is taken as flags and not as the length of the class name. In
    // 0xF2 the bit 0x02 is set, so a child position follows; after 0xF0 the class name comes next.
    r.ReadByte("prefix");
    if (prefix & 0x02) {
      const std::uint8_t tag = r.PeekByte("child position");
      if (tag != vaInt8 && tag != vaInt16 && tag != vaInt32) {
        throw EReadError("child position is not an integer");
      }
      // The tag was only peeked at, so the whole value is still there to be read. The position
      // itself is dropped.
      r.ReadValue();
    }
  }
  // Read only to get past it: the caller has already chosen the view to fill.
  r.ReadShortString("class name");
  view.Name = r.ReadShortString("component name");
  for (std::string name = r.ReadShortString("property name"); !name.empty();
       name = r.ReadShortString("property name")) {
    const TProperty* p = FindProperty(name);
    if (!p) throw EReadError("unknown property \"" + name + "\"");
    try {
      // The value is read inside the try block too, so an error in its encoding also names the
      // property.
      p->Set(view, r.ReadValue());
    } catch (const EReadError& e) {
      throw EReadError("property \"" + name + "\": " + e.what());
    }
  }
  // The second closing byte of the writer: anything else here would begin an owned component.
  if (r.ReadByte("end of the owned components") != vaNull) {
    throw EReadError("the list view owns no components, but the stream lists some");
  }
}
