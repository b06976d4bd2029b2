// Inline input: the 'tsvc' handlers over a record with a document, and the input-method events a
// window's widget turns into them (offscreen, as an input context would send them).
#include "editsupport.h"

#include "platform/core/bigendian.h"
#include "platform/core/gestalt.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/inputmethod.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windowrecord.h"
#include "tests/platformgui/windowsupport.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txinline.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txundo.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txarrays.h"
#include "textengine/txfonts.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"

#include <QCoreApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QRect>
#include <QTextCharFormat>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr Rect kContent{40, 40, 140, 240};  // the window's content, global

struct Range {
  SInt32 start, end;
  SInt16 kind;
};

std::string tray(const std::vector<Range>& ranges, int count = -1) {
  std::string packed;
  appendbe16(&packed, UInt32(count < 0 ? int(ranges.size()) : count));
  for (const Range& r : ranges) {
    appendbe32(&packed, UInt32(r.start));
    appendbe32(&packed, UInt32(r.end));
    appendbe16(&packed, UInt32(UInt16(r.kind)));
  }
  return packed;
}

// A 'tsvc' event naming a reference, with its parameters put by the caller.
class TextServiceEvent {
 public:
  TextServiceEvent(AEEventID id, SInt64 reference, AEEventClass eventClass = kTextServiceClass) {
    AECreateAppleEvent(eventClass, id, nullptr, 0, 0, &event_);
    AEPutParamPtr(&event_, keyAETSMDocumentRefcon, typeSInt64, &reference, sizeof reference);
    AECreateAppleEvent(fourcc("aevt"), fourcc("ansr"), nullptr, 0, 0, &reply_);
  }
  ~TextServiceEvent() {
    AEDisposeDesc(&event_);
    AEDisposeDesc(&reply_);
  }
  template <typename T>
  TextServiceEvent& put(AEKeyword key, DescType type, const T& value) {
    AEPutParamPtr(&event_, key, type, &value, sizeof value);
    return *this;
  }
  TextServiceEvent& putBytes(AEKeyword key, DescType type, const std::string& bytes) {
    AEPutParamPtr(&event_, key, type, bytes.data(), Size(bytes.size()));
    return *this;
  }
  OSErr handle() { return TXHandleTSMEvent(&event_, &reply_); }
  template <typename T>
  T answer(AEKeyword key, DescType type) const {
    T value{};
    AEGetParamPtr(&reply_, key, type, nullptr, &value, sizeof value, nullptr);
    return value;
  }
  std::string answerBytes(AEKeyword key) const {
    char bytes[64];
    Size actual = 0;
    if (AEGetParamPtr(&reply_, key, typeChar, nullptr, bytes, sizeof bytes, &actual) != noErr) return "(none)";
    return std::string(bytes, size_t(std::min<Size>(actual, sizeof bytes)));
  }

 private:
  AppleEvent event_{typeNull, nullptr};
  AppleEvent reply_{typeNull, nullptr};
};

// A record over the content of a shown window, with an active document and the handlers in.
class InlineRecord {
 public:
  explicit InlineRecord(const char* text = "", UInt32 features = kUndoFeatures) : window_(kContent) {
    DrainEvents();
    rec_ = NewRecordOverWindow(window_, kContent, text, features);
    EXPECT_EQ(_TXRegisterWithTSM(rec_), noErr);
    TXActivate(rec_);
    TXInstallTSMHandlers();
  }
  // The handlers go with the record, as a closing document takes them out (a test may have already).
  ~InlineRecord() {
    TXRemoveTSMHandlers();
    TXDispose(rec_);
  }
  InlineRecord(const InlineRecord&) = delete;
  InlineRecord& operator=(const InlineRecord&) = delete;

  operator TXHandle() const { return rec_; }
  SInt64 reference() const { return SInt64(reinterpret_cast<std::intptr_t>(rec_)); }
  QWidget* widget() const { return window_.ref()->widget; }
  std::string text() const { return std::string(TXTextPtr(rec_), size_t((*rec_)->textLength)); }
  std::pair<SInt32, SInt32> area() const { return {(*rec_)->tsmAreaStart, (*rec_)->tsmAreaEnd}; }
  std::pair<SInt32, SInt32> selection() const { return {(*rec_)->selStart, (*rec_)->selEnd}; }
  SInt16 hiliteAt(SInt32 offset) const {
    TXRunInfo run{};
    _TXGetExtRunInfo(offset, &run, rec_);
    return run.runStyle.tsInputHilite;
  }
  // Pixels of the window that are not white, once what was drawn shows.
  int inkedPixels() const {
    FlushDirtyWindows();
    const QImage shown = window_.grabbed();
    int inked = 0;
    for (int v = 0; v < shown.height(); ++v)
      for (int h = 0; h < shown.width(); ++h) inked += (PixelAt(shown, h, v) != 0xFFFFFF);
    return inked;
  }
  OSErr update(const std::string& bytes, SInt32 fixed, const std::string* ranges = nullptr) {
    TextServiceEvent e(kUpdateActiveInputArea, reference());
    e.putBytes(keyAETheData, typeChar, bytes).put(keyAEFixLength, typeSInt32, fixed);
    if (ranges) e.putBytes(keyAEHiliteRange, typeTextRangeArray, *ranges);
    return e.handle();
  }
  void send(const QString& commit, const QString& preedit, QList<QInputMethodEvent::Attribute> attributes = {}) {
    QInputMethodEvent event(preedit, attributes);
    event.setCommitString(commit);
    QCoreApplication::sendEvent(widget(), &event);
  }

 private:
  TestWindow window_;
  TXHandle rec_ = nullptr;
};

class InlineInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureWindowApplication(); }
};

QList<QInputMethodEvent::Attribute> underlinedWithCaret(int length, int caret) {
  QTextCharFormat underlined;
  underlined.setUnderlineStyle(QTextCharFormat::SingleUnderline);
  return {{QInputMethodEvent::TextFormat, 0, length, underlined}, {QInputMethodEvent::Cursor, caret, 1, QVariant()}};
}

}  // namespace

TEST_F(InlineInput, RemovingHandlersNeverInstalledAnswers1717) { EXPECT_EQ(TXRemoveTSMHandlers(), -1717); }

TEST_F(InlineInput, TheOffscreenPlatformHasNoInputMethods) {
  SInt32 version = 0;
  EXPECT_EQ(GetTextServicesVersion(&version), gestaltUndefSelectorErr);
}

TEST_F(InlineInput, AWholeConfirmedUpdateInsertsAtOnceAndUndoesInOneStep) {
  InlineRecord r("ab");
  TXSetSelection(1, 1, r);
  EXPECT_EQ(r.update("xyz", -1), noErr);
  EXPECT_EQ(r.text(), "axyzb");
  EXPECT_EQ(r.area(), std::make_pair(-1, -1));
  EXPECT_EQ(r.selection(), std::make_pair(4, 4));
  EXPECT_EQ(TXUndo(r), noErr);
  EXPECT_EQ(r.text(), "ab");
}

TEST_F(InlineInput, ASessionComposesThenConfirmsAndUndoRestoresWhatItReplaced) {
  InlineRecord r("one two");
  TXSetSelection(4, 7, r);  // "two" is replaced by what is composed
  EXPECT_EQ(r.update("abc", 0), noErr);
  EXPECT_EQ(r.text(), "one abc");
  EXPECT_EQ(r.area(), std::make_pair(4, 7));
  EXPECT_EQ(r.selection(), std::make_pair(4, 4)) << "without ranges the caret stands at the composed text's start";
  const std::string ranges = tray({{0, 2, kTSMConvertedText}, {2, 3, kTSMSelectedConvertedText}, {3, 3, -1}});
  EXPECT_EQ(r.update("ABC", 0, &ranges), noErr);
  EXPECT_EQ(r.hiliteAt(4), kTSMConvertedText);
  EXPECT_EQ(r.hiliteAt(6), kTSMSelectedConvertedText);
  EXPECT_EQ(r.selection(), std::make_pair(7, 7)) << "a range of kind -1 is the caret";
  EXPECT_EQ(r.update("ABCD", 4), noErr);
  EXPECT_EQ(r.text(), "one ABCD");
  EXPECT_EQ(r.area(), std::make_pair(-1, -1));
  EXPECT_EQ(r.hiliteAt(5), 0);
  EXPECT_EQ(TXUndo(r), noErr);
  EXPECT_EQ(r.text(), "one two");
}

TEST_F(InlineInput, TextConfirmedPartWayStaysAndOneUndoTakesTheWholeSession) {
  InlineRecord r("x");
  TXSetSelection(1, 1, r);
  EXPECT_EQ(r.update("abc", 1), noErr);  // "a" confirmed, "bc" still composed
  EXPECT_EQ(r.area(), std::make_pair(2, 4));
  EXPECT_EQ(r.update("BC", 2), noErr);
  EXPECT_EQ(r.text(), "xaBC");
  EXPECT_EQ(TXUndo(r), noErr);
  EXPECT_EQ(r.text(), "x");
}

TEST_F(InlineInput, PositionsAndOffsetsOfTheComposedText) {
  InlineRecord r("hello ");
  TXSetSelection(6, 6, r);
  {
    TextServiceEvent e(kOffset2Pos, r.reference());
    e.put(keyAEOffset, typeSInt32, SInt32(0));
    EXPECT_EQ(e.handle(), errOffsetInvalid) << "no session";
  }
  ASSERT_EQ(r.update("world", 0), noErr);
  LongPoint inside{};
  SInt16 height = 0;
  TXGetPoint(8, 1, &inside, &height, r);
  {
    TextServiceEvent e(kPos2Offset, r.reference());
    e.put(keyAECurrentPoint, typeQDPoint, Point{SInt16(kContent.top + inside.v + height / 2), SInt16(kContent.left + inside.h + 1)});
    EXPECT_EQ(e.handle(), noErr);
    EXPECT_EQ(e.answer<SInt16>(keyAERegionClass, typeSInt16), kTSMInsideOfActiveInputArea);
    EXPECT_EQ(e.answer<SInt32>(keyAEOffset, typeSInt32), 2);
  }
  {
    TextServiceEvent e(kPos2Offset, r.reference());
    e.put(keyAECurrentPoint, typeQDPoint, Point{SInt16(kContent.top + height / 2), SInt16(kContent.left + 2)});
    EXPECT_EQ(e.handle(), noErr);
    EXPECT_EQ(e.answer<SInt16>(keyAERegionClass, typeSInt16), kTSMInsideOfBody);
  }
  {
    TextServiceEvent e(kOffset2Pos, r.reference());
    e.put(keyAEOffset, typeSInt32, SInt32(2));
    EXPECT_EQ(e.handle(), noErr);
    const Point where = e.answer<Point>(keyAEPoint, typeQDPoint);
    EXPECT_EQ(where.h, kContent.left + inside.h);
    EXPECT_EQ(where.v, kContent.top + inside.v + height);
    EXPECT_EQ(e.answer<SInt16>(keyAETextLineHeight, typeSInt16), (*TXHandle(r))->nullStyle.runHeight);
  }
  {
    TextServiceEvent e(kOffset2Pos, r.reference());
    e.put(keyAEOffset, typeSInt32, SInt32(9));
    EXPECT_EQ(e.handle(), errOffsetInvalid) << "past the composed text";
  }
  TXScroll(0, -60, r);  // the composed line goes above the view
  {
    TextServiceEvent e(kOffset2Pos, r.reference());
    e.put(keyAEOffset, typeSInt32, SInt32(0));
    EXPECT_EQ(e.handle(), errOffsetIsOutsideOfView);
  }
  TXSetSelection(0, 5, r);
  TextServiceEvent selected(kGetSelectedText, r.reference());
  EXPECT_EQ(selected.handle(), noErr);
  EXPECT_EQ(selected.answerBytes(keyAETheData), "hello");
}

TEST_F(InlineInput, EventsThatAreNotForARecordOrAreDamagedAreRefused) {
  InlineRecord r("text");
  EXPECT_EQ(TextServiceEvent(kUpdateActiveInputArea, r.reference(), fourcc("misc")).handle(), errAEEventNotHandled);
  EXPECT_EQ(TextServiceEvent(fourcc("zzzz"), r.reference()).handle(), noErr) << "an unknown event is none of ours";
  Handle other = NewHandleClear(sizeof(TXRec));
  TXHandle unregistered = nullptr;
  const LongRect box{0, 0, 50, 50};
  TXNew(&box, &box, 0, &unregistered);
  const struct {
    const char* name;
    SInt64 reference;
  } strangers[] = {
      {"a number", 0x12345678},
      {"a handle of the record's size that is no record", SInt64(reinterpret_cast<std::intptr_t>(other))},
      {"a record without a document", SInt64(reinterpret_cast<std::intptr_t>(unregistered))},
  };
  for (const auto& s : strangers) {
    TextServiceEvent e(kGetSelectedText, s.reference);
    EXPECT_EQ(e.handle(), errAEEventNotHandled) << s.name;
  }
  TXDispose(unregistered);
  DisposeHandle(other);

  TXSetSelection(4, 4, r);
  const std::string shortCount = tray({{0, 1, 2}, {1, 2, 2}}, 3);
  EXPECT_EQ(r.update("ab", 0, &shortCount), -1702) << "the count must match the array's size";
  const std::string wide = tray({{-5, 99, kTSMRawText}});
  EXPECT_EQ(r.update("cd", 0, &wide), noErr);
  EXPECT_EQ(r.hiliteAt(3), 0) << "ranges stay inside the composed text";
  EXPECT_EQ(r.hiliteAt(4), kTSMRawText);
  EXPECT_EQ(r.hiliteAt(5), kTSMRawText);
  EXPECT_EQ(r.update("cd", 3), paramErr) << "more confirmed than given";
  TXFeatureFlag(featureReadOnly, 1, r);
  EXPECT_EQ(r.update("x", -1), kTXErrReadOnly);
}

TEST_F(InlineInput, DeactivatingMidCompositionConfirmsFirst) {
  InlineRecord r("");
  ASSERT_EQ(r.update("abc", 0), noErr);
  TXDeactivate(r);
  EXPECT_EQ(r.text(), "abc");
  EXPECT_EQ(r.area(), std::make_pair(-1, -1));
  EXPECT_EQ(r.hiliteAt(1), 0);
}

TEST_F(InlineInput, EditingMidCompositionConfirmsItBeforeTheEdit) {
  InlineRecord r("");
  ASSERT_EQ(r.update("abc", 0), noErr);
  TXKey('z', 0, r);  // a key that went past the input method
  EXPECT_EQ(r.text(), "zabc") << "the caret stood at the composed text's start";
  EXPECT_EQ(r.area(), std::make_pair(-1, -1));
  ASSERT_EQ(r.update("de", 0), noErr);
  TXSetSelection(0, 0, r);
  EXPECT_EQ(TXInsert("y", 1, nullptr, nullptr, r), noErr);
  EXPECT_EQ(r.text(), "yzdeabc");
  EXPECT_EQ(r.area(), std::make_pair(-1, -1));
}

TEST_F(InlineInput, TheWidgetComposesIntoTheActiveRecord) {
  InlineRecord r("ab");
  TXSetSelection(1, 1, r);
  EXPECT_TRUE(r.widget()->testAttribute(Qt::WA_InputMethodEnabled));
  EXPECT_TRUE(r.widget()->inputMethodQuery(Qt::ImEnabled).toBool());
  r.send("", "xy", underlinedWithCaret(2, 2));
  EXPECT_EQ(r.text(), "axyb");
  EXPECT_EQ(r.hiliteAt(1), kTSMRawText);
  EXPECT_EQ(r.area(), std::make_pair(1, 3));
  LongPoint caret{};
  SInt16 height = 0;
  TXGetPoint(3, 1, &caret, &height, r);
  const QRect shown = r.widget()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  EXPECT_EQ(shown.left(), caret.h);
  EXPECT_EQ(shown.bottom() + 1, caret.v + height);
  r.send("", "");  // the input method took its composition back
  EXPECT_EQ(r.text(), "ab");
  EXPECT_EQ(r.area(), std::make_pair(-1, -1));
  r.send("\u00e9", "");
  EXPECT_EQ(r.text(), "a\x8E" "b") << "Mac Roman holds it";
  EXPECT_EQ(TXUndo(r), noErr);
  EXPECT_EQ(r.text(), "ab");
  TXSetSelection(0, 2, r);
  EXPECT_EQ(r.widget()->inputMethodQuery(Qt::ImCurrentSelection).toString(), "ab");
}

TEST_F(InlineInput, TextNoScriptHoldsIsRefused) {
  InlineRecord r("ab");
  TXSetSelection(2, 2, r);
  r.send("", "x", underlinedWithCaret(1, 1));
  r.send("\U0001F600", "");  // confirmed, but no script holds it
  EXPECT_EQ(r.text(), "ab") << "never a question mark";
  EXPECT_EQ(r.area(), std::make_pair(-1, -1));
}

TEST_F(InlineInput, ClosingTheDocumentsHandlersSendsTheCompositionAsKeys) {
  InlineRecord r("ab");
  EXPECT_EQ(TXRemoveTSMHandlers(), noErr);
  DrainEvents();
  r.send("\u00e9", "");
  EventRecord key{};
  ASSERT_TRUE(GetNextEvent(keyDownMask, &key));
  EXPECT_EQ(key.message & charCodeMask, 0x8Eu);
  EXPECT_EQ(r.text(), "ab");
}

TEST_F(InlineInput, JapaneseComposesInlineAndConfirmsInOneUndoStep) {
  InlineRecord r("ab");
  TXSetSelection(1, 2, r);  // "b" is replaced
  r.send("", "\u3042\u3044\u3046", underlinedWithCaret(3, 3));
  EXPECT_EQ(r.text(), "a\x82\xA0\x82\xA2\x82\xA4");
  EXPECT_EQ(r.hiliteAt(1), kTSMRawText);
  EXPECT_EQ(r.area(), std::make_pair(1, 7));
  EXPECT_EQ(_TXFontFamilyToScript((*TXHandle(r))->nullStyle.tsFont), 1) << "the typing style writes Japanese";
  EXPECT_GT(r.inkedPixels(), 40) << "the composition shows";
  LongPoint caret{};
  SInt16 height = 0;
  TXGetPoint(7, 1, &caret, &height, r);
  const QRect shown = r.widget()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  EXPECT_EQ(shown.left(), caret.h);
  EXPECT_EQ(shown.bottom() + 1, caret.v + height);
  r.send("\u611B", "");
  EXPECT_EQ(r.text(), "a\x88\xA4");
  EXPECT_EQ(r.area(), std::make_pair(-1, -1));
  EXPECT_EQ(r.hiliteAt(1), 0);
  EXPECT_EQ(TXUndo(r), noErr);
  EXPECT_EQ(r.text(), "ab");
}

TEST_F(InlineInput, KoreanTakesItsOwnScript) {
  InlineRecord r("");
  r.send("\uD55C ", "");
  EXPECT_EQ(r.text(), "\xC7\xD1 ");
}
