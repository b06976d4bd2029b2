// Copy, cut and paste of text records through the toolkit's clipboard: the flavors a copy puts,
// the flavors a paste takes, other programs' text, and pasting without indentation.
#include "editsupport.h"
#include "formatsupport.h"
#include "textsupport.h"

#include "platform/core/memory.h"
#include "platform/core/textencoding.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/scrap.h"
#include "shell/globals.h"
#include "shell/textrecordflags.h"
#include "textengine/editing/txclipboard.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txstreaming.h"
#include "textengine/editing/txundo.h"
#include "textengine/objects/objecthandlers.h"
#include "textengine/txattributes.h"
#include "textengine/txrecord.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <string>

namespace {

// The tests share one application clipboard and the pasteformatted global, so each starts with an
// empty clipboard and formatted pastes switched on. A test that needs plain pastes clears the
// global itself, after its formatted part.
class Clipboard : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  void SetUp() override {
    mainglobals.pasteformatted = 1;
    ASSERT_EQ(ClearCurrentScrap(), noErr);
  }
  void TearDown() override { mainglobals.pasteformatted = 0; }

  static QStringList formats() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->formats() : QStringList{};
  }
  // Adds to the current scrap without clearing it, so successive calls build up one clipboard with
  // several flavors. The length comes from the string, which lets the bytes include zeros.
  static void put(FlavorType type, const std::string& bytes) {
    ScrapRef scrap = nullptr;
    ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
    ASSERT_EQ(PutScrapFlavor(scrap, type, 0, Size(bytes.size()), bytes.data()), noErr);
  }
  // Returns the bytes TXStreamRange writes for one flavor. It uses EXPECT because an ASSERT can't
  // be used in a function that returns a value.
  static std::string stream(TXHandle rec, SInt32 start, SInt32 end, FlavorType type) {
    Handle h = NewHandle(0);
    EXPECT_EQ(TXStreamRange(start, end, type, 0, h, rec), noErr);
    std::string bytes = HandleBytes(h);
    DisposeHandle(h);
    return bytes;
  }
};

// "plain bold" with its second word bold.
void makeStyled(EditRecord& rec) {
  // "plain " takes offsets 0-5, so the range 6-10, its end excluded, is exactly "bold".
  const UInt8 yes = 1;
  ASSERT_EQ(TXSetOneAttribute(6, 10, fourcc("bold"), &yes, 1, rec), noErr);
}

// The MIME type under which a flavor shows up in formats(): the four-character code goes unchanged
// at the end of a fixed prefix.
QString kestravox(const char* code) { return QString("application/x-kestravox-") + code; }

TEST_F(Clipboard, ACopyPutsTheFlavorsInOrderAndNeverRichText) {
  EditRecord rec("plain bold", kUndoFeatures);
  makeStyled(rec);
  TXSetSelection(0, 10, rec);
  ASSERT_EQ(TXCopy(rec), noErr);
  // Comparing whole lists checks the order as well as the content, so any additional format, RTF
  // included, fails here. TEXT appears twice, the second time as text/plain for other programs.
  EXPECT_EQ(formats(), (QStringList{kestravox("TEXT"), "text/plain", kestravox("styl"), kestravox("FISH"),
                                    kestravox("WEpf"), kestravox("WEru"), kestravox("WEcf"), kestravox("WEst"),
                                    kestravox("SOUP")}));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "plain bold");

  // With featureMonoStyled set, the copy puts the text alone and none of the style flavors.
  EditRecord mono("mono", kUndoFeatures | (1u << featureMonoStyled));
  TXSetSelection(0, 4, mono);
  ASSERT_EQ(TXCopy(mono), noErr);
  EXPECT_EQ(formats(), (QStringList{kestravox("TEXT"), "text/plain"}));

  // A caret has nothing to copy: the call fails, and the formats of the copy before it must still
  // be there.
  TXSetSelection(2, 2, mono);
  EXPECT_EQ(TXCopy(mono), -10013);
  EXPECT_EQ(formats(), (QStringList{kestravox("TEXT"), "text/plain"}));
}

TEST_F(Clipboard, ASelectedObjectGoesAloneInItsOwnFlavor) {
  EditRecord rec("ab", kUndoFeatures);
  AttachObject(rec, 1, 10, 10);
  // The object takes up one character at offset 1, so 1-2 selects it and no text. No TEXT flavor
  // is expected then, only the picture and its PNG form.
  TXSetSelection(1, 2, rec);
  ASSERT_EQ(TXCopy(rec), noErr);
  EXPECT_EQ(formats(), (QStringList{kestravox("PICT"), "image/png"}));
}

TEST_F(Clipboard, StyledTextComesBackWithItsStylesUnlessPlainIsAsked) {
  EditRecord source("plain bold", kUndoFeatures);
  makeStyled(source);
  TXSetSelection(0, 10, source);
  ASSERT_EQ(TXCopy(source), noErr);

  // Both targets paste the same clipboard; only the pasteformatted global changes between them.
  EditRecord target("", kUndoFeatures);
  ASSERT_EQ(TXPaste(target), noErr);
  EXPECT_EQ(target.text(), "plain bold");
  EXPECT_EQ(FormatDump(target), FormatDump(source));
  EXPECT_EQ(TXGetUndoInfo(nullptr, target), actionKindPaste);

  mainglobals.pasteformatted = 0;
  EditRecord plain("", kUndoFeatures);
  ASSERT_EQ(TXPaste(plain), noErr);
  // Starts at 9, neither on nor off, so the 0 expected below must have been written by the call.
  // Offset 8 lies inside "bold".
  UInt8 bold = 9;
  ASSERT_EQ(TXGetOneAttribute(8, fourcc("bold"), &bold, 1, plain), noErr);
  EXPECT_EQ(bold, 0);
  EXPECT_EQ(RecordProblems(plain), "");
}

// The clipboard gets WEcf but deliberately not WEst, the case in which the paste has to fall back
// on styl for the bold.
TEST_F(Clipboard, CharacterFormatsWithoutTheirStyleListComeFromStyl) {
  EditRecord source("plain bold", kUndoFeatures);
  makeStyled(source);
  const std::string text = stream(source, 0, 10, fourcc("TEXT")), styl = stream(source, 0, 10, fourcc("styl")),
                    charFormat = stream(source, 0, 10, fourcc("WEcf"));
  put(fourcc("TEXT"), text);
  put(fourcc("styl"), styl);
  put(fourcc("WEcf"), charFormat);
  EditRecord target("", kUndoFeatures);
  ASSERT_EQ(TXPaste(target), noErr);
  UInt8 bold = 0;
  ASSERT_EQ(TXGetOneAttribute(8, fourcc("bold"), &bold, 1, target), noErr);
  EXPECT_EQ(bold, 1);
}

TEST_F(Clipboard, PreferringUnicodeLastsOnePaste) {
  put(fourcc("TEXT"), "abc");
  // Big-endian UTF-16 for "xy". The explicit length is needed because the first byte is zero and
  // would end a C string.
  put(fourcc("utxt"), std::string("\0x\0y", 4));
  EditRecord rec("", kUndoFeatures);
  // Set once for two pastes: the first takes "xy" from utxt, the second is back to "abc" from TEXT
  // and lands after it, which gives "xyabc".
  TXSetPreferUTXTFlag(1);
  ASSERT_EQ(TXPaste(rec), noErr);
  ASSERT_EQ(TXPaste(rec), noErr);
  EXPECT_EQ(rec.text(), "xyabc");
}

OSErr acceptObject(Point* size, TXObjectHandle) {
  *size = Point{12, 12};
  return noErr;
}

TEST_F(Clipboard, ARegisteredObjectTypeIsPastedWhereObjectsAreAllowed) {
  put(fourcc("BOXX"), "data");
  // Both records get the same handler and differ only in kTXRefConAllowObjects, so that flag alone
  // decides the outcome.
  EditRecord allowed("", kUndoFeatures), refused("", kUndoFeatures);
  for (EditRecord* rec : {&allowed, &refused})
    ASSERT_EQ(TXInstallObjectHandler(fourcc("BOXX"), kTXObjectNew, TXHandlerValue(acceptObject), *rec), noErr);
  (*static_cast<TXHandle>(allowed))->refCon |= kTXRefConAllowObjects;
  EXPECT_TRUE(TXCanPaste(allowed));
  EXPECT_FALSE(TXCanPaste(refused));
  ASSERT_EQ(TXPaste(allowed), noErr);
  // An object stands in the text as the single character 1.
  EXPECT_EQ(allowed.text(), "\x01");
  EXPECT_EQ(TXPaste(refused), noTypeErr);
  EXPECT_EQ(refused.text(), "");
  EXPECT_EQ(RecordProblems(allowed), "");
}

TEST_F(Clipboard, AnotherProgramsTextPastesAsMacRoman) {
  // The clipboard takes ownership of the mime data in setMimeData, so the test must not delete it.
  auto* data = new QMimeData;
  data->setText(QString::fromUtf8("déjà"));
  QGuiApplication::clipboard()->setMimeData(data);
  EditRecord rec("", kUndoFeatures);
  EXPECT_TRUE(TXCanPaste(rec));
  ASSERT_EQ(TXPaste(rec), noErr);
  // 0x8E is é and 0x88 is à in Mac Roman.
  EXPECT_EQ(rec.text(), "d\x8Ej\x88");
}

// Its Mac Roman flavour has question marks for the Japanese: the Unicode pastes instead, as the
// script's bytes in a family of that script.
TEST_F(Clipboard, AnotherProgramsTextOfAScriptPastesInThatScript) {
  auto* data = new QMimeData;
  data->setText(QString::fromUtf8("\u3042\u3044\u3046"));
  QGuiApplication::clipboard()->setMimeData(data);
  EditRecord rec("ab", kUndoFeatures);
  TXSetSelection(2, 2, rec);
  ASSERT_EQ(TXPaste(rec), noErr);
  // Each of the three kana becomes two Shift-JIS bytes, so the text grows from 2 to 8 bytes.
  EXPECT_EQ(rec.text(), "ab\x82\xA0\x82\xA2\x82\xA4");
  TXRunInfo run{};
  // The run at offset 0 is the old "ab" and must keep its Roman font; the run at 2 is the first
  // pasted character.
  TXGetRunInfo(0, &run, rec);
  EXPECT_EQ(ScriptOfFontFamily(run.runStyle.tsFont), smRoman);
  TXGetRunInfo(2, &run, rec);
  EXPECT_EQ(ScriptOfFontFamily(run.runStyle.tsFont), smJapanese);
  EXPECT_EQ(RecordProblems(rec), "");
}

// A paste without styles takes the same text: the Unicode for Japanese, Mac Roman for text it holds.
TEST_F(Clipboard, PlainTextIsTheUnicodeOnlyForTextOfAScript) {
  const struct {
    const char* utf8;
    UInt32 encoding;
    std::string bytes;
  } cases[] = {{"\u3042", kTXEncodingUnicode, std::string("\x30\x42", 2)},
               {"d\u00e9j\u00e0", kTXEncodingMultiRun, "d\x8Ej\x88"}};
  for (const auto& c : cases) {
    auto* data = new QMimeData;
    data->setText(QString::fromUtf8(c.utf8));
    QGuiApplication::clipboard()->setMimeData(data);
    Handle text = nullptr;
    UInt32 encoding = 0;
    // The handle returned belongs to the caller, which disposes of it in each round.
    ASSERT_EQ(TXGetScrapPlainText(&text, &encoding), noErr) << c.utf8;
    EXPECT_EQ(encoding, c.encoding) << c.utf8;
    EXPECT_EQ(HandleBytes(text), c.bytes) << c.utf8;
    DisposeHandle(text);
  }
  // An empty clipboard is reported as noTypeErr, not as empty text.
  ASSERT_EQ(ClearCurrentScrap(), noErr);
  Handle text = nullptr;
  UInt32 encoding = 0;
  EXPECT_EQ(TXGetScrapPlainText(&text, &encoding), noTypeErr);
}

// Another program's RTF alone on the clipboard pastes with its styles while pastes are
// formatted, and is nothing to paste otherwise.
TEST_F(Clipboard, AnotherProgramsRtfAlonePastesFormatted) {
  auto* data = new QMimeData;
  // Only RTF is offered, with no plain text to fall back on. The escape \'e9 is é in the ANSI code
  // page and must arrive as Mac Roman 0x8E.
  data->setData("text/rtf", "{\\rtf1\\ansi {\\b bold} caf\\'e9}");
  QGuiApplication::clipboard()->setMimeData(data);
  EditRecord rec("", kUndoFeatures);
  EXPECT_TRUE(TXCanPaste(rec));
  ASSERT_EQ(TXPaste(rec), noErr);
  EXPECT_EQ(rec.text(), "bold caf\x8E");
  UInt8 bold = 0;
  ASSERT_EQ(TXGetOneAttribute(1, fourcc("bold"), &bold, 1, rec), noErr);
  EXPECT_EQ(bold, 1);
  mainglobals.pasteformatted = 0;
  EXPECT_FALSE(TXCanPaste(rec));
}

TEST_F(Clipboard, CutRemovesTheSelectionAsOneCutAction) {
  EditRecord rec("cut me", kUndoFeatures);
  // Takes "cut " with its space, so "me" remains, and a single undo must bring all four characters
  // back.
  TXSetSelection(0, 4, rec);
  ASSERT_EQ(TXCut(rec), noErr);
  EXPECT_EQ(rec.text(), "me");
  EXPECT_EQ(TXGetUndoInfo(nullptr, rec), actionKindCut);
  ASSERT_EQ(TXUndo(rec), noErr);
  EXPECT_EQ(rec.text(), "cut me");
  (**static_cast<TXHandle>(rec)).features |= 1u << featureReadOnly;
  // The clipboard still holds the cut text, so it is the read-only feature that makes both pastes
  // fail with -9476.
  EXPECT_EQ(TXPaste(rec), -9476);
  EXPECT_EQ(TXPasteTextMinusIndenting(rec), -9476);
  EXPECT_FALSE(TXCanPaste(rec));
}

TEST_F(Clipboard, IndentationIsDroppedOutsideQuotesOnly) {
  put(fourcc("TEXT"), "    a\r\tb\r");
  EditRecord outside("", kUndoFeatures);
  ASSERT_EQ(TXPasteTextMinusIndenting(outside), noErr);
  EXPECT_EQ(outside.text(), "a\rb\r");
  EXPECT_EQ(TXGetUndoInfo(nullptr, outside), actionKindPaste);
  // The caret at 5 follows an unclosed quote, so the pasted text counts as part of a string.
  EditRecord inside("put \"", kUndoFeatures);
  TXSetSelection(5, 5, inside);
  ASSERT_EQ(TXPasteTextMinusIndenting(inside), noErr);
  // Inside quotes the four leading spaces stay, while the tab turns into one space.
  EXPECT_EQ(inside.text(), "put \"    a\r b\r");
  ASSERT_EQ(ClearCurrentScrap(), noErr);
  EXPECT_EQ(TXPasteTextMinusIndenting(outside), noTypeErr);

  // The quotes are at 1, 3 and 5. One comes before offset 2, so it is inside; two come before 4,
  // so it is outside. An offset past the end counts all three and is inside.
  Handle quotes = BytesHandle("a\"b\"c\"d");
  EXPECT_EQ(inquote(quotes, 2), 1);
  EXPECT_EQ(inquote(quotes, 4), 0);
  EXPECT_EQ(inquote(quotes, 100), 1);
  DisposeHandle(quotes);
}

TEST_F(Clipboard, AScrapHandleGoesOnTheClipboardAsItIs) {
  // A zero byte and a carriage return would show up any string handling or line-end conversion on
  // the way.
  Handle soup = BytesHandle(std::string("\0\x01\r", 3));
  _TXPutScrapHandle(fourcc("SOUP"), soup);
  _TXPutScrapHandle(fourcc("TEXT"), nullptr);  // nothing to put: the clipboard stays as it is
  Handle back = nullptr;
  ASSERT_EQ(_TXGetScrapHandle(fourcc("SOUP"), 0, &back), noErr);
  EXPECT_EQ(std::string(*back, size_t(GetHandleSize(back))), std::string("\0\x01\r", 3));
  EXPECT_FALSE(_TXHasScrapFlavor(fourcc("TEXT")));
  // The handle read back and the one put are separate, and the test disposes of both.
  DisposeHandle(back);
  DisposeHandle(soup);
}

TEST_F(Clipboard, StreamingRangesByFlavor) {
  EditRecord rec("one run", kUndoFeatures);
  // Even an empty range gives one style: a two-byte count of 1 and a single 20-byte element, whose
  // start offset is 0.
  EXPECT_EQ(stream(rec, 3, 3, fourcc("styl")).size(), 22u);
  EXPECT_EQ(stream(rec, 3, 3, fourcc("styl")).substr(0, 6), std::string("\0\x01\0\0\0\0", 6));
  // A start below zero is taken as 0, so -1 to 3 gives "one".
  EXPECT_EQ(stream(rec, -1, 3, fourcc("TEXT")), "one");
  Handle h = NewHandle(0);
  EXPECT_EQ(TXStreamRange(0, 3, fourcc("zzzz"), 0, h, rec), -1852);
  EXPECT_EQ(TXStreamRange(0, 3, fourcc("RTF "), 0, h, rec), noErr);
  EXPECT_EQ(HandleBytes(h).substr(0, 6), "{\\rtf1");
  // A reversed range is an error and isn't swapped, unlike the negative start above, which is
  // corrected.
  EXPECT_EQ(TXStreamRange(3, 1, fourcc("TEXT"), 0, h, rec), paramErr);
  EXPECT_EQ(TXStreamRange(0, 3, fourcc("TEXT"), 0, nullptr, rec), nilHandleErr);
  // The soup handle starts with one byte so that the size 0 expected below proves the call emptied
  // it, the range having no objects. The null in the call leaves the styles out.
  Handle text = NewHandle(0), soup = NewHandle(1);
  EXPECT_EQ(TXCopyRange(0, 7, text, nullptr, soup, rec), noErr);
  EXPECT_EQ(HandleBytes(text), "one run");
  EXPECT_EQ(GetHandleSize(soup), 0);
  for (Handle each : {h, text, soup}) DisposeHandle(each);
}

}  // namespace
