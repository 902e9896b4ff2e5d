/*
 * Checks the path of a key press: first the form's preview handler, then the focused control's key
 * handler, then the character made from the key. The handlers set in SetUp write prefixed entries
 * to one shared log, so the order across form and edit shows as a single list. Keys are queued on
 * sim and reach the handlers when RunFor(0) runs the loop.
 */
#include <string>
#include <vector>

#include "fixture.h"

namespace {

class KeyboardTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // Lets the form's handler see keys that are meant for the edit.
    form->KeyPreview = true;
    form->OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState) {
      log.push_back("form:" + std::to_string(key));
      if (key == swallow) key = 0;
    };
    edit = new TEdit(form.get(), "Edit1", form.get());
    edit->SetBounds(10, 10, 100, 24);
    edit->OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState) {
      log.push_back("edit:" + std::to_string(key));
    };
    edit->OnKeyPress = [this](TObject*, char& key) {
      log.push_back("char:" + std::to_string(static_cast<unsigned char>(key)));
    };
  }
  std::vector<std::string> log;
  // Key code that the form's handler turns into 0. Left at 0 it swallows nothing.
  std::uint16_t swallow = 0;
  TEdit* edit = nullptr;
};

TEST_F(KeyboardTest, FormSeesEveryKeyBeforeTheFocusedControl) {
  edit->SetFocus();
  sim.PressKey(VK_LEFT);
  Application->RunFor(0);
  EXPECT_EQ(log, (std::vector<std::string>{"form:37", "edit:37"}));
}

TEST_F(KeyboardTest, KeyZeroedByThePreviewStopsThere) {
  edit->SetFocus();
  swallow = VK_LEFT;
  sim.PressKey(VK_LEFT);
  Application->RunFor(0);
  EXPECT_EQ(log, std::vector<std::string>{"form:37"});
}

TEST_F(KeyboardTest, AutoRepeatAndSystemKeysReachTheForm) {
  // The edit has no focus here, so only the form logs. The 2 adds two repeats to the first press,
  // which makes three entries of 40.
  sim.PressKey(VK_DOWN, 2);
  sim.PressKey(VK_F10);
  Application->RunFor(0);
  EXPECT_EQ(log, (std::vector<std::string>{"form:40", "form:40", "form:40", "form:121"}));
}

TEST_F(KeyboardTest, EnterAndBackspaceMakeCharactersForTheFocusedControl) {
  edit->SetFocus();
  sim.PressKey(VK_RETURN);
  sim.PressKey(VK_BACK);
  sim.PressKey(VK_ESCAPE);
  Application->RunFor(0);
  // Enter and Backspace yield the characters 13 and 8, while Escape ends the list with no char
  // entry.
  EXPECT_EQ(log, (std::vector<std::string>{"form:13", "edit:13", "char:13", "form:8", "edit:8",
                                           "char:8", "form:27", "edit:27"}));
}

TEST_F(KeyboardTest, CharacterIsQueuedBeforeWhatTheKeyHandlerPosts) {
  edit->SetFocus();
  TApplicationEvents hook(form.get(), "Hook");
  hook.OnMessage = [&](TMsg& msg, bool& handled) {
    if (msg.message == WM_USER) {
      log.push_back("posted");
      handled = true;
    }
  };
  // Replaces the logging handler from SetUp, so the expected list has no form entry. The post
  // happens while the key is still being handled, yet the character comes out ahead of it.
  form->OnKeyDown = [&](TObject*, std::uint16_t&, TShiftState) {
    PostMessage(form->Handle(), WM_USER, 0, 0);
  };
  sim.PressKey(VK_RETURN);
  Application->RunFor(0);
  EXPECT_EQ(log, (std::vector<std::string>{"edit:13", "char:13", "posted"}));
}

TEST_F(KeyboardTest, TypedTextArrivesOnlyWhileAnEditHasTheFocus) {
  // No control has the focus yet, so these characters are lost and do not turn up later, when the
  // edit gets it.
  sim.Type("ab");
  Application->RunFor(0);
  EXPECT_FALSE(sim.TextInputOn());
  EXPECT_TRUE(log.empty());

  edit->SetFocus();
  EXPECT_TRUE(sim.TextInputOn());
  sim.Type("Я");
  Application->RunFor(0);
  // The UTF-8 letter arrives as its single CP1251 byte, 223, and typed text brings no key-down
  // entries with it.
  EXPECT_EQ(log, std::vector<std::string>{"char:223"});

  edit->SetEnabled(false);  // closing the box takes the focus and the text input
  EXPECT_FALSE(sim.TextInputOn());
  EXPECT_EQ(form->ActiveControl(), nullptr);
}

TEST_F(KeyboardTest, KeybdEventKeysQueueBehindPostedMessages) {
  TApplicationEvents hook(form.get(), "Hook");
  hook.OnMessage = [&](TMsg& msg, bool& handled) {
    if (msg.message == WM_USER) {
      log.push_back("posted");
      handled = true;
    }
  };
  // The keys are injected before the message is posted and still come out after it. The release
  // leaves no entry, since only key-down is logged.
  keybd_event(VK_SPACE, 0, 0, 0);
  keybd_event(VK_SPACE, 0, KEYEVENTF_KEYUP, 0);
  PostMessage(form->Handle(), WM_USER, 0, 0);
  Application->RunFor(0);
  EXPECT_EQ(log, (std::vector<std::string>{"posted", "form:32"}));
}

}  // namespace
