// Drags over the window system: drag records and their flavors, the drag loop over windows as
// tracking messages and drops, and other programs' drags as flavors and file items.
#include "platform/gui/drag.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/bigendian.h"
#include "tests/platformgui/windowsupport.h"
#include "tests/support/dragdriver.h"
#include "tests/support/tempdir.h"

namespace {

struct heard {
  std::vector<std::pair<DragTrackingMessage, WindowRef>> messages;
  std::vector<WindowRef> drops;
  OSErr answer = noErr;
  std::function<void(DragRef)> look;
};
heard heardlog;

OSErr tracker(DragTrackingMessage message, WindowRef window, void*, DragRef) {
  heardlog.messages.emplace_back(message, window);
  return noErr;
}
OSErr receiver(WindowRef window, void*, DragRef drag) {
  heardlog.drops.push_back(window);
  if (heardlog.look) heardlog.look(drag);
  return heardlog.answer;
}

// Both handlers for every window for the test's time.
struct installed {
  installed() {
    EnsureWindowApplication();
    heardlog = heard{};
    EXPECT_EQ(InstallTrackingHandler(tracker, nullptr, nullptr), noErr);
    EXPECT_EQ(InstallReceiveHandler(receiver, nullptr, nullptr), noErr);
  }
  ~installed() {
    RemoveTrackingHandler(tracker, nullptr);
    RemoveReceiveHandler(receiver, nullptr);
  }
};

// Two windows side by side and a drag of one text item, both handlers installed.
struct twowindows {
  installed handlers;
  TestWindow first{Rect{40, 40, 140, 240}}, second{Rect{40, 300, 140, 500}};
  DragRef drag = nullptr;
  twowindows() {
    DrainEvents();
    EXPECT_EQ(NewDrag(&drag), noErr);
    AddDragItemFlavor(drag, 1, fourcc("TEXT"), "hi", 2, 0);
  }
  ~twowindows() { DisposeDrag(drag); }
};

int asked = 0;
OSErr sendpict(FlavorType type, void*, DragItemRef item, DragRef drag) {
  ++asked;
  return type == fourcc("PICT") ? SetDragItemFlavorData(drag, item, type, "pic", 3, 0) : OSErr(noErr);
}

std::string flavorbytes(DragRef drag, DragItemRef item, FlavorType type) {
  Size size = 0;
  if (GetFlavorDataSize(drag, item, type, &size) != noErr) return "<none>";
  std::string out(std::size_t(size), '\0');
  EXPECT_EQ(GetFlavorData(drag, item, type, out.data(), &size, 0), noErr);
  return out;
}

std::vector<std::string> flavorsof(DragRef drag, DragItemRef item) {
  std::vector<std::string> out;
  UInt16 n = 0;
  CountDragItemFlavors(drag, item, &n);
  for (UInt16 i = 1; i <= n; ++i) {
    FlavorType t = 0;
    GetFlavorType(drag, item, i, &t);
    char code[4];
    putbe32(code, t);
    out.emplace_back(code, 4);
  }
  return out;
}

}  // namespace

TEST(DragRecords, FlavorsAreKeptPromisedAskedOnceAndRefusedByName) {
  DragRef drag = nullptr;
  ASSERT_EQ(NewDrag(&drag), noErr);
  EXPECT_EQ(AddDragItemFlavor(drag, 1, fourcc("TEXT"), "hi", 2, 0), noErr);
  EXPECT_EQ(AddDragItemFlavor(drag, 1, fourcc("TEXT"), "x", 1, 0), duplicateFlavorErr);
  EXPECT_EQ(AddDragItemFlavor(drag, 1, fourcc("PICT"), nullptr, 0, 0), noErr);
  EXPECT_EQ(AddDragItemFlavor(drag, 1, fourcc("styl"), nullptr, 0, flavorSenderOnly), noErr);
  ASSERT_EQ(SetDragSendProc(drag, sendpict, nullptr), noErr);
  asked = 0;
  EXPECT_EQ(flavorbytes(drag, 1, fourcc("PICT")), "pic");
  EXPECT_EQ(flavorbytes(drag, 1, fourcc("PICT")), "pic");
  EXPECT_EQ(asked, 1);
  // A promise the sender does not keep stays without data.
  EXPECT_EQ(flavorbytes(drag, 1, fourcc("styl")), "<none>");
  char tail[8] = {};
  Size size = 8;
  ASSERT_EQ(GetFlavorData(drag, 1, fourcc("TEXT"), tail, &size, 1), noErr);
  EXPECT_EQ(std::string(tail, std::size_t(size)), "i");
  FlavorFlags flags = 0;
  EXPECT_EQ(GetFlavorFlags(drag, 1, fourcc("styl"), &flags), noErr);
  EXPECT_EQ(flags, FlavorFlags(flavorSenderOnly));
  EXPECT_EQ(flavorsof(drag, 1), (std::vector<std::string>{"TEXT", "PICT", "styl"}));
  UInt16 count = 0;
  EXPECT_EQ(CountDragItems(drag, &count), noErr);
  EXPECT_EQ(count, 1);
  DragItemRef item = 0;
  EXPECT_EQ(GetDragItemReferenceNumber(drag, 2, &item), badDragItemErr);
  EXPECT_EQ(GetFlavorFlags(drag, 9, fourcc("TEXT"), &flags), badDragItemErr);
  EXPECT_EQ(GetFlavorFlags(drag, 1, fourcc("zzzz"), &flags), badDragFlavorErr);
  ASSERT_EQ(DisposeDrag(drag), noErr);
  EXPECT_EQ(CountDragItems(drag, &count), badDragRefErr);
  EXPECT_EQ(DisposeDrag(drag), badDragRefErr);
}

TEST(DragLoop, WithoutAWindowSystemOrRouteTheDragEndsAtOnce) {
  EnsureWindowApplication();
  DragRef drag = nullptr;
  ASSERT_EQ(NewDrag(&drag), noErr);
  const EventRecord down{mouseDown, 0, 0, Point{5, 5}, 0};
  EXPECT_EQ(TrackDrag(drag, &down, nullptr), userCanceledErr);
  EXPECT_FALSE(DragsSupported());
  DisposeDrag(drag);
}

TEST(DragLoop, HandlersInstallOncePerWindowChoice) {
  EnsureWindowApplication();
  EXPECT_EQ(InstallTrackingHandler(tracker, nullptr, nullptr), noErr);
  EXPECT_EQ(InstallTrackingHandler(tracker, nullptr, nullptr), duplicateHandlerErr);
  EXPECT_EQ(RemoveTrackingHandler(tracker, nullptr), noErr);
  EXPECT_EQ(RemoveTrackingHandler(tracker, nullptr), handlerNotFoundErr);
  EXPECT_EQ(RemoveReceiveHandler(receiver, nullptr), handlerNotFoundErr);
}

TEST(DragLoop, ARouteGivesEachWindowItsMessagesAndTheDropToTheLast) {
  twowindows w;
  auto& [handlers, first, second, drag] = w;
  DragAttributes atdrop = 0;
  SInt16 downkeys = 0, upkeys = 0;
  heardlog.look = [&](DragRef d) {
    GetDragAttributes(d, &atdrop);
    GetDragModifiers(d, nullptr, &downkeys, &upkeys);
  };
  SetDragRouteForTesting({{Point{60, 80}, 0}, {Point{60, 350}, 0}, {Point{70, 360}, optionKey}}, true);
  const EventRecord down{mouseDown, 0, 0, Point{60, 70}, shiftKey};
  EXPECT_EQ(TrackDrag(drag, &down, nullptr), noErr);
  const std::vector<std::pair<DragTrackingMessage, WindowRef>> expected{
      {1, first}, {2, first}, {3, first}, {3, first}, {4, first}, {5, first},
      {1, second}, {2, second}, {3, second}, {3, second}, {3, second}, {4, second}, {5, second}};
  EXPECT_EQ(heardlog.messages, expected);
  EXPECT_EQ(heardlog.drops, std::vector<WindowRef>{second.ref()});
  EXPECT_EQ(atdrop, DragAttributes(kDragHasLeftSenderWindow | kDragInsideSenderApplication));
  EXPECT_EQ(downkeys, shiftKey);
  EXPECT_EQ(upkeys, optionKey);
  // A receiver that refuses leaves the drag cancelled.
  heardlog.answer = dragNotAcceptedErr;
  SetDragRouteForTesting({{Point{60, 80}, 0}}, true);
  EXPECT_EQ(TrackDrag(drag, &down, nullptr), userCanceledErr);
}

// A drag read only after its release (a busy program): its start shows in the queued moves, and
// it is played the way the mouse went, dropping where the button went up with the keys held then.
TEST(DragLoop, ADragReadAfterItsReleaseIsPlayedTheWayTheMouseWent) {
  twowindows w;
  auto& [handlers, first, second, drag] = w;
  SInt16 upkeys = 0;
  heardlog.look = [&](DragRef d) { GetDragModifiers(d, nullptr, nullptr, &upkeys); };
  QueueDrag(first.handle(), {QPoint(20, 30), QPoint(60, 30), QPoint(280, 40)}, Qt::AltModifier);
  EventRecord press{};
  ASSERT_TRUE(GetNextEvent(mDownMask, &press));
  EXPECT_TRUE(WaitMouseMoved(press.where));
  EXPECT_EQ(TrackDrag(drag, &press, nullptr), noErr);
  EXPECT_EQ(heardlog.drops, std::vector<WindowRef>{second.ref()});
  EXPECT_EQ(upkeys, optionKey);
  EXPECT_FALSE(EventAvail(mUpMask, nullptr));  // the drag took its release
}

TEST(ForeignDrags, TextBecomesUnicodeAndMacRomanFlavorsOfOneItem) {
  installed handlers;
  TestWindow window(Rect{40, 40, 140, 240});
  DrainEvents();
  std::vector<std::string> flavors;
  std::string text;
  DragAttributes attributes = 99;
  heardlog.look = [&](DragRef d) {
    UInt16 n = 0;
    CountDragItems(d, &n);
    EXPECT_EQ(n, 1);
    flavors = flavorsof(d, 1);
    text = flavorbytes(d, 1, fourcc("TEXT"));
    GetDragAttributes(d, &attributes);
  };
  EXPECT_TRUE(sendforeigndrag({{{"text/plain", "h\xc3\xa9llo\r\nyou\n"}}, {}}, {{Point{60, 60}, 0}}, true));
  EXPECT_EQ(flavors, (std::vector<std::string>{"utxt", "TEXT"}));
  EXPECT_EQ(text, "h\x8Ello\ryou\r");
  EXPECT_EQ(attributes, DragAttributes(kDragHasLeftSenderWindow));
}

TEST(ForeignDrags, AnotherEnginesTypesComeBackAsTheirFlavors) {
  installed handlers;
  TestWindow window(Rect{40, 40, 140, 240});
  DrainEvents();
  std::vector<std::string> flavors;
  std::string styl;
  heardlog.look = [&](DragRef d) {
    flavors = flavorsof(d, 1);
    styl = flavorbytes(d, 1, fourcc("styl"));
  };
  const std::string runs("\0\1abc", 5);
  sendforeigndrag({{{"application/x-kestravox-TEXT", "hi"}, {"application/x-kestravox-styl", runs},
                    {"text/plain", "hi"}}, {}},
                  {{Point{60, 60}, 0}}, true);
  EXPECT_EQ(flavors, (std::vector<std::string>{"TEXT", "styl"}));
  EXPECT_EQ(styl, runs);
}

TEST(ForeignDrags, EachDroppedFileIsAnItemWithItsFileRecord) {
  installed handlers;
  TestWindow window(Rect{40, 40, 140, 240});
  DrainEvents();
  TempDir dir;
  const std::string a = dir.path() + "/notes.txt", b = dir.path() + "/sub";
  std::ofstream(a) << "x";
  std::filesystem::create_directory(b);
  std::vector<std::vector<UInt8>> records;
  heardlog.look = [&](DragRef d) {
    UInt16 n = 0;
    CountDragItems(d, &n);
    for (UInt16 i = 1; i <= n; ++i) {
      DragItemRef item = 0;
      GetDragItemReferenceNumber(d, i, &item);
      EXPECT_EQ(flavorsof(d, item), std::vector<std::string>{"hfs "});
      const std::string bytes = flavorbytes(d, item, kHFSFlavor);
      records.emplace_back(bytes.begin(), bytes.end());
    }
  };
  sendforeigndrag({{{"text/plain", a}}, {a, b}}, {{Point{60, 60}, 0}}, true);
  ASSERT_EQ(records.size(), 2u);
  for (const auto& r : records) ASSERT_EQ(r.size(), std::size_t(kHFSFlavorSize));
  EXPECT_EQ(getbe32(records[0].data()), 0u);  // no stored type: the extension decides
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(records[0].data() + 17), records[0][16]), "notes.txt");
  EXPECT_EQ(getbe32(records[1].data()), fourcc("fold"));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(records[1].data() + 17), records[1][16]), "sub");
}
