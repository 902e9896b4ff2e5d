// The window's controls: places, sizes, fonts, colours and texts, created in
// the order the language switch walks them and the painter stacks them.
#include <algorithm>
#include <cctype>

#include "lang/tables.h"
#include "platform/sdl/key_names.h"
#include "toolkit/text.h"
#include "toolkit/text_layout.h"
#include "window/form.h"
#include "window/pictures.h"
#include "window/settings.h"

namespace {

// These stand above the fonts because the fonts below are built from them, and the objects of one
// source file are initialised from top to bottom.
const TColor kFormColor = RGB(127, 128, 128);
const TColor kYellowDigits = RGB(255, 254, 0);
const TColor kGreenText = RGB(0, 254, 0);
const TColor kListColor = RGB(212, 208, 200);
const TColor kAboutText = RGB(238, 236, 215);

// Every font asks for the Russian character set, whatever the start-up language, since the
// language switch changes a control's text and leaves its font alone.
TFont MakeFont(const char* name, int height, TColor color, TFontStyles style) {
  TFont font;
  font.Name = name;
  font.Height = height;
  font.Color = color;
  font.Style = style;
  font.Charset = RUSSIAN_CHARSET;
  return font;
}

// The window's fonts, every one of them: their faces are opened ahead, while
// the display starts.
const TFont kFormFont = MakeFont("Times New Roman", -11, clNavy, fsBold);
const TFont kNoticeFont = MakeFont("Times New Roman", -16, clAqua, fsBold | fsItalic);
const TFont kHeadingFont = MakeFont("Times New Roman", -29, clNavy, fsBold);
const TFont kDigitsFont = MakeFont("Times New Roman", -40, kYellowDigits, fsBold);
const TFont kTableTitleFont = MakeFont("Times New Roman", -21, kGreenText, fsBold);
const TFont kCreditFont = MakeFont("Arial", -11, kGreenText, fsItalic);
const TFont kBonusFont = MakeFont("Times New Roman", -53, kGreenText, fsBold);
const TFont kGameOverFont = MakeFont("Times New Roman", -53, kFormColor, fsBold);
const TFont kHintFont = MakeFont("Arial", -9, clAqua, 0);
const TFont kLanguageFont = MakeFont("Arial", -11, clAqua, fsItalic);
const TFont kResultsFont = MakeFont("Times New Roman", -11, clNavy, fsBold);
const TFont kKeyHelpFont = MakeFont("Times New Roman", -12, clNavy, fsBold);
const TFont kNameFont = MakeFont("Times New Roman", -19, clNavy, fsBold);
const TFont kAboutFont = MakeFont("Times New Roman", -15, kAboutText, fsBold);
const TFont kAboutTextFont = MakeFont("MS Sans Serif", -12, kAboutText, fsBold);
const TFont kLinkFont = MakeFont("Times New Roman", -13, kAboutText, fsBold | fsItalic);
// WindowFaces walks this list and nothing else, so a font added above must be entered here by
// hand, or its face is not among those asked for ahead.
const TFont* const kWindowFonts[] = {
    &kFormFont,  &kNoticeFont,   &kHeadingFont,   &kDigitsFont,   &kTableTitleFont, &kCreditFont,
    &kBonusFont, &kGameOverFont, &kHintFont,      &kLanguageFont, &kResultsFont,    &kKeyHelpFont,
    &kNameFont,  &kAboutFont,    &kAboutTextFont, &kLinkFont};

struct TBounds {
  int Left, Top, Width, Height;
};

// Bits to be joined with |, so each new one must be the next power of two. They name departures
// from the default: 0 gives a visible, opaque, self-sizing label on one line.
enum LabelFlags : unsigned {
  kFixedSize = 1,
  kTransparent = 2,
  kWordWrap = 4,
  kHidden = 8,
  kNoAccelChar = 16,
};

// The calls below fill this with plain brace lists, so the order of the fields is part of their
// meaning.
struct TLabelLook {
  TFont Font;
  TAlignment Alignment;
  unsigned Flags;
};

// Opaque labels take their parent's colour behind the text.
TLabel* AddLabel(TForm1* form, TWinControl* parent, const char* name, TBounds bounds,
                 const std::string& caption, const TLabelLook& look) {
  // The name is more than a tag: ReadString looks up the label's text by it in the caption tables,
  // so renaming a label here cuts it off from its translations.
  auto* label = new TLabel(form, name, parent);
  label->Alignment = look.Alignment;
  label->AutoSize = !(look.Flags & kFixedSize);
  label->Transparent = look.Flags & kTransparent;
  label->WordWrap = look.Flags & kWordWrap;
  label->ShowAccelChar = !(look.Flags & kNoAccelChar);
  // The parent's colour is read once, now. A parent must therefore have its own colour before its
  // labels are added, as the form and GBAbout do in CreateComponents.
  label->SetColor(parent->Color());
  label->SetFont(look.Font);
  // Bounds first: a label sized to its text keeps its right edge when it is
  // right-aligned, so the caption's size is measured from the laid-out place.
  label->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  label->SetCaption(caption);
  label->SetVisible(!(look.Flags & kHidden));
  return label;
}

// The image comes back with nothing drawn in it; the caller fills its Picture.
TImage* AddImage(TForm1* form, TWinControl* parent, const char* name, TBounds bounds) {
  auto* image = new TImage(form, name, parent);
  image->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  return image;
}

// The direction is not worked out from the bounds, so the caller must keep the two in agreement: 3
// wide by 580 high goes with true, 783 wide by 3 high with false.
TImage* AddStrip(TForm1* form, const char* name, TBounds bounds, bool vertical) {
  TImage* strip = AddImage(form, form, name, bounds);
  DrawBorderStrip(strip->Picture, vertical);
  strip->Stretch = true;
  return strip;
}

// The key-help list's rows: the key caption of the layout and the command
// the row tells of.
struct TKeyHelpRow {
  const char* Caption;
  TCommand Command;
};
// A row's position is its key into the text tables: FillKeyHelp and ReadString both put text
// number i into row i, so moving a row means moving its text in each language. Too few rows would
// still compile and leave null captions at the end.
constexpr TKeyHelpRow kKeyHelpRows[kKeyTextCount] = {{"  ENTER", TCommand::Start},
                                                     {"  ESC", TCommand::Boss},
                                                     {"  SPACE", TCommand::Drop},
                                                     {"  NUM 4", TCommand::Left},
                                                     {"  NUM 5", TCommand::TurnClockwise},
                                                     {"  NUM 6", TCommand::Right},
                                                     {"  NUM 8", TCommand::TurnCounterClockwise},
                                                     {"  S", TCommand::Sound},
                                                     {"  P", TCommand::Pause},
                                                     {"  Q", TCommand::Quit},
                                                     {"  F", TCommand::FullScreen},
                                                     {"  A", TCommand::Computer}};

// The key-help list: key captions and, from the start, the English texts.
void FillKeyHelp(TListView& list) {
  for (int i = 0; i < kKeyTextCount; ++i) {
    TListItem item;
    item.Caption = kKeyHelpRows[i].Caption;
    // The function text is sub-item 0, the same slot that ReadString overwrites on a language
    // switch.
    item.SubItems = {EnglishKeyTexts()[std::size_t(i)]};
    item.SubItemImages = {-1};
    list.Items.push_back(item);
  }
}

}  // namespace

// Each caption is worked out afresh from the table, not from what the list shows, so a command set
// back to its default keys gets its layout caption back.
void TForm1::ShowKeysInKeyHelp() {
  for (int i = 0; i < kKeyTextCount && std::size_t(i) < LV2->Items.size(); ++i) {
    const TCommand command = kKeyHelpRows[i].Command;
    const std::vector<int>& keys = Settings.Keys[std::size_t(command)];
    const std::span<const int> defaults = DefaultKeys(command);
    std::string caption = kKeyHelpRows[i].Caption;
    // With both ends given, equal compares lengths as well as contents. Dropping one of two
    // default keys counts as a change, and so does the same pair in another order.
    if (!std::equal(keys.begin(), keys.end(), defaults.begin(), defaults.end())) {
      // Only the first key is named, indented by two spaces like the table's captions. A command
      // left without keys gets a blank caption, while its function text stays.
      caption = keys.empty() ? "" : "  " + KeyName(keys.front());
      // The cast matters: toupper is undefined for a negative char, which a letter outside ASCII
      // can be.
      for (char& c : caption) c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    LV2->Items[std::size_t(i)].Caption = caption;
  }
  // The captions were written straight into the items, so the list is told once, after the last
  // row.
  LV2->Changed();
}

// One request per font, repeats included: kFormFont and kResultsFont are alike and still give two.
std::vector<TFontRequest> WindowFaces() {
  std::vector<TFontRequest> faces;
  for (const TFont* font : kWindowFonts) faces.push_back(FontRequest(*font));
  return faces;
}

// Runs from the constructor before FormCreate, so Game is still null and nothing here may use it.
// FormCreate in turn counts on these controls: it starts with Label11Click and later reads PB's
// height.
void TForm1::CreateComponents() {
  Caption = "Vantrel II";
  // The form sees a key before the focused control does, which is why FormKeyDown has to step
  // aside itself while Edit1 is enabled.
  KeyPreview = true;
  // Colour and font come before any control: AddLabel copies the colour, and GB5 takes the font.
  SetColor(kFormColor);
  SetFont(kFormFont);
  OnKeyDown = [this](TObject* s, std::uint16_t& key, TShiftState shift) {
    FormKeyDown(s, key, shift);
  };
  OnPaint = [this](TObject* s) { FormPaint(s); };

  // The form's own texts are the Russian ones; start-up switches to English.
  auto own = [this](const char* name) { return ReadString(kLangRussian, name, std::string()); };
  // The look shared by the labels placed straight on the form, except LBBonus, which sizes itself
  // and paints its background.
  const unsigned fixedClear = kFixedSize | kTransparent;

  PB = new TPaintBox(this, "PB", this);
  // The height decides the cell size: FormCreate hands it to WellGeometry, whose pitch is (566 -
  // 1) / rows. If there were 25 rows, 22.6 would round to 23: a 22-pixel square and its 1-pixel
  // line.
  PB->SetBounds(290, 19, 225, 566);
  PB->SetColor(clBlack);

  lbS = AddLabel(this, this, "lbS", {21, 562, 244, 25}, own("lbS"),
                 {kNoticeFont, taCenter, fixedClear | kWordWrap | kHidden});
  Label1 = AddLabel(this, this, "Label1", {72, 438, 153, 41}, own("Label1"),
                    {kHeadingFont, taCenter, fixedClear});
  Label2 = AddLabel(this, this, "Label2", {72, 120, 153, 41}, own("Label2"),
                    {kHeadingFont, taCenter, fixedClear});
  // The digits are plain labels, so ChangeLang visits them too. They survive because ReadString
  // returns the present caption for a name it does not find; lbLe and lbLi must stay out of the
  // caption tables.
  lbLe = AddLabel(this, this, "lbLe", {72, 160, 153, 49}, "1", {kDigitsFont, taCenter, fixedClear});
  lbLi = AddLabel(this, this, "lbLi", {48, 478, 201, 65}, "0",
                  {kDigitsFont, taCenter, fixedClear | kWordWrap});
  Label4 = AddLabel(this, this, "Label4", {552, 58, 201, 41}, own("Label4"),
                    {kTableTitleFont, taCenter, fixedClear});
  Label5 = AddLabel(this, this, "Label5", {616, 555, 161, 22}, own("Label5"),
                    {kCreditFont, taRightJustify, fixedClear | kWordWrap});
  Label6 = AddLabel(this, this, "Label6", {18, 14, 97, 18}, "VANTREL II",
                    {kCreditFont, taLeftJustify, fixedClear | kWordWrap});
  Label7 = AddLabel(this, this, "Label7", {616, 570, 161, 17}, own("Label7"),
                    {kCreditFont, taRightJustify, fixedClear | kWordWrap});

  // Image1 and Image2 only hold pictures for Application->SetIcon: the first at start-up and on
  // activation, the second when the window goes inactive.
  Image1 = AddImage(this, this, "Image1", {296, 536, 33, 33});
  DrawProgramIcon(Image1->Picture);
  Image1->Hide();
  Image2 = AddImage(this, this, "Image2", {336, 536, 33, 33});
  DrawReportsIcon(Image2->Picture);
  Image2->Hide();
  // The frame is placed for 800 x 600. The left strip starts at 3 and the right one ends at 794 +
  // 3 = 797, so both keep 3 pixels from the edge; the top and bottom strips do the same in height.
  Image3 = AddStrip(this, "Image3", {794, 10, 3, 580}, true);
  Image4 = AddStrip(this, "Image4", {3, 10, 3, 580}, true);
  Image5 = AddStrip(this, "Image5", {8, 3, 783, 3}, false);
  Image6 = AddStrip(this, "Image6", {8, 594, 783, 3}, false);

  LBBonus = AddLabel(this, this, "LBBonus", {56, 40, 194, 61}, own("LBBonus"),
                     {kBonusFont, taCenter, kHidden});
  // Lies within the well, 316 to 485 against PB's 290 to 515, and shows above it because it is
  // created later.
  Label3 = AddLabel(this, this, "Label3", {316, 112, 169, 145}, "GAME OVER",
                    {kGameOverFont, taCenter, fixedClear | kWordWrap | kNoAccelChar | kHidden});
  Label8 = AddLabel(this, this, "Label8", {551, 513, 202, 22}, own("Label8"),
                    {kHintFont, taCenter, fixedClear | kWordWrap});
  // The caption is also data: Label11Click passes it to ChangeLang as the language to load. The
  // text set here therefore decides which language the first switch, in FormCreate, goes to.
  Label11 = AddLabel(this, this, "Label11", {18, 30, 63, 18}, own("Label11"),
                     {kLanguageFont, taLeftJustify, fixedClear | kWordWrap});
  Label11->OnClick = [this](TObject* s) { Label11Click(s); };
  Label11->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    Label11MouseMove(s, sh, x, y);
  };
  Label11->OnMouseLeave = [this](TObject* s) { Label11MouseLeave(s); };

  // The two flags share one place and just one is visible. Label11Click picks the erase item's
  // language by whether ImageRus is showing, so it must start visible, in step with the Russian
  // texts set here.
  ImageRus = AddImage(this, this, "ImageRus", {97, 13, 33, 17});
  DrawRussianFlag(ImageRus->Picture);
  ImageRus->OnClick = [this](TObject* s) { ImageRusClick(s); };
  ImageEng = AddImage(this, this, "ImageEng", {97, 13, 33, 17});
  DrawEnglishFlag(ImageEng->Picture);
  ImageEng->Hide();
  ImageEng->OnClick = [this](TObject* s) { ImageEngClick(s); };

  // Has the same bounds as LV1 and lies beneath it, to take the right-click meant for the disabled
  // table. Move or resize the two together.
  GB5 = new TGroupBox(this, "GB5", this);
  GB5->SetBounds(552, 88, 201, 424);
  GB5->Caption = "GB5";
  GB5->SetColor(kFormColor);
  GB5->SetFont(Font());
  GB5->TabOrder = 2;
  GB5->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    GB5MouseUp(s, b, sh, x, y);
  };

  LV1 = new TListView(this, "LV1", this);
  LV1->SetBounds(552, 88, 201, 424);
  LV1->SetColor(kListColor);
  LV1->SetFont(kResultsFont);
  // The column widths add up to the list's own width, 25 + 105 + 71 = 201; LV2 does the same with
  // 53 + 156 = 209.
  LV1->Columns = {{"N", 25, taLeftJustify}, {"Name", 105, taLeftJustify}, {"Score", 71, taCenter}};
  LV1->SetEnabled(false);
  LV1->TabOrder = 0;

  LV2 = new TListView(this, "LV2", this);
  LV2->SetBounds(45, 216, 209, 198);
  LV2->SetColor(kListColor);
  LV2->SetFont(kKeyHelpFont);
  LV2->Columns = {{"Button", 53, taLeftJustify}, {"Func", 156, taLeftJustify}};
  LV2->RowSelect = false;
  LV2->HideSelection = true;
  LV2->SetEnabled(false);
  LV2->TabOrder = 1;
  // ReadString changes only rows that exist, so a list left empty here would stay empty after
  // every language switch.
  FillKeyHelp(*LV2);

  Edit1 = new TEdit(this, "Edit1", this);
  Edit1->SetBounds(552, 24, 193, 30);
  Edit1->SetFont(kNameFont);
  // Set before OnChange is attached, so the opening text does not reach Edit1Change.
  Edit1->SetText(own("Edit1"));
  // FormKeyDown drops commands while this box is enabled, so leaving it enabled here would keep
  // Enter from starting a game.
  Edit1->SetEnabled(false);
  Edit1->Hide();
  Edit1->TabOrder = 3;
  Edit1->OnChange = [this](TObject* s) { Edit1Change(s); };
  Edit1->OnKeyPress = [this](TObject* s, char& key) { Edit1KeyPress(s, key); };

  GBAbout = new TGroupBox(this, "GBAbout", this);
  GBAbout->SetBounds(256, 232, 289, 165);
  GBAbout->Caption = "Vantrel II ";
  GBAbout->SetColor(clNavy);
  GBAbout->SetFont(kAboutFont);
  GBAbout->Ctl3D = true;
  // Must start hidden: while the panel is visible, FormKeyDown spends the next key on closing it.
  GBAbout->Hide();
  GBAbout->TabOrder = 4;

  // From here the bounds count from the panel's corner: 18, 30 is 274, 262 on the form.
  Image7 = AddImage(this, GBAbout, "Image7", {18, 30, 33, 33});
  DrawProgramIcon(Image7->Picture);
  LBAbout = AddLabel(this, GBAbout, "LBAbout", {9, 88, 269, 65}, own("LBAbout"),
                     {kAboutTextFont, taCenter, kFixedSize | kNoAccelChar});
  Label10 = AddLabel(this, GBAbout, "Label10", {136, 48, 133, 16}, settings::kAuthorWeb,
                     {kLinkFont, taRightJustify, 0});
  Label10->OnClick = [this](TObject* s) { Label10Click(s); };
  Label10->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    Label10MouseMove(s, sh, x, y);
  };
  Label10->OnMouseLeave = [this](TObject* s) { Label10MouseLeave(s); };
  Label9 = AddLabel(this, GBAbout, "Label9", {171, 32, 99, 16}, settings::kAuthorEmail,
                    {kLinkFont, taRightJustify, 0});
  Label9->OnClick = [this](TObject* s) { Label9Click(s); };
  Label9->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    Label9MouseMove(s, sh, x, y);
  };
  Label9->OnMouseLeave = [this](TObject* s) { Label9MouseLeave(s); };

  ApplicationEvents1 = new TApplicationEvents(this, "ApplicationEvents1");
  ApplicationEvents1->OnMessage = [this](TMsg& msg, bool& handled) {
    ApplicationEvents1Message(msg, handled);
  };

  Timer1 = new TTimer(this, "Timer1");
  Timer1->SetInterval(1000);
  // Runs from the start, before any game. A drop stops it and starts Timer3, which is why Timer3
  // begins disabled.
  Timer1->SetEnabled(true);
  Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };

  PopupMenu1 = new TPopupMenu(this, "PopupMenu1");
  Erase_Results = new TMenuItem(this, "Erase_Results");
  Erase_Results->Caption = Cp1251("Удалить все рекорды...");
  Erase_Results->OnClick = [this](TObject* s) { Erase_ResultsClick(s); };
  // Must be the first item: Label11Click renames Items[0]. ChangeLang does not handle menu items,
  // so the Russian caption stands both here and in language.cpp and has to be changed in both.
  PopupMenu1->Items.push_back(Erase_Results);

  Timer3 = new TTimer(this, "Timer3");
  Timer3->SetEnabled(false);
  Timer3->SetInterval(20);
  Timer3->OnTimer = [this](TObject* s) { Timer3Timer(s); };
}
