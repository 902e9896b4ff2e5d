/*
 * Drives a text box with simulated keys and typed text and checks its text, selection and change
 * events. SetUp gives the focus to a box that already holds a word. The tests then queue input on
 * sim and run the loop with RunFor(0), because the box sees nothing until the queued messages are
 * dispatched. The change handler appends each new text to changes, so the order of events can be
 * compared as a list.
 */
#include <string>
#include <vector>

#include "fixture.h"

namespace {

class EditTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    edit = new TEdit(form.get(), "Edit1", form.get());
    edit->SetBounds(552, 24, 193, 30);
    edit->SetText(Cp1251("Кое-кто"));
    // Installed after the first SetText, so filling in the initial text leaves changes empty.
    edit->OnChange = [this](TObject*) { changes.push_back(edit->Text()); };
    edit->SetFocus();
  }
  // Runs keys (virtual-key codes) and typed text, in order.
  void Keys(std::initializer_list<int> keys) {
    for (int k : keys) sim.PressKey(k);
    Application->RunFor(0);
  }
  void Type(const std::string& utf8) {
    sim.Type(utf8);
    Application->RunFor(0);
  }
  TEdit* edit = nullptr;
  std::vector<std::string> changes;
};

TEST_F(EditTest, FocusSelectsAllSoTypingReplacesIt) {
  EXPECT_EQ(edit->SelStart(), 0);
  // The text is held in CP1251, one byte per character, so the selection is 7 long; in UTF-8 the
  // same word would take 13 bytes.
  EXPECT_EQ(edit->SelLength(), 7);
  Type("Ян");
  EXPECT_EQ(Utf8(edit->Text()), "Ян");
  // The first character replaces the selection in one step: no event with an empty text comes
  // before it.
  EXPECT_EQ(changes, (std::vector<std::string>{Cp1251("Я"), Cp1251("Ян")}));
}

TEST_F(EditTest, CaretKeysAndDeleting) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    std::string typed;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"End then Backspace", {VK_END, VK_BACK}, "", "abc"},
      {"Home then Delete", {VK_HOME, VK_DELETE}, "", "bcd"},
      {"Left collapses the selection at its start", {VK_LEFT}, "x", "xabcd"},
      {"Right collapses it at its end", {VK_RIGHT}, "x", "abcdx"},
      {"arrows move the caret", {VK_END, VK_LEFT, VK_LEFT}, "x", "abxcd"},
      {"Backspace at the start does nothing", {VK_HOME, VK_BACK}, "", "abcd"},
      {"Delete at the end does nothing", {VK_END, VK_DELETE}, "", "abcd"},
      {"Delete removes the selection", {VK_DELETE}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the same text, fully selected, so nothing carries over from the case
    // before.
    edit->SetText("abcd");
    edit->SelectAll();
    std::vector<int> keys = c.keys;
    for (int k : keys) sim.PressKey(k);
    sim.Type(c.typed);
    Application->RunFor(0);
    EXPECT_EQ(edit->Text(), c.expected);
  }
}

TEST_F(EditTest, KeyPressSeesEveryCharacterFirstAndCanCancelIt) {
  std::vector<int> seen;
  // The key comes by reference, so writing 0 drops the character. The cast keeps codes above 127
  // from turning negative where char is signed.
  edit->OnKeyPress = [&](TObject*, char& key) {
    seen.push_back(static_cast<unsigned char>(key));
    if (key == '1') key = 0;
  };
  Type("a1");
  Keys({VK_RETURN});
  EXPECT_EQ(seen, (std::vector<int>{'a', '1', 13}));
  EXPECT_EQ(edit->Text(), "a");  // 13 is not typed into the box
}

TEST_F(EditTest, ChangeHandlerMayRewriteTheText) {
  // As the name box does: a refused first character puts the default back.
  edit->OnChange = [&](TObject*) {
    changes.push_back(edit->Text());
    if (!edit->Text().empty() && edit->Text()[0] == '1') {
      // Raises the event again from inside the handler. The nested call sees "Somebody", which
      // does not begin with '1', so the recursion stops there.
      edit->SetText("Somebody");
      edit->SelectAll();
    }
  };
  Type("1");
  EXPECT_EQ(edit->Text(), "Somebody");
  EXPECT_EQ(edit->SelLength(), 8);
  EXPECT_EQ(changes, (std::vector<std::string>{"1", "Somebody"}));
  edit->SetText("Somebody");
  EXPECT_EQ(changes.size(), 2u);  // no change, no event
}

}  // namespace
