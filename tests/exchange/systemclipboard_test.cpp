// The system clipboard and the engine's scrap: foreign text and pictures coming in, the flavor
// functions, and pictures of objects going out and back as graphic objects.
#include "exchange/clipboard/systemclipboard.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <cstring>
#include <string>

#include "exchange/clipboard/clipfunctions.h"
#include "exchange/clipboard/objectclipboard.h"
#include "exchange/clipboard/objectscrap.h"
#include "exchange/pictures/objectpicture.h"
#include "exchange/pictures/picturegather.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/record.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "shell/scrapseeds.h"
#include "store/objectrecords.h"
#include "store/resourcebook.h"
#include "tests/exchange/clipboardsession.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/fixtureproject.h"
#include "values/fred.h"
#include "values/namekeys.h"
#include "values/stringlists.h"

namespace {

class SystemClipboard : public ObjectScrapEmptied {};

fixtureproject onebutton() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 260, 360};
  addcard(w, addbackground(w, "Paper"), "One", {button("A")});
  return p;
}

// Encodes a plain red image in memory. The result is built with an explicit length because encoded
// images contain zero bytes.
std::string imagebytes(int width, int height, const char* format = "PNG") {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(255, 0, 0));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return std::string(bytes.constData(), std::size_t(bytes.size()));
}

std::string png(int width, int height) { return imagebytes(width, height); }

// The emptied clipboard, as the engine last saw it.
ScrapRef clearedscrap() {
  ScrapRef scrap = nullptr;
  // Clearing comes first because it makes any earlier scrap reference stale; the one returned is
  // fetched afterwards.
  EXPECT_EQ(ClearCurrentScrap(), noErr);
  EXPECT_EQ(GetCurrentScrap(&scrap), noErr);
  return scrap;
}

// Takes the text by length, so zero bytes survive, and disposes the value, which must not be read
// again afterwards.
std::string textof(fred& value) {
  const std::string text(fredaddr(&value), std::size_t(getfredsize(&value)));
  disposfred(&value);
  return text;
}

TEST_F(SystemClipboard, ForeignTextEmptiesTheObjectScrapAndReadsAsMacRoman) {
  ASSERT_TRUE(openclipproject(onebutton()));
  selectonly(currentwindow().cardspots, 0);
  short copied = 0;
  // Puts an object in the scrap first, so that the count of 0 further down shows that it was
  // emptied and had not been empty all along.
  ASSERT_EQ(objectcopy(&currentwindow(), &copied), 0);
  putforeign("text/plain", "h\xc3\xa9llo\n");
  EXPECT_EQ(ask("clipkind"), "text");
  EXPECT_EQ(countof<spot>(objectscraplist()), 0);
  // The two UTF-8 bytes of the accented letter become the single MacRoman byte 8E, and the line
  // feed becomes a carriage return.
  EXPECT_EQ(ask("cliptext"), "h\x8Ello\r");
  EXPECT_EQ(ask("flavors"), "utxt,TEXT");
}

TEST_F(SystemClipboard, TextAnotherProgramCopiesWhileADialogIsUpPastesIntoIt) {
  ASSERT_TRUE(openclipproject(onebutton()));
  // The keys are Command-V and then Return, so the answer to the dialog is whatever the paste put
  // in its field.
  dialogperson person{{keypress('v', cmdKey), keypress('\r')}};
  person.look = [](DialogRef, int wait) {
    // The text is put on the clipboard from the first call of `look`, when the dialog is already
    // up, so reading the clipboard only before opening it would not be enough.
    if (wait == 0) putforeign("text/plain", "caf\xc3\xa9");
  };
  const dialogpersonscope scope(&person);
  EXPECT_EQ(ask("askname"), "caf\x8E");
  EXPECT_EQ(person.dialogsseen, 1);
}

TEST_F(SystemClipboard, AClipboardChangedWhileADialogIsUpIsReadBeforeTheDialogCloses) {
  ASSERT_TRUE(openclipproject(onebutton()));
  selectonly(currentwindow().cardspots, 0);
  short copied = 0;
  ASSERT_EQ(objectcopy(&currentwindow(), &copied), 0);
  // Starts at -1, so a `look` that never got as far as counting cannot pass for an empty scrap.
  long objectsindialog = -1;
  dialogperson person;
  person.look = [&](DialogRef, int wait) {
    if (wait == 0) putforeign("text/plain", "elsewhere");
    // The count waits until a later call, which gives the dialog's own event handling time to
    // notice the change. Return is posted only after the count, so the scrap must have been
    // emptied while the dialog was still open.
    if (wait == 3) {
      objectsindialog = countof<spot>(objectscraplist());
      PostEventRecord(keypress('\r'));
    }
  };
  const dialogpersonscope scope(&person);
  ask("askname");
  EXPECT_EQ(objectsindialog, 0) << "the engine's copied objects outlived another program's copy";
}

TEST_F(SystemClipboard, FlavorsComeBackByteForByteAndOutOfRangeGivesEmpty) {
  ASSERT_TRUE(openclipproject(onebutton()));
  ScrapRef scrap = clearedscrap();
  // The length of 4 keeps the zero byte in the middle, which would otherwise end the string after
  // "a".
  const std::string binary("a\0b\xFF", 4);
  ASSERT_EQ(PutScrapFlavor(scrap, fourcc("TEXT"), 0, 2, "hi"), noErr);
  ASSERT_EQ(PutScrapFlavor(scrap, fourcc("bin "), 0, Size(binary.size()), binary.data()), noErr);
  SaveScrapSeed();
  struct flavorcase {
    SInt32 n;
    std::string bytes;
  };
  // Flavors are numbered from 1 in the order they were put. 0 and 3 lie just outside the two
  // present and give empty text with a result of 0, not an error.
  for (const flavorcase& c : {flavorcase{1, "hi"}, flavorcase{2, binary}, flavorcase{0, ""}, flavorcase{3, ""}}) {
    fred value{};
    ASSERT_EQ(clipflavor(c.n, &value), 0);
    EXPECT_EQ(textof(value), c.bytes) << "flavor " << c.n;
  }
  fred names{};
  ASSERT_EQ(clipflavors(&names), 0);
  // The names are joined by commas and keep their four characters, so "bin " still has its
  // trailing space.
  EXPECT_EQ(textof(names), "TEXT,bin ");
  for (const SInt32 n : {0, 1}) {
    fred value{};
    ASSERT_EQ(clipobject(n, &value), 0) << "the object scrap is empty";
    EXPECT_EQ(textof(value), "");
  }
}

TEST_F(SystemClipboard, AForeignImageBecomesOneBitmapGraphicAndDamageImportsNothing) {
  ASSERT_TRUE(openclipproject(onebutton()));
  putforeign("image/png", png(40, 30));
  EXPECT_EQ(ask("clipkind"), "objects");
  ASSERT_EQ(countof<spot>(objectscraplist()), 1);
  const spot& s = recordsof<spot>(objectscraplist())[0];
  EXPECT_EQ(s.type, stylebitmap);
  // The graphic takes the size of the image, one unit for each pixel, wherever its rectangle is
  // placed.
  EXPECT_EQ(s.rect.right - s.rect.left, 40);
  EXPECT_EQ(s.rect.bottom - s.rect.top, 30);
  ASSERT_NE(s.data, nullptr);

  // Thirty bytes end inside the PNG's header chunk, which with the signature before it takes 33,
  // so there is nothing to decode. The earlier image must not remain as the clipboard's content
  // either.
  putforeign("image/png", png(40, 30).substr(0, 30));
  EXPECT_EQ(ask("clipkind"), "empty");
  EXPECT_EQ(ask("flavors"), "");
}

TEST_F(SystemClipboard, APictureOfNineBytesOrFewerImportsNothing) {
  ASSERT_TRUE(openclipproject(onebutton()));
  ScrapRef scrap = clearedscrap();
  // A picture begins with a two-byte size and an eight-byte frame, so nine bytes cannot hold even
  // that much. It is skipped quietly, with a result of 0.
  ASSERT_EQ(PutScrapFlavor(scrap, fourcc("PICT"), 0, 9, "\0\x09\0\0\0\0\0\x0A\0"), noErr);
  EXPECT_EQ(readesk(), 0);
  EXPECT_EQ(countof<spot>(objectscraplist()), 0);
}

// A picture on the clipboard drawing a 20-pixel square, through an 8-bit image when `indexed`.
void putsquarepicture(bool indexed) {
  const Rect frame{0, 0, 20, 20};
  GWorldPtr image = nullptr, world = nullptr;
  ASSERT_EQ(NewGWorld(&image, 8, &frame, nullptr, nullptr, 0), noErr);
  ASSERT_EQ(NewGWorld(&world, 32, &frame, nullptr, nullptr, 0), noErr);
  CGrafPtr port = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&port, &device);
  SetGWorld(world, nullptr);
  PicHandle picture = OpenPicture(&frame);
  // Copying from the 8-bit image records its colour table in the picture along with the pixels.
  // Painting the square records a shape and no table.
  if (indexed)
    CopyBits(GetPortBitMapForCopyBits(image), GetPortBitMapForCopyBits(CurrentPort()), &frame, &frame, srcCopy, nullptr);
  else
    PaintRect(&frame);
  // The recording ends while the world it draws in is still the current port; only then is the old
  // port restored and the worlds disposed.
  ClosePicture();
  SetGWorld(port, device);
  DisposeGWorld(world);
  DisposeGWorld(image);
  ASSERT_NE(picture, nullptr);
  Handle bytes = reinterpret_cast<Handle>(picture);
  // The scrap takes its own copy of the bytes, so the picture can be killed right after.
  ASSERT_EQ(PutScrapFlavor(clearedscrap(), fourcc("PICT"), 0, GetHandleSize(bytes), *bytes), noErr);
  KillPicture(picture);
}

TEST_F(SystemClipboard, ImportClutStoresTheColourTableOfTheClipboardsPicture) {
  ASSERT_TRUE(openclipproject(onebutton()));
  // Puts four known bytes in the object scrap's colour table, so that the end of the test can tell
  // whether the import left it as it was.
  Handle scrapclut = objectscrapclut();
  SetHandleSize(scrapclut, 4);
  std::memcpy(*scrapclut, "kept", 4);

  putsquarepicture(false);
  // An answer is an id, a bar and a message. Here the id before the bar is empty and the message
  // is string 9.
  EXPECT_EQ(ask("importclut"), "|" + std::string(PascalView(resultstr(9)))) << "no 8-bit image, no table";

  putsquarepicture(true);
  const std::string answer = ask("importclut");
  const std::string id = answer.substr(0, answer.find('|'));
  // Stops here when there is no id, because std::stol further down throws on an empty string.
  ASSERT_FALSE(id.empty()) << answer;
  Str255 name;
  SetPascal(name, "Mine");
  UInt32 key = 0;
  // The lookup takes the key made from the name as well as the name itself, so the key is computed
  // first.
  getkey(name, &key);
  SInt32 found = 0;
  Handle data = nullptr;
  // A result of 1 means found; the id and a handle to the data come back through the last two
  // arguments, and the test disposes that handle.
  ASSERT_EQ(lowrez(currentwindow().project, fourcc("clut"), name, key, &found, &data), 1);
  EXPECT_EQ(found, std::stol(id));
  ASSERT_NE(data, nullptr);
  // An 8-byte header and 256 entries of 8 bytes make 2056. The table may be longer than that, so
  // this is a lower limit.
  EXPECT_GE(GetHandleSize(data), 8 + 256 * 8) << "all 256 colours of the 8-bit table";
  DisposeHandle(data);
  ASSERT_EQ(GetHandleSize(scrapclut), 4) << "the object scrap's own table is put back";
  EXPECT_EQ(std::string(*scrapclut, 4), "kept");
}

TEST_F(SystemClipboard, OnlyTiffDataBecomesAPictureOfTiff) {
  PicHandle picture = nullptr;
  EXPECT_EQ(tifftopict(nullptr, &picture), 190);
  struct tiffcase {
    std::string bytes;
    short expected;
  };
  for (const tiffcase& c : {tiffcase{imagebytes(4, 3, "TIFF"), 0}, tiffcase{png(4, 3), 190}, tiffcase{"II*\0", 190}}) {
    Handle data = nullptr;
    ASSERT_EQ(PtrToHand(c.bytes.data(), &data, Size(c.bytes.size())), noErr);
    EXPECT_EQ(tifftopict(data, &picture), c.expected);
    DisposeHandle(data);
    if (c.expected != 0) {
      // After the first case the variable still holds the handle of a killed picture, so finding
      // null here shows that tifftopict clears it when it fails.
      EXPECT_EQ(picture, nullptr);
      continue;
    }
    Rect frame{};
    QDGetPictureBounds(picture, &frame);
    EXPECT_EQ(frame.right - frame.left, 4);
    KillPicture(picture);
  }
}

TEST(ObjectPicture, WideFramesAreDrawnShallower) {
  struct depthcase {
    SInt16 depth;
    SInt32 width;
    SInt16 expected;
  };
  // A row 5000 wide takes 20000 bytes at 32 bits and 10000 at 16, while 4095 wide takes 16380 and
  // keeps its depth. At 8 bits, 17000 wide takes 17000 bytes and drops to 8500 at 4 bits.
  for (const depthcase& c : {depthcase{32, 5000, 16}, depthcase{32, 4095, 32}, depthcase{8, 17000, 4},
                             depthcase{16, 100, 16}})
    EXPECT_EQ(picturedepth(c.depth, c.width), c.expected) << c.width << " wide at " << c.depth;
}

TEST(PictureGather, AFillThenAFrameOfOneShapeGiveOneObjectAndArcsAreNormalised) {
  ASSERT_TRUE(openclipproject(onebutton()));
  const Rect frame{0, 0, 100, 100}, oval{10, 10, 50, 60}, box{60, 60, 90, 90};
  GWorldPtr world = nullptr;
  ASSERT_EQ(NewGWorld(&world, 32, &frame, nullptr, nullptr, 0), noErr);
  CGrafPtr port = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&port, &device);
  SetGWorld(world, nullptr);
  // The polygon is built before the picture opens, so the picture records only its painting and
  // framing, not the lines that define it.
  PolyHandle triangle = OpenPoly();
  MoveTo(5, 95);
  LineTo(50, 70);
  LineTo(95, 95);
  LineTo(5, 95);
  ClosePoly();
  PicHandle picture = OpenPicture(&frame);
  // Seven drawing calls give five objects. The oval and the polygon are each filled and then
  // framed and so merge, while the box is framed first and stays as two.
  PaintOval(&oval);
  FrameOval(&oval);
  FrameRect(&box);
  PaintRect(&box);
  FrameArc(&oval, 450, -90);
  PaintPoly(triangle);
  FramePoly(triangle);
  ClosePicture();
  KillPoly(triangle);
  SetGWorld(port, device);
  DisposeGWorld(world);
  ASSERT_NE(picture, nullptr);
  Handle list = pictospot(picture);
  KillPicture(picture);
  ASSERT_EQ(countof<spot>(list), 5);
  const spot& o = recordsof<spot>(list)[0];
  EXPECT_EQ(o.type, 102);
  // display[1] is set for a filled object and display[3] for a framed one; both set on one record
  // shows that the two calls were merged.
  EXPECT_NE(o.display[1], 0);
  EXPECT_NE(o.display[3], 0);
  EXPECT_EQ(recordsof<spot>(list)[1].type, 100);
  EXPECT_EQ(recordsof<spot>(list)[1].display[1], 0) << "a frame first stays apart";
  EXPECT_EQ(recordsof<spot>(list)[2].display[3], 0);
  const spot& arc = recordsof<spot>(list)[3];
  EXPECT_EQ(arc.type, 107);
  // Running 90 degrees back from 450 ends at 360. Taken the other way round, that is an arc
  // starting at 360, which is 0, and covering 90.
  EXPECT_EQ(arc.textfont, 0) << "start 450 over -90 is 0 over 90";
  EXPECT_EQ(arc.textsize, 90);
  const spot& polygon = recordsof<spot>(list)[4];
  EXPECT_EQ(polygon.type, 104);
  EXPECT_NE(polygon.display[1], 0);
  EXPECT_NE(polygon.display[3], 0);
  // The corners, horizontal first, are 5,95 then 50,70 then 95,95, so the bounds have their top at
  // 70 and their right side at 95.
  EXPECT_EQ(polygon.rect.top, 70);
  EXPECT_EQ(polygon.rect.right, 95);
  dumpspot(list, spotsall);
  DisposeHandle(list);
}

TEST(PictureGather, TransferModesFollowTheVerb) {
  struct modecase {
    GrafVerb verb;
    SInt16 pen;
    SInt16 expected;
  };
  // Painting with patXor, 10, gives the matching source mode srcXor, 2. Inverting gives srcXor
  // even though the pen mode is 0, and erasing gives a plain copy, 0, in spite of a pen mode of 3.
  for (const modecase& c : {modecase{kQDGrafVerbPaint, 10, 2}, modecase{kQDGrafVerbPaint, 36, 0},
                            modecase{kQDGrafVerbFrame, 37, 37}, modecase{kQDGrafVerbInvert, 0, 2},
                            modecase{kQDGrafVerbErase, 3, 0}})
    EXPECT_EQ(gatheredmode(c.verb, c.pen), c.expected) << "pen mode " << c.pen;
}

}  // namespace
