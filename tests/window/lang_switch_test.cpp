// The language switch as the player meets it: the window opens in English,
// a click on the language label or the flag switches every covered text.
#include <string>
#include <vector>

#include "form_fixture.h"
#include "lang/tables.h"

namespace {

using LangSwitchTest = FormFixture;

// Every text the switch may touch, and the state that tells the language.
struct TTexts {
  std::vector<std::string> Labels;  // captions of every label, creation order
  std::string Edit;
  std::vector<std::string> KeyColumn;
  std::vector<std::string> KeyCaptions;
  bool EnglishFlag = false;
  bool RussianFlag = false;
  std::string MenuItem;
  // Compares member by member, so a field added here takes part in the round-trip check by itself,
  // provided Snapshot fills it.
  bool operator==(const TTexts&) const = default;
};

// Walks the form's components instead of a list of names, so labels outside the caption tables are
// recorded too. The cast also accepts classes derived from TLabel, which the switch itself leaves
// alone.
TTexts Snapshot(TForm1& form) {
  TTexts t;
  for (int i = 0; i < form.ComponentCount(); ++i) {
    if (auto* label = dynamic_cast<TLabel*>(form.Components(i)))
      t.Labels.push_back(label->Caption());
  }
  t.Edit = form.Edit1->Text();
  for (const TListItem& row : form.LV2->Items) {
    t.KeyColumn.push_back(row.SubItems.empty() ? "<none>" : row.SubItems[0]);
    t.KeyCaptions.push_back(row.Caption);
  }
  t.EnglishFlag = form.ImageEng->Visible();
  t.RussianFlag = form.ImageRus->Visible();
  t.MenuItem = form.PopupMenu1->Items[0]->Caption;
  return t;
}

// Returns the first component whose name matches exactly, or null when there is none. If two share
// a name, the one with the lower index wins.
TComponent* Owned(TForm1& form, const std::string& name) {
  for (int i = 0; i < form.ComponentCount(); ++i) {
    if (form.Components(i)->Name == name) return form.Components(i);
  }
  return nullptr;
}

// A null from Owned fails both casts and ends in the marker text, so a table entry without a
// control shows up as a failed comparison and not as a crash.
std::string TextOf(TComponent* c) {
  if (auto* label = dynamic_cast<TLabel*>(c)) return label->Caption();
  if (auto* edit = dynamic_cast<TEdit*>(c)) return edit->Text();
  return "<not a text control>";
}

// Each covered control shows its table's text, and the function column the
// table's key texts.
void ExpectLanguage(TForm1& form, const TCaptionTable& captions, const TKeyTextTable& keys) {
  for (const TCaptionPair& pair : captions) {
    EXPECT_EQ(TextOf(Owned(form, pair.Name)), pair.Text) << pair.Name;
  }
  // The sizes must agree before rows are indexed. A failed ASSERT leaves only this helper; the
  // calling test carries on.
  ASSERT_EQ(form.LV2->Items.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_FALSE(form.LV2->Items[i].SubItems.empty()) << "row " << i + 1;
    EXPECT_EQ(form.LV2->Items[i].SubItems[0], keys[i]) << "row " << i + 1;
  }
}

struct TClickTarget {
  const char* what;
  int x, y;  // window coordinates inside the control
};
// Label11 and the flag pictures (both flags lie at the same place).
const TClickTarget kLanguageLabel{"language label", 18 + 10, 30 + 8};
const TClickTarget kFlag{"flag", 97 + 16, 13 + 8};

TEST_F(LangSwitchTest, OpensInEnglish) {
  ExpectLanguage(Form(), EnglishCaptions(), EnglishKeyTexts());
  // The label names the language a click will bring, not the one on show: RUSSIAN while the texts
  // are English.
  EXPECT_EQ(Form().Label11->Caption(), "RUSSIAN");
  EXPECT_TRUE(Form().ImageEng->Visible());
  EXPECT_FALSE(Form().ImageRus->Visible());
  EXPECT_EQ(Form().PopupMenu1->Items[0]->Caption, "Erase All Records...");
}

// Tries all four orders of label and flag on one form. The second click of each pair returns to
// English, which is the state the next pair starts from.
TEST_F(LangSwitchTest, EachClickSwitchesAndTwoBringBackEveryText) {
  for (const TClickTarget& first : {kLanguageLabel, kFlag}) {
    for (const TClickTarget& second : {kLanguageLabel, kFlag}) {
      SCOPED_TRACE(std::string(first.what) + " then " + second.what);
      const TTexts english = Snapshot(Form());

      Sim().Click(first.x, first.y);
      Settle();
      ExpectLanguage(Form(), RussianCaptions(), RussianKeyTexts());
      EXPECT_EQ(Form().Label11->Caption(), "ENGLISH");
      EXPECT_FALSE(Form().ImageEng->Visible());
      EXPECT_TRUE(Form().ImageRus->Visible());
      // The caption is held as single-byte Cyrillic, so it is converted before being compared with
      // the UTF-8 literal.
      EXPECT_EQ(Utf8(Form().PopupMenu1->Items[0]->Caption), "Удалить все рекорды...");

      Sim().Click(second.x, second.y);
      Settle();
      EXPECT_EQ(Snapshot(Form()), english);
    }
  }
}

TEST_F(LangSwitchTest, TextsOutsideTheTablesNeverChange) {
  const std::string gameOver = Form().Label3->Caption();
  const std::string product = Form().Label6->Caption();
  const std::string mail = Form().Label9->Caption();
  const std::string web = Form().Label10->Caption();
  const std::string about = Form().GBAbout->Caption;
  // Copies, not references: the rows are compared with their state before the switch.
  const std::vector<TListItem> keyRows = Form().LV2->Items;
  const std::vector<TListItem> results = Form().LV1->Items;
  Form().Label11Click(Form().Label11);
  EXPECT_EQ(Form().Label3->Caption(), gameOver);
  EXPECT_EQ(Form().Label6->Caption(), product);
  EXPECT_EQ(Form().Label9->Caption(), mail);
  EXPECT_EQ(Form().Label10->Caption(), web);
  EXPECT_EQ(Form().GBAbout->Caption, about);
  ASSERT_EQ(Form().LV2->Items.size(), keyRows.size());
  for (std::size_t i = 0; i < keyRows.size(); ++i) {
    EXPECT_EQ(Form().LV2->Items[i].Caption, keyRows[i].Caption);
  }
  EXPECT_EQ(Form().LV1->Items.size(), results.size());
}

// The switch writes the table's text whatever the control holds at that moment; neither "stale"
// nor a score survives it.
TEST_F(LangSwitchTest, TextsChangedAtRunTimeAreReplaced) {
  Form().lbS->SetCaption("stale");
  Form().Label1->SetCaption("12345");
  Form().Label11Click(Form().Label11);
  EXPECT_EQ(Utf8(Form().lbS->Caption()), "Играет компьютер!!!");
  EXPECT_EQ(Utf8(Form().Label1->Caption()), "СЧЕТ");
}

TEST_F(LangSwitchTest, SwitchDuringNameEntryReplacesTheTypedName) {
  StartGame();
  Press(VK_RETURN);  // the game ends with a place in the empty table
  ASSERT_TRUE(Form().Edit1->Enabled()) << "name entry is open";
  Sim().Type("Ivan");
  Settle();
  ASSERT_EQ(Form().Edit1->Text(), "Ivan");
  Sim().Click(kLanguageLabel.x, kLanguageLabel.y);
  Settle();
  // Edit1 is covered by the switch like the labels, so the typed name gives way to the language's
  // default name, and switching back brings "Somebody", not "Ivan".
  EXPECT_EQ(Utf8(Form().Edit1->Text()), "Кое-кто");
  Sim().Click(kFlag.x, kFlag.y);
  Settle();
  EXPECT_EQ(Form().Edit1->Text(), "Somebody");
}

TEST_F(LangSwitchTest, ReadStringLooksUpTheExactWordAndName) {
  struct Case {
    const char* lang;
    const char* name;
    std::string expected;
  };
  // A miss in either the word or the name gives back the caller's third argument. Label3 misses
  // although the form has such a label, because its text is in no table.
  const Case cases[] = {
      {"ENGLISH", "Label2", "LEVEL"},   {"RUSSIAN", "Label2", Cp1251("УРОВЕНЬ")},
      {"ENGLISH", "label2", "default"},  // names compare exactly too
      {"ENGLISH", "Label3", "default"}, {"english", "Label2", "default"},
      {"FRENCH", "Label2", "default"},  {"", "Edit1", "default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + "/" + c.name);
    EXPECT_EQ(Form().ReadString(c.lang, c.name, "default"), c.expected);
  }
}

TEST_F(LangSwitchTest, AnotherWordEmptiesTheFunctionColumnOnly) {
  // Asking for "LV2" returns the default but also rewrites the function column as a side effect;
  // for an unknown word each row's text becomes empty.
  EXPECT_EQ(Form().ReadString("GERMAN", "LV2", "kept"), "kept");
  ASSERT_EQ(Form().LV2->Items.size(), std::size_t(kKeyTextCount));
  for (const TListItem& row : Form().LV2->Items) {
    ASSERT_FALSE(row.SubItems.empty());
    EXPECT_EQ(row.SubItems[0], "") << row.Caption;
    EXPECT_FALSE(row.Caption.empty()) << "the key captions stay";
  }
  // A whole switch with an unknown word leaves every label as it was.
  const std::string score = Form().Label1->Caption();
  Form().ChangeLang("GERMAN");
  EXPECT_EQ(Form().Label1->Caption(), score);
}

TEST_F(LangSwitchTest, RussianFunctionColumnIsSingleByteText) {
  Form().Label11Click(Form().Label11);
  // Lengths in bytes, one per letter. In UTF-8 a Cyrillic letter takes two, so a four-letter word
  // such as "СЧЕТ" would count 8 instead of 4.
  const std::size_t lengths[kKeyTextCount] = {22, 17, 12, 10, 22, 11, 23, 18, 14, 10, 23, 23};
  ASSERT_EQ(Form().LV2->Items.size(), std::size_t(kKeyTextCount));
  for (int i = 0; i < kKeyTextCount; ++i) {
    EXPECT_EQ(Form().LV2->Items[std::size_t(i)].SubItems[0].size(), lengths[i]) << "row " << i + 1;
  }
}

// A class derived from a label is not a label to the switch.
class TLinkLabel : public TLabel {
 public:
  using TLabel::TLabel;
};

TEST_F(LangSwitchTest, OnlyExactClassesAreSwitched) {
  // Shares its name with the form's real Label1, so only the class tells them apart: a switch that
  // matched by name alone, or by a cast to TLabel, would overwrite "own text".
  auto* derived = new TLinkLabel(&Form(), "Label1", &Form());  // the form frees it
  derived->SetCaption("own text");
  Form().ChangeLang("RUSSIAN");
  EXPECT_EQ(derived->Caption(), "own text");
  EXPECT_EQ(Utf8(Form().Label1->Caption()), "СЧЕТ");
}

}  // namespace
