// The window's controls as the player finds them after start-up, each as
// the window's layout gives it, and the texts really drawn on the screen.
#include <optional>
#include <tuple>
#include <typeinfo>

#include "form_fixture.h"

namespace {

// Compares the started form with a table of expected controls, then checks by pixels that labels
// and the last results row reach the screen. The kLayout rows are the expected side, and KindOf,
// SettingsOf and TextOf turn a live control into the same words, so one loop can compare the two.
// InkOf and CountPixels read the screen through Pixel, so a change to a control needs a Settle
// before either one looks. Failures inside the loop carry the control's name from SCOPED_TRACE.
class LayoutTest : public FormFixture {
 protected:
  // Pixels of the label's place on the screen that change when it loses its
  // text: the text as drawn, whatever the smoothing of its edges.
  int InkOf(TLabel& label) {
    // Taken once, before the caption goes. A label sized to its text may shrink when emptied, and
    // both shots must cover the same pixels to be compared index by index.
    const TRect r = label.WindowRect();
    auto shot = [&] {
      std::vector<std::uint32_t> pixels;
      for (int y = r.Top; y < r.Bottom; ++y) {
        for (int x = r.Left; x < r.Right; ++x) pixels.push_back(Pixel(x, y));
      }
      return pixels;
    };
    const std::vector<std::uint32_t> with = shot();
    const std::string caption = label.Caption();
    // The text is emptied and the label left showing, so the two shots differ by the text and not
    // by the presence of the label.
    label.SetCaption("");
    Settle();
    const std::vector<std::uint32_t> without = shot();
    // The caption is put back and drawn again before returning, so a caller that loops over labels
    // measures the next one on an unchanged window.
    label.SetCaption(caption);
    Settle();
    int changed = 0;
    // Both shots walk the same rectangle row by row, so equal indexes mean the same pixel. An
    // empty rectangle gives 0.
    for (std::size_t i = 0; i < with.size(); ++i) changed += with[i] != without[i] ? 1 : 0;
    return changed;
  }

  // Pixels of exactly colour c inside r on the screen.
  int CountPixels(const TRect& r, TColor c) const {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y) {
      // Right and Bottom are exclusive, so two rectangles that share an edge never count a pixel
      // twice. Only an exact match counts: a smoothed edge pixel of a blended colour is left out.
      for (int x = r.Left; x < r.Right; ++x) n += Pixel(x, y) == ToPixel(c) ? 1 : 0;
    }
    return n;
  }
};

// A control of a class outside this list is called "other" by KindOf, which equals no KindName, so
// it fails the comparison.
enum class TKind { Form, PaintBox, Label, Image, GroupBox, ListView, Edit };

struct TFontLook {
  const char* Face;
  // Compared with its sign: 11 would not match -11.
  int Height;
  TFontStyles Style;
  TColor Color;
};

// A caption or text in UTF-8: the whole of it, or how it begins or ends
// (the credits hold names the tables give in words).
struct TText {
  // Tells Matches which end of the text Value is held against.
  enum { Whole, Begins, Ends } Part;
  std::string Value;
};
// These three build the expected text of a row. StartsWith("Game by "), for example, accepts
// whatever name follows the prefix.
TText Eq(std::string v) { return {TText::Whole, std::move(v)}; }
TText StartsWith(std::string v) { return {TText::Begins, std::move(v)}; }
TText EndsWith(std::string v) { return {TText::Ends, std::move(v)}; }

// The comparison is by bytes and minds case, so the text must already be UTF-8 when it comes here.
// An empty Value with Begins or Ends would match every text.
bool Matches(const std::string& text, const TText& expected) {
  switch (expected.Part) {
    case TText::Whole: return text == expected.Value;
    case TText::Begins: return text.starts_with(expected.Value);
    case TText::Ends: return text.ends_with(expected.Value);
  }
  return false;
}

// One control. Bounds are relative to the parent. `settings` lists, in this
// order, what applies of: fixed (a label not sized to its text), transparent,
// wrap, noaccel, hidden, disabled. A label sized to its text keeps only its
// left edge (its right edge when right-aligned) and its top.
struct TLook {
  // Must equal the component's Name exactly, since the test finds the control by it.
  const char* name;
  TKind kind;
  // Null for the form only, whose row skips the parent check.
  const char* parent;
  int left, top, width, height;
  // An empty optional here or below means that the property is not checked, not that it is
  // expected to be missing.
  std::optional<TFontLook> font;
  std::optional<TColor> color;
  std::optional<TAlignment> alignment;
  // Unlike the optionals this is compared for every row, as one string. The words need single
  // spaces and the order in which SettingsOf adds them, and "" claims that none applies.
  const char* settings;
  std::optional<TText> text;  // caption or text
};

// Only `left` is tested for this mark. A row that carries it has its width and height checked and
// its position left alone.
constexpr int kCentred = -1;  // the window's place, which the screen decides
// Colours are compared for equality, so each channel counts: RGB(128, 128, 128) would fail here.
constexpr TColor kFormGrey = RGB(127, 128, 128);
constexpr TColor kYellow = RGB(255, 254, 0);
constexpr TColor kGreen = RGB(0, 254, 0);
constexpr TColor kListGrey = RGB(212, 208, 200);
constexpr TColor kPaper = RGB(238, 236, 215);
constexpr const char* kTimes = "Times New Roman";
constexpr const char* kArial = "Arial";
const TFontLook kWindowFont = {kTimes, -11, fsBold, clNavy};
const TFontLook kHeading = {kTimes, -29, fsBold, clNavy};
const TFontLook kDigits = {kTimes, -40, fsBold, kYellow};
const TFontLook kCredit = {kArial, -11, fsItalic, kGreen};
const TFontLook kLink = {kTimes, -13, fsBold | fsItalic, kPaper};

// The layout, control by control in creation order; texts are the English
// ones the window opens with.
// clang-format off
const TLook kLayout[] = {
    // name      kind                parent     left top  width height font                 colour     alignment       settings, text
    {"Form1",    TKind::Form,        nullptr,   kCentred, kCentred,
                                                          800, 600, kWindowFont,                   kFormGrey, {},             "", Eq("Vantrel II")},
    {"PB",       TKind::PaintBox,    "Form1",   290, 19,  225, 566, {},                            clBlack,   {},             "", {}},
    {"lbS",      TKind::Label,       "Form1",   21,  562, 244, 25,  TFontLook{kTimes, -16, fsBold | fsItalic, clAqua},
                                                                                                   {},        taCenter,       "fixed transparent wrap hidden", Eq("AUTO PLAYING!!!")},
    {"Label1",   TKind::Label,       "Form1",   72,  438, 153, 41,  kHeading,                      {},        taCenter,       "fixed transparent", Eq("SCORE")},
    {"Label2",   TKind::Label,       "Form1",   72,  120, 153, 41,  kHeading,                      {},        taCenter,       "fixed transparent", Eq("LEVEL")},
    {"lbLe",     TKind::Label,       "Form1",   72,  160, 153, 49,  kDigits,                       {},        taCenter,       "fixed transparent", Eq("1")},
    {"lbLi",     TKind::Label,       "Form1",   48,  478, 201, 65,  kDigits,                       {},        taCenter,       "fixed transparent wrap", Eq("0")},
    {"Label4",   TKind::Label,       "Form1",   552, 58,  201, 41,  TFontLook{kTimes, -21, fsBold, kGreen},
                                                                                                   {},        taCenter,       "fixed transparent", Eq("Top 30")},
    {"Label5",   TKind::Label,       "Form1",   616, 555, 161, 22,  kCredit,                       {},        taRightJustify, "fixed transparent wrap", StartsWith("Game by ")},
    {"Label6",   TKind::Label,       "Form1",   18,  14,  97,  18,  kCredit,                       {},        taLeftJustify,  "fixed transparent wrap", Eq("VANTREL II")},
    {"Label7",   TKind::Label,       "Form1",   616, 570, 161, 17,  kCredit,                       {},        taRightJustify, "fixed transparent wrap", StartsWith("Idea by ")},
    {"Image1",   TKind::Image,       "Form1",   296, 536, 33,  33,  {},                            {},        {},             "hidden", {}},
    {"Image2",   TKind::Image,       "Form1",   336, 536, 33,  33,  {},                            {},        {},             "hidden", {}},
    {"Image3",   TKind::Image,       "Form1",   794, 10,  3,   580, {},                            {},        {},             "", {}},
    {"Image4",   TKind::Image,       "Form1",   3,   10,  3,   580, {},                            {},        {},             "", {}},
    {"Image5",   TKind::Image,       "Form1",   8,   3,   783, 3,   {},                            {},        {},             "", {}},
    {"Image6",   TKind::Image,       "Form1",   8,   594, 783, 3,   {},                            {},        {},             "", {}},
    {"LBBonus",  TKind::Label,       "Form1",   56,  40,  194, 61,  TFontLook{kTimes, -53, fsBold, kGreen},
                                                                                                   kFormGrey, taCenter,       "hidden", Eq("BONUS")},
    {"Label3",   TKind::Label,       "Form1",   316, 112, 169, 145, TFontLook{kTimes, -53, fsBold, kFormGrey},
                                                                                                   {},        taCenter,       "fixed transparent wrap noaccel hidden", Eq("GAME OVER")},
    {"Label8",   TKind::Label,       "Form1",   551, 513, 202, 22,  TFontLook{kArial, -9, 0, clAqua},
                                                                                                   {},        taCenter,       "fixed transparent wrap", Eq("Right Mouse Button to Erase Top 30...")},
    {"Label11",  TKind::Label,       "Form1",   18,  30,  63,  18,  TFontLook{kArial, -11, fsItalic, clAqua},
                                                                                                   {},        taLeftJustify,  "fixed transparent wrap", Eq("RUSSIAN")},
    // The window opens in English: the English flag shows.
    {"ImageRus", TKind::Image,       "Form1",   97,  13,  33,  17,  {},                            {},        {},             "hidden", {}},
    {"ImageEng", TKind::Image,       "Form1",   97,  13,  33,  17,  {},                            {},        {},             "", {}},
    {"GB5",      TKind::GroupBox,    "Form1",   552, 88,  201, 424, kWindowFont,                   {},        {},             "", Eq("GB5")},
    {"LV1",      TKind::ListView,    "Form1",   552, 88,  201, 424, kWindowFont,                   kListGrey, {},             "disabled", {}},
    {"LV2",      TKind::ListView,    "Form1",   45,  216, 209, 198, TFontLook{kTimes, -12, fsBold, clNavy},
                                                                                                   kListGrey, {},             "disabled", {}},
    {"Edit1",    TKind::Edit,        "Form1",   552, 24,  193, 30,  TFontLook{kTimes, -19, fsBold, clNavy},
                                                                                                   {},        {},             "hidden disabled", Eq("Somebody")},
    {"GBAbout",  TKind::GroupBox,    "Form1",   256, 232, 289, 165, TFontLook{kTimes, -15, fsBold, kPaper},
                                                                                                   clNavy,    {},             "hidden", Eq("Vantrel II ")},
    {"Image7",   TKind::Image,       "GBAbout", 18,  30,  33,  33,  {},                            {},        {},             "", {}},
    {"LBAbout",  TKind::Label,       "GBAbout", 9,   88,  269, 65,  TFontLook{"MS Sans Serif", -12, fsBold, kPaper},
                                                                                                   clNavy,    taCenter,       "fixed noaccel", EndsWith(", 1991\r\nv. 1.0 b")},
    {"Label10",  TKind::Label,       "GBAbout", 136, 48,  133, 16,  kLink,                         {},        taRightJustify, "", {}},
    {"Label9",   TKind::Label,       "GBAbout", 171, 32,  99,  16,  kLink,                         {},        taRightJustify, "", {}},
};
// clang-format on

const char* KindName(TKind kind) {
  // Without a default case, a compiler that checks switches over enums can point out a new TKind
  // that has no name yet.
  switch (kind) {
    case TKind::Form: return "form";
    case TKind::PaintBox: return "paint box";
    case TKind::Label: return "label";
    case TKind::Image: return "picture";
    case TKind::GroupBox: return "group box";
    case TKind::ListView: return "list view";
    case TKind::Edit: return "edit box";
  }
  return "";
}

const char* KindOf(const TControl& c) {
  // typeid of a reference gives the object's exact class. A class derived from TLabel would come
  // out as "other", where a dynamic_cast would accept it.
  const std::type_info& t = typeid(c);
  if (t == typeid(TForm1)) return KindName(TKind::Form);
  if (t == typeid(TPaintBox)) return KindName(TKind::PaintBox);
  if (t == typeid(TLabel)) return KindName(TKind::Label);
  if (t == typeid(TImage)) return KindName(TKind::Image);
  if (t == typeid(TGroupBox)) return KindName(TKind::GroupBox);
  if (t == typeid(TListView)) return KindName(TKind::ListView);
  if (t == typeid(TEdit)) return KindName(TKind::Edit);
  return "other";
}

std::string SettingsOf(const TControl& c) {
  std::string s;
  // The space goes in only before a second or later word, so the result has none at either end and
  // can be compared directly with the table's string.
  auto add = [&s](bool on, const char* word) {
    if (!on) return;
    if (!s.empty()) s += ' ';
    s += word;
  };
  // For other kinds of control the cast gives null, and only "hidden" and "disabled" can appear.
  if (const auto* label = dynamic_cast<const TLabel*>(&c)) {
    // This word and "noaccel" stand for a property that is off, the other two for one that is on.
    // An empty string for a label therefore means sized to its text, opaque, unwrapped and with
    // accelerators shown.
    add(!label->AutoSize, "fixed");
    add(label->Transparent, "transparent");
    add(label->WordWrap, "wrap");
    add(!label->ShowAccelChar, "noaccel");
  }
  // This is the control's own flag, not whether it can be seen: Image7 has no "hidden" in its row
  // although its parent GBAbout has.
  add(!c.Visible(), "hidden");
  add(!c.Enabled(), "disabled");
  return s;
}

std::optional<std::string> TextOf(const TControl& c) {
  if (const auto* form = dynamic_cast<const TForm*>(&c)) return form->Caption;
  // Label and edit texts go through Utf8 to be comparable with the table's strings; form and group
  // box captions are returned as they stand.
  if (const auto* label = dynamic_cast<const TLabel*>(&c)) return Utf8(label->Caption());
  if (const auto* box = dynamic_cast<const TGroupBox*>(&c)) return box->Caption;
  if (const auto* edit = dynamic_cast<const TEdit*>(&c)) return Utf8(edit->Text());
  // No value means that this kind has no text at all, which is different from an empty text. A row
  // that expects a text from such a control fails.
  return std::nullopt;
}

// A failed EXPECT lets the loop go on to the next control, but a failed ASSERT ends the whole
// test, with the list and tab order checks after the loop.
TEST_F(LayoutTest, EveryControlStandsAsTheLayoutGivesIt) {
  for (const TLook& look : kLayout) {
    SCOPED_TRACE(look.name);
    const TControl* c = &Form();
    // The std::string makes this a comparison of characters and not of pointers.
    if (std::string(look.name) != Form().Name) {
      // Cleared before the search, so a name that is not found stops at the assertion below
      // instead of checking the form in its place.
      c = nullptr;
      for (int i = 0; i < Form().ComponentCount(); ++i) {
        if (Form().Components(i)->Name == look.name) {
          // The cast gives null for a component that is no control. The search runs on after a
          // hit, so of two components with one name the last would be taken.
          c = dynamic_cast<const TControl*>(Form().Components(i));
        }
      }
      // Must be an ASSERT, as must the next: the pointers are followed right after.
      ASSERT_NE(c, nullptr);
      ASSERT_NE(c->Parent(), nullptr);
      EXPECT_EQ(c->Parent()->Name, look.parent);
    }
    EXPECT_STREQ(KindOf(*c), KindName(look.kind));
    const auto* label = dynamic_cast<const TLabel*>(c);
    // The width of such a label comes from measuring its text, so only the edge that stays put is
    // compared. Label9 must end at 171 + 99 = 270, whatever its left edge turns out to be.
    if (label != nullptr && label->AutoSize) {
      // An empty alignment compares unequal to any value, so such a row falls to the left edge
      // check.
      if (look.alignment == taRightJustify) {
        EXPECT_EQ(c->Left() + c->Width(), look.left + look.width) << "right edge";
      } else {
        EXPECT_EQ(c->Left(), look.left);
      }
      EXPECT_EQ(c->Top(), look.top);
    } else if (look.left == kCentred) {
      EXPECT_EQ(c->Width(), look.width);
      EXPECT_EQ(c->Height(), look.height);
    } else {
      EXPECT_EQ(c->Left(), look.left);
      EXPECT_EQ(c->Top(), look.top);
      EXPECT_EQ(c->Width(), look.width);
      EXPECT_EQ(c->Height(), look.height);
    }
    if (look.font) {
      EXPECT_EQ(c->Font().Name, look.font->Face);
      EXPECT_EQ(c->Font().Height, look.font->Height);
      EXPECT_EQ(c->Font().Style, look.font->Style);
      EXPECT_EQ(c->Font().Color, look.font->Color);
    }
    if (look.color) {
      EXPECT_EQ(c->Color(), *look.color);
    }
    if (look.alignment) {
      // Only labels have an alignment here, so a row that gives one for another kind stops before
      // the null pointer is used.
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->Alignment, *look.alignment);
    }
    EXPECT_EQ(SettingsOf(*c), look.settings);
    if (look.text) {
      const std::optional<std::string> text = TextOf(*c);
      ASSERT_TRUE(text.has_value());
      // Matches gives only true or false, so the actual text is added to the message.
      EXPECT_TRUE(Matches(*text, *look.text)) << "text \"" << *text << '"';
    }
  }

  // The lists' columns and the windowed controls' tab order. Reading the
  // results file at start sets the table's widths from its own width, 201:
  // a tenth, the rest, and 35 hundredths.
  auto columns = [](const TListView& list) {
    // Gathering the columns in a vector lets one comparison cover their number, order, captions,
    // widths and alignments.
    std::vector<std::tuple<std::string, int, TAlignment>> out;
    for (const TListColumn& col : list.Columns)
      out.emplace_back(col.Caption, col.Width, col.Alignment);
    return out;
  };
  using TColumns = std::vector<std::tuple<std::string, int, TAlignment>>;
  // From 201, a tenth is 20 and 35 hundredths are 70, both cut to whole pixels; the rest is 201 -
  // 20 - 70 = 111.
  EXPECT_EQ(
      columns(*Form().LV1),
      (TColumns{{"N", 20, taLeftJustify}, {"Name", 111, taLeftJustify}, {"Score", 70, taCenter}}));
  // The two widths add up to the list's own width in the layout, 53 + 156 = 209.
  EXPECT_EQ(columns(*Form().LV2),
            (TColumns{{"Button", 53, taLeftJustify}, {"Func", 156, taLeftJustify}}));
  EXPECT_FALSE(Form().LV1->ShowColumnHeaders);
  EXPECT_FALSE(Form().LV2->ShowColumnHeaders);
  // Tab order differs from creation order: GB5 stands before LV1 in kLayout, yet comes third here.
  EXPECT_EQ(Form().LV1->TabOrder, 0);
  EXPECT_EQ(Form().LV2->TabOrder, 1);
  EXPECT_EQ(Form().GB5->TabOrder, 2);
  EXPECT_EQ(Form().Edit1->TabOrder, 3);
  EXPECT_EQ(Form().GBAbout->TabOrder, 4);
}

TEST_F(LayoutTest, EveryLabelsTextIsDrawn) {
  // The hidden ones shown as the game shows them: the about panel by F1.
  Form().lbS->Show();
  Form().LBBonus->Show();
  Form().Label3->Show();
  Press(VK_F1);
  // With the panel closed its labels would leave no ink, and each would fail below for a reason
  // that is not its own.
  ASSERT_TRUE(Form().GBAbout->Visible());
  // Walks the form's components and not kLayout, so a label without a row in the table is tested
  // too.
  for (int i = 0; i < Form().ComponentCount(); ++i) {
    auto* label = dynamic_cast<TLabel*>(Form().Components(i));
    if (label == nullptr) continue;
    // A floor rather than an exact count, because the ink depends on how the font is drawn. A
    // label that draws nothing gives 0.
    EXPECT_GE(InkOf(*label), 10) << label->Name;
  }
}

TEST_F(LayoutTest, TheResultsTablesThirtiethRowIsDrawn) {
  TListView& table = *Form().LV1;
  // The first 29 rows stay blank, so text in the list can come from the thirtieth alone.
  table.Items.assign(30, TListItem{});
  table.Items.back().Caption = "30";
  table.Items.back().SubItems = {"LAST", "1"};
  // No row is selected, so a highlight cannot mix its colours into the count.
  table.Selected = -1;
  // Items was changed directly, so the list is told of it, and Settle follows before any pixel is
  // read.
  table.Changed();
  Settle();
  const TRect r = table.WindowRect();
  const int middle = r.Top + r.Height() / 2;
  // clNavy is the colour of this list's font. None of it above the middle and some below shows
  // that the text stands in the lower half, where the last row belongs.
  EXPECT_EQ(CountPixels({r.Left, r.Top, r.Right, middle}, clNavy), 0);
  EXPECT_GE(CountPixels({r.Left, middle, r.Right, r.Bottom}, clNavy), 10);
}

}  // namespace
