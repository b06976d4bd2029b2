// Editing and undo: typing with backspace, coalescing, the mod count, single-level undo,
// compound actions, modifier deletions, putting text with intelligent paste and Unicode.
#include "editsupport.h"

#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txundo.h"
#include "platform/core/memory.h"
#include "shell/textrecordflags.h"
#include "platform/gui/cursors.h"
#include "tests/platformgui/windowsupport.h"
#include "textengine/formats/formatruns.h"
#include "textengine/formats/stylescrap.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include "textsupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives records through typing, deletion, puts, and style, ruler and case changes, then checks
// the text, selection and undo list that result. Most tests follow one pattern: make a record with
// undo features, edit it, compare, then undo and compare with the starting state, often running
// RecordProblems to check the record's inner consistency. How edits are grouped matters
// throughout, because an undo takes back one whole action, which may hold many keystrokes or
// several puts.
class Editing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
};

// The backspace splits the typing into three actions: "abc" typed, "c" deleted, "d" typed. Undo
// therefore gives "ab", then "abc", then the empty text.
TEST_F(Editing, TypingBackspaceAndTypingUndoInThreeSteps) {
  EditRecord rec("", kUndoFeatures);
  rec.type("abc\bd");
  EXPECT_EQ(rec.text(), "abd");
  std::vector<std::string> steps;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(TXUndo(rec), noErr);
    steps.push_back(rec.text());
    EXPECT_EQ(RecordProblems(rec), "");
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"ab", "abc", ""}));
  EXPECT_EQ(TXUndo(rec), kTXErrNothingToUndo);
  // Redo walks forward again; a new edit empties the redo list.
  EXPECT_EQ(TXRedo(rec), noErr);
  EXPECT_EQ(rec.text(), "abc");
  rec.type("x");
  EXPECT_EQ(TXRedo(rec), kTXErrNothingToUndo);
}

// Four keystrokes form one typing action and count as one modification; undo takes the count back
// to 0 and redo returns it to 1.
TEST_F(Editing, ModCountFollowsUndoAndRedo) {
  EditRecord rec("", kUndoFeatures);
  rec.type("word");
  std::vector<UInt32> counts{TXGetModCount(rec)};
  TXUndo(rec);
  counts.push_back(TXGetModCount(rec));
  TXRedo(rec);
  counts.push_back(TXGetModCount(rec));
  EXPECT_EQ(counts, (std::vector<UInt32>{1, 0, 1}));
  EXPECT_EQ(rec.text(), "word");
}

// With featureUndo alone only one action is kept, and a second TXUndo redoes it instead of
// reporting that nothing is left.
TEST_F(Editing, SingleLevelUndoTogglesBetweenUndoAndRedo) {
  EditRecord rec("", 1u << featureUndo);
  rec.type("ab");
  std::vector<std::string> steps;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(TXUndo(rec), noErr);
    steps.push_back(rec.text());
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"", "ab", ""}));
}

TEST_F(Editing, ACompoundDragUndoesInOneStep) {
  EditRecord rec("one two", kUndoFeatures);
  TXSetSelection(0, 3, rec);
  EXPECT_EQ(TXBeginAction(rec), noErr);
  EXPECT_EQ(TXBeginAction(rec), kTXErrActionState);
  EXPECT_EQ(TXPut(0, 3, "", 0, kTXEncodingMultiRun, 0, 0, nullptr, nullptr, rec), noErr);
  // Offsets refer to the text as the first put left it: " two" is four long, so 4 is its end.
  EXPECT_EQ(TXPut(4, 4, "one", 3, kTXEncodingMultiRun, 0, 0, nullptr, nullptr, rec), noErr);
  // A kind of 0 is refused and leaves the action open, so the undo that follows is refused as
  // well.
  EXPECT_EQ(TXEndAction(0, rec), paramErr);
  EXPECT_EQ(TXUndo(rec), kTXErrActionState);  // still open
  EXPECT_EQ(TXEndAction(actionKindDrag, rec), noErr);
  EXPECT_EQ(rec.text(), " twoone");
  EXPECT_EQ(TXUndo(rec), noErr);
  EXPECT_EQ(rec.text(), "one two");
  // Undo also brings back the selection from before the action.
  EXPECT_EQ(rec.selection(), std::make_pair(0, 3));
  Boolean redo = false;
  // The same query now reports the undone action, with redo set because the next step would be a
  // redo.
  EXPECT_EQ(TXGetUndoInfo(&redo, rec), actionKindDrag);
  EXPECT_TRUE(redo);
  EXPECT_EQ(TXRedo(rec), noErr);
  EXPECT_EQ(rec.text(), " twoone");
  EXPECT_EQ(RecordProblems(rec), "");
}

TEST_F(Editing, ModifiedDeletionsWidenByWordAndLine) {
  // Key 8 deletes backwards and key 127 forwards from the caret. With option at 9 in "hello
  // world", the range grows back to 6 and "wor" goes.
  struct Case {
    const char* text;
    SInt32 caret;
    SInt16 key;
    UInt16 modifiers;
    const char* expected;
  };
  const Case cases[] = {
      {"hello world", 9, 8, kTXOptionKey, "hello ld"},               // to the word start
      {"hello world", 6, 127, kTXOptionKey, "hello "},               // to the word end
      {"one\rtwo", 1, 127, kTXCommandKey, "o\rtwo"},                 // the return stays
      {"ab\rcd", 3, 8, kTXCommandKey, "abcd"},                       // at a line start: one character
      {"ab\rcd", 5, 8, kTXCommandKey, "ab\r"},                       // to the line start
      {"hello world", 9, 8, kTXOptionKey | kTXCommandKey, "hello ld"},  // option wins
      {"hello", 3, 8, kTXShiftKey, "helo"},
  };
  for (const Case& c : cases) {
    EditRecord rec(c.text, kUndoFeatures);
    TXSetSelection(c.caret, c.caret, rec);
    TXKey(c.key, c.modifiers, rec);
    EXPECT_EQ(rec.text(), c.expected) << c.text << " at " << c.caret;
    // Undo entries are numbered from 1, so an empty second entry shows that the widened deletion
    // was recorded as a single action.
    EXPECT_EQ(TXGetIndUndoInfo(2, rec), actionKindNone) << "one action";
    EXPECT_EQ(TXUndo(rec), noErr);
    EXPECT_EQ(rec.text(), c.text);
  }
}

TEST_F(Editing, ReadOnlyRecordsTakeOnlyArrows) {
  TestWindow under(Rect{0, 0, 300, 400});  // the mouse is known over our windows only
  EditRecord rec("abc", (1u << featureReadOnly) | kUndoFeatures);
  TXSetSelection(3, 3, rec);
  SInt16 h = 5;
  for (const char* key : {"x", "\b"}) {  // over the text: each key hides the cursor, a move shows it
    // The position changes on each pass, since it takes a real move to show the cursor again.
    MoveMouse(Point{5, h++});
    ASSERT_TRUE(IsCursorShowing());
    rec.type(key);
    EXPECT_FALSE(IsCursorShowing()) << key;
  }
  MoveMouse(Point{250, 350});  // outside the text: the cursor stays
  rec.type("y");
  EXPECT_TRUE(IsCursorShowing());
  EXPECT_EQ(rec.text(), "abc");
  // Key 28 moves the caret left, which read-only records still allow: from 3 to 2.
  TXKey(28, 0, rec);
  EXPECT_EQ(rec.selection(), std::make_pair(2, 2));
  EXPECT_EQ(TXDelete(rec), kTXErrReadOnly);
  EXPECT_EQ(TXInsert("x", 1, nullptr, nullptr, rec), kTXErrReadOnly);
}

TEST_F(Editing, IntelligentPasteAddsASpaceAndShiftsALaterSelection) {
  EditRecord rec("x. y", kUndoFeatures | (1u << featureIntelligentCutPaste));
  TXSetSelection(3, 4, rec);
  // A space is added before "word" because it would touch the "x", but none after it, where a
  // period follows. Five characters go in ahead of the selection, moving it from 3..4 to 8..9.
  EXPECT_EQ(TXPut(1, 1, "word", 4, kTXEncodingMultiRun, putOptionIntelligentPaste, 0, nullptr, nullptr, rec), noErr);
  EXPECT_EQ(rec.text(), "x word. y");
  EXPECT_EQ(rec.selection(), std::make_pair(8, 9));
  // The added space belongs to the same action and disappears with the word.
  EXPECT_EQ(TXUndo(rec), noErr);
  EXPECT_EQ(rec.text(), "x. y");
}

TEST_F(Editing, PutOfUnicodeHonoursByteOrderAndRefusesBadInput) {
  struct Case {
    std::vector<UInt8> bytes;
    UInt32 encoding;
    UInt32 options;
    OSErr result;
    const char* text;
  };
  // A leading mark decides the byte order when putOptionByteOrder is set, and is not inserted.
  // Without the option the bytes are read high byte first. An odd length or an unsupported
  // encoding is refused with the text left empty.
  const Case cases[] = {
      {{0xFF, 0xFE, 0x61, 0x00}, kTXEncodingUnicode, putOptionByteOrder, noErr, "a"},
      {{0xFE, 0xFF, 0x00, 0x61}, kTXEncodingUnicode, putOptionByteOrder, noErr, "a"},
      {{0x00, 0x61, 0x00, 0x62}, kTXEncodingUnicode, 0, noErr, "ab"},
      {{0x00, 0x61, 0x00, 0x62, 0x00}, kTXEncodingUnicode, 0, kTXErrOddUnicode, ""},
      {{0x61}, 0x0200, 0, kTXErrUnsupportedEncoding, ""},
      {{0x61, 0x0D}, kTXEncodingMultiRun, 0, noErr, "a\r"},
  };
  for (const Case& c : cases) {
    EditRecord rec("", kUndoFeatures);
    // Offsets of -1 stand for the current selection, and the length is given in bytes, also for
    // Unicode.
    EXPECT_EQ(TXPut(-1, -1, c.bytes.data(), SInt32(c.bytes.size()), c.encoding, c.options, 0, nullptr, nullptr, rec),
              c.result);
    EXPECT_EQ(rec.text(), c.text);
    EXPECT_EQ(RecordProblems(rec), "");
  }
  EditRecord rec("xy", kUndoFeatures);
  // A range whose start lies after its end is refused.
  EXPECT_EQ(TXPut(2, 1, "a", 1, kTXEncodingMultiRun, 0, 0, nullptr, nullptr, rec), paramErr);
}

TEST_F(Editing, TypingPutJoinsTheOpenTypingAction) {
  EditRecord rec("", kUndoFeatures);
  rec.type("ab");
  // With putOptionTyping the put extends the typing action still open from "ab", so one undo
  // removes all four letters.
  EXPECT_EQ(TXPut(-1, -1, "cd", 2, kTXEncodingMultiRun, putOptionTyping, 0, nullptr, nullptr, rec), noErr);
  EXPECT_EQ(rec.text(), "abcd");
  EXPECT_EQ(TXUndo(rec), noErr);
  EXPECT_EQ(rec.text(), "");
}

TEST_F(Editing, StyleChangesUndoExactlyAndEmptySelectionsOnlySetTheTypingStyle) {
  EditRecord rec("abcd", kUndoFeatures);
  TXSetSelection(1, 3, rec);
  const TXStyleAttributes bold = FaceStyle(1);
  EXPECT_EQ(TXSetStyle(0x2 | 0x40, &bold, rec), noErr);
  TXRunInfo run;
  TXGetRunInfo(1, &run, rec);
  EXPECT_EQ(run.runStyle.tsFace, 1);
  EXPECT_EQ(TXUndo(rec), noErr);
  TXGetRunInfo(1, &run, rec);
  EXPECT_EQ(run.runStyle.tsFace, 0);
  // Undo has to join the split runs again, not merely reset the face.
  EXPECT_EQ(TXCountRuns(rec), 1);
  TXSetSelection(2, 2, rec);
  EXPECT_EQ(TXSetStyle(0x2 | 0x40, &bold, rec), noErr);
  EXPECT_EQ(TXGetIndUndoInfo(1, rec), actionKindNone);  // the undone action went to redo only
  // The style set at the empty selection waits for the next typed character, which lands at offset
  // 2.
  rec.type("x");
  TXGetRunInfo(2, &run, rec);
  EXPECT_EQ(run.runStyle.tsFace, 1);
  EXPECT_EQ(RecordProblems(rec), "");
}

TEST_F(Editing, ChangeCaseAndDeleteUndo) {
  EditRecord rec("Hello World", kUndoFeatures);
  TXSetSelection(0, 5, rec);
  EXPECT_EQ(TXChangeCase(1, rec), noErr);
  EXPECT_EQ(rec.text(), "HELLO World");
  TXSetSelection(6, 11, rec);
  EXPECT_EQ(TXChangeCase(0, rec), noErr);
  EXPECT_EQ(rec.text(), "HELLO world");
  EXPECT_EQ(TXDelete(rec), noErr);
  EXPECT_EQ(rec.text(), "HELLO ");
  // Each case change and the deletion are actions of their own and come back in reverse order.
  for (const char* expected : {"HELLO world", "HELLO World", "Hello World"}) {
    EXPECT_EQ(TXUndo(rec), noErr);
    EXPECT_EQ(rec.text(), expected);
  }
}

TEST_F(Editing, RulerChangesCoverWholeParagraphsAndUndo) {
  EditRecord rec("ab\rcd\ref", kUndoFeatures);
  // A caret inside "cd" is enough: the ruler applies to the whole paragraph from 3 to 6, and its
  // neighbours keep theirs.
  TXSetSelection(4, 4, rec);
  TXRuler centred{};
  centred.alignment = 1;
  EXPECT_EQ(TXSetRuler(kTXRulerAlignment, &centred, rec), noErr);
  TXParaInfo info;
  for (SInt32 offset : {0, 3, 6}) {
    TXGetParaInfo(offset, &info, rec);
    EXPECT_EQ(info.paraRuler.alignment, offset == 3 ? 1 : 0) << offset;
  }
  EXPECT_EQ(TXUndo(rec), noErr);
  TXGetParaInfo(3, &info, rec);
  EXPECT_EQ(info.paraRuler.alignment, 0);
  EXPECT_EQ(RecordProblems(rec), "");
}

TEST_F(Editing, ParagraphFormatsArePutOnlyWhereObjectsAreAllowed) {
  EditRecord source("ab\r");
  TXRuler centred{};
  centred.alignment = 1;
  ASSERT_EQ(_TXSetRulerRange(0, 3, kTXRulerAlignment, &centred, source), noErr);
  Handle wepf = NewHandle(0), weru = NewHandle(0);
  ASSERT_EQ(_TXBuildParaFormatScrap(0, 3, wepf, source), noErr);
  ASSERT_EQ(_TXBuildRulerScrap(0, 3, weru, source), noErr);
  // Types and handles are matched by index, and the count of 2 passed to TXPut covers both arrays.
  const FlavorType types[] = {fourcc("WEpf"), fourcc("WEru")};
  const Handle handles[] = {wepf, weru};
  for (bool allowed : {false, true}) {
    EditRecord rec("", kUndoFeatures);
    // This must be set before the put, which looks at it when deciding whether to apply paragraph
    // formats.
    if (allowed) (*TXHandle(rec))->refCon |= kTXRefConAllowObjects;
    ASSERT_EQ(TXPut(-1, -1, "ab\r", 3, kTXEncodingMultiRun, 0, 2, types, handles, rec), noErr);
    TXParaInfo info;
    TXGetParaInfo(0, &info, rec);
    EXPECT_EQ(info.paraRuler.alignment, allowed ? 1 : 0) << allowed;
    EXPECT_EQ(RecordProblems(rec), "");
  }
  // The handles serve both passes and still belong to the test after the puts.
  DisposeHandle(wepf);
  DisposeHandle(weru);
}

TEST_F(Editing, MultipleUndoDropsTheOldestPastItsLimit) {
  EditRecord rec("", kUndoFeatures);
  // Puts without the typing option are not joined, so each pass adds an action of its own.
  for (SInt32 i = 0; i < kTXUndoActionLimit + 5; ++i)
    TXPut(-1, -1, "a", 1, kTXEncodingMultiRun, 0, 0, nullptr, nullptr, rec);
  EXPECT_NE(TXGetIndUndoInfo(kTXUndoActionLimit, rec), actionKindNone);
  EXPECT_EQ(TXGetIndUndoInfo(kTXUndoActionLimit + 1, rec), actionKindNone);
}

TEST_F(Editing, APutOfTheRecordsOwnTextInsertsItAsItWasBeforeTheEdit) {
  EditRecord rec("0123456789abcdefghij", kUndoFeatures);
  // Points straight into the record's text rather than at a copy.
  const char* own = *TXGetText(rec);
  // The bytes lie in the part that deleting the replaced range shifts.
  ASSERT_EQ(TXPut(0, 5, own + 5, 5, kTXEncodingMultiRun, 0, 0, nullptr, nullptr, rec), noErr);
  EXPECT_EQ(rec.text(), "5678956789abcdefghij");
  ASSERT_EQ(TXUndo(rec), noErr);
  EXPECT_EQ(rec.text(), "0123456789abcdefghij");
}

// Undoing takes actions off the list between pushes: the limits count what is left.
TEST_F(Editing, MultipleUndoLimitsCountTheActionsLeftAfterUndoing) {
  EditRecord counted("", kUndoFeatures);
  const auto type = [&](SInt32 times) {
    for (SInt32 i = 0; i < times; ++i) TXPut(-1, -1, "a", 1, kTXEncodingMultiRun, 0, 0, nullptr, nullptr, counted);
  };
  type(kTXUndoActionLimit);
  // This leaves the limit minus 3, so three more puts fill the list exactly. If undone actions
  // still counted, the oldest entries would be dropped too early.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(TXUndo(counted), noErr);
  type(3);
  EXPECT_NE(TXGetIndUndoInfo(kTXUndoActionLimit, counted), actionKindNone);
  // Two past the limit: two of the oldest go and the count stays at the limit.
  type(2);
  EXPECT_NE(TXGetIndUndoInfo(kTXUndoActionLimit, counted), actionKindNone);
  EXPECT_EQ(TXGetIndUndoInfo(kTXUndoActionLimit + 1, counted), actionKindNone);

  // Each replacement of the whole text saves all of it: two fit the data limit, three do not.
  const std::string whole(kTXUndoDataLimit / 3 + 1, 'x');
  EditRecord sized(whole, kUndoFeatures | (1u << featureInhibitRecal));
  // A failed ASSERT inside a lambda leaves only the lambda, not the test.
  const auto replace = [&] {
    ASSERT_EQ(TXPut(0, TXGetTextLength(sized), whole.data(), SInt32(whole.size()), kTXEncodingMultiRun, 0, 0, nullptr,
                    nullptr, sized),
              noErr);
  };
  replace();
  replace();
  // Only one saved text remains, so the next replacement makes two and nothing is dropped. The one
  // after that would make three, over the data limit, so the oldest goes.
  ASSERT_EQ(TXUndo(sized), noErr);
  replace();
  EXPECT_NE(TXGetIndUndoInfo(2, sized), actionKindNone);
  replace();
  EXPECT_NE(TXGetIndUndoInfo(2, sized), actionKindNone);
  EXPECT_EQ(TXGetIndUndoInfo(3, sized), actionKindNone);
}

}  // namespace
