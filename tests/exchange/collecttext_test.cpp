// Dropped items collected as text into a record: the engine's own flavors, text files decoded
// with CR line ends, raw bytes with control, counted ".txtn" text, binary property lists as XML.
#include "exchange/drop/collecttext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/files/catalog.h"
#include "platform/core/files/fsobjects.h"
#include "platform/core/pstring.h"
#include "platform/gui/events.h"
#include "tests/exchange/clipboardsession.h"
#include "tests/support/dragdriver.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/tempdir.h"
#include "tests/textengine/textsupport.h"

namespace {

using namespace std::string_literals;

// The receive handler is a plain function, so the record it fills and the error it met pass
// through these two variables.
TestRecord* collecting = nullptr;
OSErr collected = 1;

// Items are numbered from 1 and the loop stops at the first failure. The handler itself reports
// noErr in either case; the test reads the outcome from collected.
OSErr collectall(WindowRef, void*, DragRef drag) {
  UInt16 n = 0;
  CountDragItems(drag, &n);
  for (UInt16 i = 1; i <= n; ++i)
    if ((collected = CollectOneDraggedTextItem(drag, i, collecting->rec())) != noErr) break;
  return noErr;
}

TEST(CollectText, ItemsArriveAsTextAtTheEnd) {
  ASSERT_TRUE(openclipproject(blankcardproject()));
  CurrentWorld world;
  TempDir dir;
  // The runs of zeros are built by count, because a plain literal converted to a string would end
  // at its first NUL.
  const std::string binarylist = "bplist00\x09\x08"s + std::string(6, '\0') + "\x01\x01" + std::string(7, '\0') +
                                 "\x01" + std::string(8, '\0') + std::string(7, '\0') + "\x09";
  // Expected bytes are Mac Roman: the UTF-16 unit 00E9 comes out as 8E. In the counted file the
  // four bytes before "ABCDEF" hold 4, so just "ABCD" is taken.
  struct Case {
    const char* name;
    foreigndrag drag;
    UInt16 keys;
    std::string text;  // after the record's "start:"
  } cases[] = {
      {"text of another program", {{{"text/plain", "hello"}}, {}}, 0, "hello"},
      {"its line feeds", {{{"text/plain", "ab\ncd\r\ne"}}, {}}, 0, "ab\rcd\re"},
      {"the engine's own text type from another program",
       {{{"application/x-kestravox-TEXT", "ab\ncd\r\ne"}}, {}}, 0, "ab\rcd\re"},
      {"UTF-16 without a signature", {{}, {typedfile(dir, "u.txt", "TEXT", "\0h\0\xE9\0!"s)}}, 0, "h\x8E!"},
      {"the same with control: raw bytes", {{}, {typedfile(dir, "r.txt", "TEXT", "\0h\0i"s)}}, controlKey, "\0h\0i"s},
      {"CR LF and LF become CR", {{}, {typedfile(dir, "l.txt", "TEXT", "a\r\nb\nc")}}, 0, "a\rb\rc"},
      {"a UTF-8 mark on bytes that are no UTF-8", {{}, {typedfile(dir, "m.txt", "TEXT", "\xEF\xBB\xBF" "a\xA5\nb")}}, 0,
       "a\xA5\rb"},
      {"counted text", {{}, {typedfile(dir, "n.txtn", "utxt", "\0\0\0\0utxt\0\0\0\4ABCDEF"s)}}, 0, "ABCD"},
      {"a binary property list", {{}, {typedfile(dir, "b.plist", "TEXT", binarylist)}}, 0, "<?xml"},
      {"not a text file", {{}, {typedfile(dir, "x.jpg", "JPEG", "\xFF\xD8")}}, 0, ""},
      {"two files in order",
       {{}, {typedfile(dir, "1.txt", "TEXT", "one "), typedfile(dir, "2.txt", "TEXT", "two")}}, 0, "one two"},
  };
  for (const Case& c : cases) {
    TestRecord rec;
    // Text already in the record shows that items are appended rather than put in its place.
    rec.setText("start:");
    collecting = &rec;
    // Set to a value other than noErr before each drag, so a handler that is never called fails
    // the case.
    collected = 1;
    ASSERT_EQ(InstallReceiveHandler(collectall, nullptr, nullptr), noErr);
    // The point is v 150, h 200, inside the window whose corner is at (100, 100); the last
    // argument makes it a drop.
    sendforeigndrag(c.drag, {{Point{150, 200}, c.keys}}, true);
    RemoveReceiveHandler(collectall, nullptr);
    EXPECT_EQ(collected, noErr) << c.name;
    const std::string text = rec.text();
    // Only the start of the XML is compared; its full text is left open.
    if (c.text == "<?xml") {
      EXPECT_EQ(text.rfind("start:<?xml", 0), 0u) << c.name << ": " << text;
    } else {
      EXPECT_EQ(text, "start:" + c.text) << c.name;
    }
    // The caret ends up behind the new text with nothing selected: "start:hello" gives 11 for both
    // ends.
    EXPECT_EQ((*rec.rec())->selStart, SInt32(text.size())) << c.name;
    EXPECT_EQ((*rec.rec())->selEnd, SInt32(text.size())) << c.name;
  }
  // The last record died with its loop pass, so the pointer to it is dropped.
  collecting = nullptr;
}

}  // namespace
