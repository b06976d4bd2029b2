// The message box on the offscreen screen (800 x 600): its place, the first line of what is put
// there, the find template's caret, typing after a put, the length limit, weconfigure's options.
#include "shell/messagebox.h"

#include "exchange/clipboard/textclipboard.h"

#include "platform/core/memory.h"
#include "platform/gui/scrap.h"
#include "platform/gui/windows.h"
#include "shell/browseinput.h"
#include "shell/globals.h"
#include "shell/textkeys.h"
#include "shell/windowkinds.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/txinfo.h"
#include "textengine/txrecord.h"
#include "tests/support/guiapplication.h"
#include "values/fred.h"

#include <gtest/gtest.h>

#include <string>

// The open field and the paint modes are put down by a click into the box.
short putdownfield() { return 0; }
short putdownmodes() { return 0; }
void runedit(SInt16, SInt32, WindowRef) {}

namespace {

class MessageBox : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureGuiApplication();
    initmes();
  }
  void SetUp() override {
    if (mainglobals.messagetext == nullptr) mainglobals.messagetext = NewHandle(0);
  }
  static void put(const std::string& text) {
    fred value{};
    ASSERT_EQ(charstonewfred(text.data(), long(text.size()), &value), 0);
    drawmessage(&value, 0);
    disposfred(&value);
  }
  static std::string shown() {
    const Handle text = TXGetText(messagerecord());
    return std::string(*text, size_t(GetHandleSize(text)));
  }
};

TEST_F(MessageBox, CentredAboveTheScreensBottom) {
  WindowRef box = mainglobals.msgwindow;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(GetWindowKind(box), windkindmessagebox);
  Rect r{};
  GetWindowBounds(box, kWindowContentRgn, &r);
  EXPECT_EQ(r.right - r.left, 550);
  EXPECT_EQ(r.left, 125);
  EXPECT_EQ(r.top, 556);
  EXPECT_EQ(r.bottom, 593);
}

TEST_F(MessageBox, ShowsTheFirstLineAndTheFindTemplatesCaret) {
  testing::internal::CaptureStdout();
  put("a\rb");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "a\nb\n");  // no display: every line on the output too
  EXPECT_TRUE(IsWindowVisible(mainglobals.msgwindow));
  EXPECT_EQ(shown(), "a");
  EXPECT_EQ(mainglobals.msginactive, 1);
  testing::internal::CaptureStdout();
  put("Find \"\"");
  testing::internal::GetCapturedStdout();
  SInt32 start = 0, end = 0;
  TXGetSelection(&start, &end, messagerecord());
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 6);
  EXPECT_EQ(mainglobals.msginactive, 0);
  hidemes();
  EXPECT_FALSE(IsWindowVisible(mainglobals.msgwindow));
}

TEST_F(MessageBox, TheFirstKeyAfterAPutReplacesTheText) {
  testing::internal::CaptureStdout();
  put("old text");
  testing::internal::GetCapturedStdout();
  runmess(stepkey, 0x1C);  // an arrow first does nothing
  EXPECT_EQ(shown(), "old text");
  EXPECT_EQ(mainglobals.msginactive, 1);
  runmess(stepkey, 'x');
  EXPECT_EQ(shown(), "x");
  runmess(stepkey, 'y');
  EXPECT_EQ(shown(), "xy");
  EXPECT_EQ(std::string(*mainglobals.messagetext, size_t(GetHandleSize(mainglobals.messagetext))), "xy");
  runmess(stepclick, 0);  // a click takes the focus: typing goes on where it points
  EXPECT_EQ(mainglobals.msginactive, 0);
  hidemes();
}

// Scripts read what the box shows after each edit command, not what it showed at the last key.
TEST_F(MessageBox, EditCommandsChangeTheTextScriptsRead) {
  const auto read = [] {
    return std::string(*mainglobals.messagetext, size_t(GetHandleSize(mainglobals.messagetext)));
  };
  testing::internal::CaptureStdout();
  put("old text");
  testing::internal::GetCapturedStdout();
  ScrapRef scrap = nullptr;
  ASSERT_EQ(ClearCurrentScrap(), noErr);
  ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
  ASSERT_EQ(PutScrapFlavor(scrap, fourcc("TEXT"), 0, 9, "one two 3"), noErr);
  short pasted = 0;
  EXPECT_EQ(textpaste(&pasted, 0), 0);
  EXPECT_EQ(pasted, 1);
  EXPECT_EQ(shown(), "one two 3");
  EXPECT_EQ(read(), "one two 3");
  TXHandle rec = messagerecord();
  TXSetSelection(0, 4, rec);
  EXPECT_EQ(textcut(), 1);
  EXPECT_EQ(read(), "two 3");
  TXSetSelection(3, 5, rec);
  EXPECT_EQ(textclear(), 1);
  EXPECT_EQ(read(), "two");
  hidemes();
}

TEST_F(MessageBox, AFullBoxRefusesKeysAndPastesButStillDeletes) {
  TXHandle rec = messagerecord();
  const std::string full(kMostPlainText, 'a');
  TXSetSelection(0, TXGetTextLength(rec), rec);
  TXInsert(full.data(), SInt32(full.size()), nullptr, nullptr, rec);
  mainglobals.msginactive = 0;
  runmess(stepkey, 'z');
  EXPECT_EQ(TXGetTextLength(rec), kMostPlainText);
  runmess(stepkey, 0x1C);  // the caret still moves
  runmess(stepkey, 8);
  EXPECT_EQ(TXGetTextLength(rec), kMostPlainText - 1);

  ScrapRef scrap = nullptr;
  ASSERT_EQ(ClearCurrentScrap(), noErr);
  ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
  ASSERT_EQ(PutScrapFlavor(scrap, fourcc("TEXT"), 0, 3, "xyz"), noErr);
  EXPECT_FALSE(tepaste(rec));
  EXPECT_EQ(TXGetTextLength(rec), kMostPlainText - 1);
  TXSetSelection(0, 2, rec);  // what the paste replaces makes the room
  EXPECT_TRUE(tepaste(rec));
  EXPECT_EQ(TXGetTextLength(rec), kMostPlainText);
  hidemes();
}

TEST_F(MessageBox, WeconfigureKeepsItsOptionsInTheRefCon) {
  TXHandle rec = nullptr;
  const LongRect area{0, 0, 100, 100};
  ASSERT_EQ(TXNew(&area, &area, 0, &rec), noErr);
  weconfigure(1, 1, 0x10000, 1, 0, rec);  // objects read from the low 16 bits only
  EXPECT_EQ((*rec)->refCon & 0x70000, 0x30000u);
  SInt32 type = 0;
  EXPECT_EQ(TXGetProperty(0x4A4F5652, 0x66747970, sizeof type, nullptr, &type, rec), noErr);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(TXFeatureFlag(featureReadOnly, -1, rec), 1);
  weconfigure(0, 0, 1, 0, 1, rec);
  EXPECT_EQ((*rec)->refCon & 0x70000, 0x40000u);
  EXPECT_EQ(TXFeatureFlag(featureReadOnly, -1, rec), 1);  // never turned off here
  EXPECT_EQ(TXFeatureFlag(featureMonoStyled, -1, rec), 1);
  weconfigure(1, 0, 0, 0, 0, nullptr);  // nothing for no record
  TXDispose(rec);
}

}  // namespace
