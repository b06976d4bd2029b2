// Dropped files as text through the translate-drag hook's form: paths by default, one per line,
// content with command or control, the counted text of ".txtn" files.
#include "system/droppedfiles.h"

#include "textengine/editing/txdrop.h"
#include "textengine/txinfo.h"
#include "textengine/txrecord.h"
#include "tests/textengine/textsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/memory.h"
#include "platform/gui/events.h"
#include "tests/exchange/clipboardsession.h"
#include "tests/support/dragdriver.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/tempdir.h"

namespace {

using namespace std::string_literals;

// What one hook call gave for one dropped item: its result code and a copy of the handle's bytes,
// taken before the handle is disposed.
struct answer {
  OSErr result;
  std::string text;
};

// The receive handler is installed with a null context, so drop() hands it the wanted flavor here
// and collects what it saw from the vector below.
FlavorType requested = fourcc("TEXT");
std::vector<answer> answers;

// Asks the hook for every item's text, into a handle that starts as "untouched".
OSErr translateall(WindowRef, void*, DragRef drag) {
  UInt16 n = 0;
  CountDragItems(drag, &n);
  for (UInt16 i = 1; i <= n; ++i) {
    DragItemRef item = 0;
    GetDragItemReferenceNumber(drag, i, &item);
    // With a null handle there is nowhere to put text, so only the result counts: 0 for TEXT,
    // -1852 for another flavor.
    EXPECT_EQ(translatehfsproc(drag, item, requested, nullptr, 0, nullptr), requested == fourcc("TEXT") ? 0 : -1852);
    Handle h = NewHandle(0);
    // The 9 marker bytes show what the hook did with the handle: appended text would follow them,
    // replaced text hides them, and a refusal leaves them alone.
    PtrAndHand("untouched", h, 9);
    const OSErr result = translatehfsproc(drag, item, requested, h, 0, nullptr);
    // The length comes from the handle, so zero bytes such as those in a ".txtn" header survive
    // the copy.
    answers.push_back({result, std::string(*h, size_t(GetHandleSize(h)))});
    DisposeHandle(h);
  }
  return noErr;
}

std::vector<answer> drop(const std::vector<std::string>& files, UInt16 modifiers, FlavorType type = fourcc("TEXT")) {
  answers.clear();
  requested = type;
  EXPECT_EQ(InstallReceiveHandler(translateall, nullptr, nullptr), noErr);
  sendforeigndrag({{}, files}, {{Point{150, 200}, modifiers}}, true);
  // The handler is installed for this one drag only, or a later drop would run it again.
  RemoveReceiveHandler(translateall, nullptr);
  return answers;
}

// Builds a 12-byte header, four zero bytes, a tag and a big-endian count, then the text. The count
// is independent of the text's length, so a header can claim more than follows: 1000 is written as
// 00 00 03 E8 before just "AB". The s suffix keeps the literal's leading zeros.
std::string txtn(std::uint32_t count, const std::string& text) {
  return "\0\0\0\0utxt"s + char(count >> 24) + char(count >> 16) + char(count >> 8) + char(count) + text;
}

// The size test must come first, since the unsigned subtraction would wrap for a text shorter than
// the tail.
bool endswith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(DroppedFiles, PathsOrContentAsTheKeysAsk) {
  ASSERT_TRUE(openclipproject(blankcardproject()));
  TempDir dir;
  const std::string a = dir.path() + "/a.txt", b = dir.path() + "/b.txt", folder = dir.path() + "/Sub";
  const std::string counted = dir.path() + "/n.txtn", past = dir.path() + "/p.txtn", small = dir.path() + "/s.txtn";
  std::ofstream(a) << "one\r\n";
  std::ofstream(b) << "two";
  std::filesystem::create_directory(folder);
  std::ofstream(counted, std::ios::binary) << txtn(4, "ABCDEF");
  std::ofstream(past, std::ios::binary) << txtn(1000, "AB");
  // Eight bytes and three zeros: one short of a whole header, so there is no complete count to
  // obey.
  std::ofstream(small, std::ios::binary) << "\0\0\0\0utxt\0\0\0"s;

  // Several items: paths, the second on a line of its own, whatever the keys.
  auto two = drop({a, b}, cmdKey);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].result, noErr);
  // The return goes before each later path, not after each one, so the first must not start with
  // it.
  EXPECT_TRUE(endswith(two[0].text, ":a.txt") && two[0].text[0] != '\r') << two[0].text;
  EXPECT_EQ(two[1].result, noErr);
  EXPECT_EQ(two[1].text[0], '\r');
  EXPECT_TRUE(endswith(two[1].text, ":b.txt")) << two[1].text;

  struct Case {
    const char* name;
    std::string file;
    UInt16 keys;
    std::string text;  // ending with "..." only the text's end
  } cases[] = {
      {"no keys: the path", a, 0, "...:a.txt"},
      {"option: the POSIX path", a, optionKey, a},
      {"a folder with command: its path", folder, cmdKey, "...:Sub:"},
      {"control with command: raw bytes", a, UInt16(controlKey | cmdKey), "one\r\n"},
      {"control: raw bytes", a, controlKey, "one\r\n"},
      {"command: the counted text", counted, cmdKey, "ABCD"},
      {"a count past the end: what the file holds", past, cmdKey, "AB"},
      {"control: the header kept", counted, controlKey, txtn(4, "ABCDEF")},
      {"11 bytes: read whole", small, cmdKey, "\0\0\0\0utxt\0\0\0"s},
  };
  // Each case drops a single file, because with several the keys no longer matter.
  for (const Case& c : cases) {
    auto one = drop({c.file}, c.keys);
    ASSERT_EQ(one.size(), 1u) << c.name;
    EXPECT_EQ(one[0].result, noErr) << c.name;
    // A leading "..." marks an expected tail, as the temporary directory's part of the path
    // varies: "...:a.txt" checks for ":a.txt".
    if (c.text.rfind("...", 0) == 0) {
      EXPECT_TRUE(endswith(one[0].text, c.text.substr(3))) << c.name << ": " << one[0].text;
    } else {
      EXPECT_EQ(one[0].text, c.text) << c.name;
    }
  }

  // Another flavor than text is not supplied, and the handle is left alone.
  auto other = drop({a}, cmdKey, fourcc("utxt"));
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other[0].result, -1852);
  EXPECT_EQ(other[0].text, "untouched");
}

// The record that receiveall drops into, set before the first drag and cleared before the test's
// local record goes away.
TXHandle target = nullptr;
std::vector<int> accepted;
std::vector<OSErr> received;
// Logs one acceptance answer per drop but one result per item, and tries the items even when the
// answer was no.
OSErr receiveall(WindowRef, void*, DragRef drag) {
  accepted.push_back(TXCanAcceptDrag(drag, target) ? 1 : 0);
  EXPECT_FALSE(_TXIsEngineOriginatedDrag(drag, target));
  UInt16 n = 0;
  CountDragItems(drag, &n);
  for (UInt16 i = 1; i <= n; ++i) {
    DragItemRef item = 0;
    GetDragItemReferenceNumber(drag, i, &item);
    // The length is read again for each item, so the second lands after the text the first
    // inserted.
    received.push_back(_TXReceiveDragItem(drag, item, TXGetTextLength(target), target));
  }
  return noErr;
}

TEST(DroppedFiles, ThroughTheTranslateHookTwoFilesGiveTwoLinesOfPaths) {
  ASSERT_TRUE(openclipproject(blankcardproject()));
  CurrentWorld world;
  TestRecord rec;
  rec.setText("start:");
  target = rec.rec();
  accepted.clear();
  received.clear();
  TempDir dir;
  const std::string a = dir.path() + "/a.txt", b = dir.path() + "/b.txt";
  std::ofstream(a) << "one";
  std::ofstream(b) << "two";
  auto receive = [&](const foreigndrag& drag) {
    ASSERT_EQ(InstallReceiveHandler(receiveall, nullptr, nullptr), noErr);
    sendforeigndrag(drag, {{Point{150, 200}, 0}}, true);
    RemoveReceiveHandler(receiveall, nullptr);
  };

  // Without the hook a file item carries nothing the record takes.
  receive({{}, {a, b}});
  EXPECT_EQ(rec.text(), "start:");
  EXPECT_EQ(received, (std::vector<OSErr>{-1852, -1852}));
  // TXSetInfo is given the address of the hook pointer, which therefore needs a variable of its
  // own.
  const TXTranslateDragProcPtr hook = translatehfsproc;
  ASSERT_EQ(TXSetInfo(fourcc("xdrg"), &hook, rec.rec()), noErr);
  receive({{}, {a, b}});
  const std::string text = rec.text();
  const size_t line = text.find('\r');
  ASSERT_NE(line, std::string::npos) << text;
  EXPECT_EQ(text.rfind("start:", 0), 0u);
  EXPECT_TRUE(endswith(text.substr(0, line), ":a.txt")) << text;
  EXPECT_TRUE(endswith(text, ":b.txt")) << text;
  receive({{{"text/plain", "hi"}}, {}});
  EXPECT_TRUE(endswith(rec.text(), ":b.txt" "hi")) << rec.text();
  // Taken: text; not taken: files whose only flavor is the file record, or any drop on a
  // read-only record.
  EXPECT_EQ(accepted, (std::vector<int>{0, 0, 1}));
  // Two refusals without the hook, two paths with it, then the plain text.
  EXPECT_EQ(received, (std::vector<OSErr>{-1852, -1852, 0, 0, 0}));
  (*rec.rec())->features |= FeatureBit(featureReadOnly);
  accepted.clear();
  receive({{{"text/plain", "x"}}, {}});
  EXPECT_EQ(accepted, std::vector<int>{0});
  (*rec.rec())->features &= ~FeatureBit(featureReadOnly);
  target = nullptr;
}

}  // namespace
