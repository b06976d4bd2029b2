// Embedded objects of field text: iotas made from pictures, TIFF data and link descriptors, their
// ids, sizes and newFieldObject notice, streaming, and clicks on links.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <functional>
#include <string>
#include <vector>

#include "fields/fieldobjects.h"
#include "fields/newobjecttarget.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/scrap.h"
#include "exchange/clipboard/textclipboard.h"
#include "shell/globals.h"
#include "shell/textrecordflags.h"
#include "store/altlists.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "tests/fields/fieldtesting.h"
#include "tests/fields/messagedoubles.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/formats/objectsoup.h"
#include "textengine/objects/objectgeometry.h"
#include "textengine/objects/objecthandlers.h"
#include "textengine/editing/txselection.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"
#include "tools/simulatedmouse.h"
#include "values/objectpredicates.h"

namespace {

// Puts pictures, TIFF data and link descriptors into a live field record and checks the objects
// that result. The fixture gives every test one field with the text "ab" that allows objects, and
// insert, objectat and recordat reach the objects through the text engine's own calls. Script
// messages end up in the shared messages double, where the notice and click tests read them as
// text. The paste and click tests first name the record as the open field in mainglobals, because
// the calls they make are not told which field is meant.
constexpr OSType kTextLink = fourcc("TLnk"), kImageLink = fourcc("ILnk"), kAnchorLink = fourcc("ALnk");

// The handle's size is the text's length, with no terminating zero. The caller owns the handle
// until an insertion accepts it.
Handle bytes(const std::string& text) {
  Handle h = nullptr;
  PtrToHand(text.data(), &h, Size(text.size()));
  return h;
}

// A null handle reads as an empty string, so a missing part and an empty part look alike here.
std::string textof(Handle h) { return h ? std::string(*h, std::size_t(GetHandleSize(h))) : std::string(); }

// A 20 by 30 picture, with a baseline comment of that descent when one is given.
Handle picture(SInt16 descent = 0) {
  const Rect frame{0, 0, 20, 30};
  PicHandle pic = OpenPicture(&frame);
  if (descent != 0) {
    // The comment data is twelve bytes: a four-byte tag, four zero bytes, the descent as a
    // big-endian word at offset 8 and two more zero bytes. A descent of 3 makes bytes 8 and 9 read
    // 0 and 3.
    UInt8 data[12] = {};
    putbe32(data, 0xB7787072);
    putbe16(data + 8, UInt16(descent));
    Handle comment = nullptr;
    PtrToHand(data, &comment, 12);
    PicComment(100, 12, comment);
    DisposeHandle(comment);
  }
  PaintRect(&frame);
  ClosePicture();
  return reinterpret_cast<Handle>(pic);
}

// A link descriptor; a size change makes it one the engine must refuse.
Handle descriptor(OSType kind, const std::string& content, const std::string& target, Size sizechange = 0) {
  Handle h = NewHandleClear(sizeof(linkdescriptor));
  *recordsof<linkdescriptor>(h) = linkdescriptor{kind, bytes(content), bytes(target), nullptr, nullptr};
  // Resizing comes after the fields are filled in, so the kind and the parts are right and the
  // length alone is wrong.
  if (sizechange != 0) SetHandleSize(h, Size(sizeof(linkdescriptor)) + sizechange);
  return h;
}

class FieldObjects : public FieldTest {
 protected:
  // The flag has to be set before spotlist copies the spot into the list. The messages are reset
  // last, so anything sent while the window and record were made does not count.
  void SetUp() override {
    FieldTest::SetUp();
    makeoffscreenworld();
    spot s = fieldspot(styletextfield, Rect{10, 10, 200, 300});
    s.flags |= spotflagallowsobjects;
    spots = spotlist({s});
    window = openwindow(spots);
    rec = textrecord(spots, 0, "ab");
    messages = messagedoubles{};
  }
  // Releasing the list also disposes the record, which textrecord stored in the spot.
  void TearDown() override {
    releaselist(spots);
    FieldTest::TearDown();
  }

  // The error goes back to the test, since several tests expect a refusal. After noErr the data
  // belongs to the object and must not be disposed by the caller.
  OSErr insert(SInt32 offset, OSType type, Handle data) {
    return _TXInsertObjectAtOffset(offset, type, data, Point{0, 0}, rec);
  }
  TXObjectHandle objectat(SInt32 offset) {
    TXObjectHandle o = nullptr;
    TXGetObjectAtOffset(offset, &o, rec);
    return o;
  }
  // There must be an object at the offset. The reference points into the object's data handle, so
  // it must not be used after that object is deleted.
  const iota& recordat(SInt32 offset) { return *recordsof<iota>(TXGetObjectDataHandle(objectat(offset))); }

  Handle spots = nullptr;
  WindowRef window = nullptr;
  TXHandle rec = nullptr;
};

// Each object takes one character, so two pictures make the text four long and offset 4 is its
// end. The streamed copy comes back as a second object with id 100. The next picture gets 102, one
// past the highest id in use.
TEST_F(FieldObjects, PicturesBecomeIotasNumberedFromOneHundredAndAStreamedIotaKeepsItsId) {
  ASSERT_EQ(insert(0, fourcc("PICT"), picture()), noErr);
  ASSERT_EQ(insert(1, fourcc("PICT"), picture()), noErr);
  EXPECT_EQ(TXGetObjectType(objectat(0)), iotatag);
  EXPECT_EQ(recordat(0).id, 100u);
  EXPECT_EQ(recordat(1).id, 101u);
  EXPECT_EQ(recordat(1).kind, fourcc("PICT"));
  EXPECT_EQ(TXGetObjectSize(objectat(1)).h, 30);

  // The engine's object stream: a packed iota that comes back with its id.
  TXStreamedObject streamed{};
  ASSERT_EQ(_TXGetStreamedObject(kTXDestObjectStream, objectat(0), &streamed), noErr);
  EXPECT_EQ(streamed.type, iotatag);
  Handle packed = streamed.data;
  // The packed handle is taken out of the record before the release, which would otherwise dispose
  // of data that the next insertion still needs.
  streamed.data = nullptr;
  _TXReleaseStreamedObject(&streamed);
  ASSERT_EQ(insert(4, iotatag, packed), noErr);
  EXPECT_EQ(recordat(4).id, 100u);
  ASSERT_EQ(insert(5, fourcc("PICT"), picture()), noErr);
  EXPECT_EQ(recordat(5).id, 102u);
}

// The length must match the descriptor exactly, and the kind inside it must agree with the type
// passed to the insertion. A length of 2 afterwards shows that no object character was left in the
// text.
TEST_F(FieldObjects, BadObjectDataIsRefusedAndLeavesTheTextAsItWas) {
  struct badcase {
    const char* what;
    OSType type;
    Handle data;
  };
  const std::vector<badcase> cases = {
      {"one byte short", kTextLink, descriptor(kTextLink, "X", "T", -1)},
      {"one byte long", kTextLink, descriptor(kTextLink, "X", "T", 1)},
      {"another kind", kTextLink, descriptor(kImageLink, "X", "T")},
      {"not a packed iota", iotatag, bytes("Iot")},
  };
  for (const badcase& c : cases) {
    EXPECT_EQ(insert(1, c.type, c.data), kTXErrUnknownObjectType) << c.what;
    EXPECT_EQ(TXGetTextLength(rec), 2) << c.what;
    DisposeHandle(c.data);
  }
}

// Every allocation of an object's creation fails in turn: a refused object leaves the caller's
// data whole and nothing else behind, and the id it would have had goes to the object finally made.
TEST_F(FieldObjects, AnObjectRefusedForMemoryLeavesEveryHandleWithTheCaller) {
  // Data is made anew for every attempt, because an accepted handle is gone and a refused one is
  // disposed. The dispose function matches the kind, since a link has parts of its own to free.
  struct madecase {
    const char* what;
    OSType type;
    std::function<Handle()> make;
    std::function<void(Handle)> dispose;
  };
  // The parts go first, because they are read from the descriptor's own block. The image type and
  // the name are null in some descriptors.
  const auto disposelink = [](Handle h) {
    const linkdescriptor& link = *recordsof<linkdescriptor>(h);
    for (Handle part : {link.content, link.target, link.imagetype, link.name})
      if (part) DisposeHandle(part);
    DisposeHandle(h);
  };
  const std::vector<madecase> cases = {
      {"picture", fourcc("PICT"), [] { return picture(); }, [](Handle h) { KillPicture(reinterpret_cast<PicHandle>(h)); }},
      {"text link", kTextLink, [] { return descriptor(kTextLink, "X", "T"); }, disposelink},
      {"image link", kImageLink,
       [] {
         Handle h = descriptor(kImageLink, "not an image", "T");
         recordsof<linkdescriptor>(h)->imagetype = bytes("PNGf");
         recordsof<linkdescriptor>(h)->name = bytes("named");
         return h;
       },
       disposelink},
      {"anchor", kAnchorLink, [] { return descriptor(kAnchorLink, "", "ignored"); }, disposelink},
      {"object without handlers", fourcc("none"), [] { return bytes("data"); }, [](Handle h) { DisposeHandle(h); }},
  };
  ASSERT_EQ(insert(0, fourcc("PICT"), picture()), noErr);  // id 100
  for (const madecase& c : cases) {
    for (const SInt32 offset : {1, 3}) {  // inside a style run and at the end of the text
      OSErr err = memFullErr;
      // Each attempt allows one allocation more than the last, so the failure moves step by step
      // through the creation until nothing fails. The cap of 50 ends the loop if the insertion
      // never succeeds, and the assertion after it then reports the error.
      for (long allowed = 0; err != noErr && allowed < 50; ++allowed) {
        // Counted before the data is made, so after the data is disposed the count must be back at
        // exactly this number.
        const long before = LiveHandleCount();
        Handle data = c.make();
        // The shortage starts after the data exists, so that only the insertion's own allocations
        // run out. It is lifted straight afterwards, before the checks and the disposal.
        SimulateMemoryShortage(allowed);
        err = insert(offset, c.type, data);
        SimulateMemoryShortage(-1);
        // On success the object owns the data, so the disposal below must be skipped.
        if (err == noErr) break;
        EXPECT_EQ(err, memFullErr) << c.what << " at " << offset << " with " << allowed;
        EXPECT_EQ(TXGetTextLength(rec), 3) << c.what << " at " << offset << " with " << allowed;
        c.dispose(data);
        EXPECT_EQ(LiveHandleCount(), before) << c.what << " at " << offset << " with " << allowed << " allocations";
      }
      ASSERT_EQ(err, noErr) << c.what;
      // The type without handlers yields no iota and so has no id to check. For the rest the id is
      // 101 every time: failed attempts use up none, and the object of the round before has been
      // deleted.
      if (TXGetObjectType(objectat(offset)) == iotatag) {
        EXPECT_EQ(recordat(offset).id, 101u) << c.what;
      }
      // Brings the text back to three characters, so that offset 3 is again its end in the next
      // round.
      ASSERT_EQ(_TXDeleteRange(offset, offset + 1, rec), noErr);
    }
  }
}

// A text link is stored under the kind HLnk, with its original type kept apart and its target
// filed in the alts under 300. The descriptor names no image type, and the answer is then PICT.
TEST_F(FieldObjects, LinksKeepTargetAndKindAndAreSizedByTheirContent) {
  ASSERT_EQ(insert(1, kTextLink, descriptor(kTextLink, "Xy", "T")), noErr);
  const iota& link = recordat(1);
  EXPECT_EQ(link.kind, fourcc("HLnk"));
  EXPECT_EQ(textof(link.data), "Xy");
  EXPECT_EQ(textof(getaltdata(link.alts, 300)), "T");
  EXPECT_EQ(GetLinkType(link), kTextLink);
  EXPECT_EQ(GetLinkImageType(link), fourcc("PICT"));
  TXRunInfo run{};
  _TXGetExtRunInfo(1, &run, rec);
  // TextWidth measures in the port's current font, so the run's font, size and face are set first.
  // Underline is added to the face because the link is expected to be measured that way.
  TextFont(run.runStyle.tsFont);
  TextSize(run.runStyle.tsSize);
  TextFace(Style(run.runStyle.tsFace | underline));
  EXPECT_EQ(TXGetObjectSize(objectat(1)).h, TextWidth("Xy", 0, 2));
  EXPECT_EQ(TXGetObjectSize(objectat(1)).v, run.runStyle.runHeight);
  // The baseline is the descent as a negative number: a run 16 high with an ascent of 12 would
  // give 12 - 16 = -4.
  EXPECT_EQ(TXGetObjectBaseline(objectat(1)), run.runStyle.runAscent - run.runStyle.runHeight);

  // An anchor measures one pixel each way, and the target in its descriptor is not stored.
  ASSERT_EQ(insert(0, kAnchorLink, descriptor(kAnchorLink, "", "ignored")), noErr);
  EXPECT_EQ(TXGetObjectSize(objectat(0)).h, 1);
  EXPECT_EQ(TXGetObjectSize(objectat(0)).v, 1);
  EXPECT_EQ(getaltdata(recordat(0).alts, 300), nullptr);
}

// A descent of 3 in the picture comment becomes a baseline of -3, and a picture without the
// comment sits at 0. Data that is no TIFF is still accepted, but stays an object of type TIFF and
// does not become an iota.
TEST_F(FieldObjects, APictureCommentGivesTheBaselineAndAnInvalidTIFFStaysATIFF) {
  ASSERT_EQ(insert(0, fourcc("PICT"), picture(3)), noErr);
  EXPECT_EQ(TXGetObjectBaseline(objectat(0)), -3);
  ASSERT_EQ(insert(1, fourcc("PICT"), picture()), noErr);
  EXPECT_EQ(TXGetObjectBaseline(objectat(1)), 0);
  ASSERT_EQ(insert(2, fourcc("TIFF"), bytes("not a tiff")), noErr);
  EXPECT_EQ(TXGetObjectType(objectat(2)), fourcc("TIFF"));
}

TEST_F(FieldObjects, TheNotifiedFieldIsToldOfNewObjectsWithTheirTextsAsLiteralsOnceTheyAreIn) {
  ASSERT_EQ(insert(0, fourcc("PICT"), picture()), noErr);
  {
    // While this target exists, new objects are collected for the field it names. The messages go
    // out at announce, when the objects are already in the text.
    NewObjectTarget told(spots, 0, window);
    Handle named = descriptor(kTextLink, "X", "T");
    recordsof<linkdescriptor>(named)->name = bytes("say \"hi\"");
    ASSERT_EQ(insert(0, kTextLink, named), noErr);
    ASSERT_EQ(insert(3, fourcc("PICT"), picture()), noErr);
    EXPECT_TRUE(messages.sent.empty());  // kept until the insertion is done
    told.announce();
  }
  // The first number counts objects from 1, not characters: the link inserted at offset 0 is
  // object 1, and the picture inserted at offset 3 is object 3, after the link and the older
  // picture. The quotes in the name become an expression in parentheses, so it stays one argument.
  // An object without a name is sent as <Untitled>.
  EXPECT_EQ(messages.sent, (std::vector<std::string>{
                               "newFieldObject 1, 101, \"HLnk\", (\"say \" & quote & \"hi\" & quote) f0",
                               "newFieldObject 3, 102, \"PICT\", \"<Untitled>\" f0"}));
  messages.sent.clear();
  {
    NewObjectTarget dropped(spots, 0, window);
    ASSERT_EQ(insert(0, fourcc("PICT"), picture()), noErr);
  }  // never announced: the insertion did not finish
  ASSERT_EQ(insert(0, fourcc("PICT"), picture()), noErr);  // no target
  EXPECT_TRUE(messages.sent.empty());
  // The target that was never announced must also have cleared its global, or later insertions
  // would still be collected for it.
  EXPECT_EQ(mainglobals.newobjectspots, nullptr);
}

// The link answers noErr with null data, so callers must test the handle as well as the error. The
// picture's handle belongs to the caller.
TEST_F(FieldObjects, ATextLinkGivesNoClipboardDataAndAPictureGivesItsPicture) {
  ASSERT_EQ(insert(0, kTextLink, descriptor(kTextLink, "X", "T")), noErr);
  ASSERT_EQ(insert(1, fourcc("PICT"), picture()), noErr);
  for (SInt32 offset : {0, 1}) {
    FlavorType flavor = 0;
    Handle data = nullptr;
    EXPECT_EQ(HandleStreamIota(0, &flavor, &data, objectat(offset)), noErr);
    EXPECT_EQ(data != nullptr, offset == 1);
    if (data) {
      EXPECT_EQ(flavor, fourcc("PICT"));
      DisposeHandle(data);
    }
  }
}

// The field paste answers the first failure of the pasted object's creation, and a later paste
// that succeeds answers 0 again.
TEST_F(FieldObjects, TheFieldPasteAnswersWhatTheObjectHandlersLeft) {
  mainglobals.openfield = 0;
  mainglobals.openfieldspots = spots;
  mainglobals.openfieldrec = rec;
  mainglobals.openfieldwindow = window;
  // The scrap takes a pointer and a length, so the picture is copied into a string and its handle
  // freed at once.
  Handle good = picture();
  const std::string goodbytes = textof(good);
  DisposeHandle(good);
  struct pastecase {
    const char* what;
    OSType flavor;
    std::string bytes;
    short result;
    SInt32 length;
  };
  // The order matters: the refused flavor comes first, so the picture after it shows that the old
  // error is not answered again. Both count as pasted, but the text grows from 2 to 3 with the
  // picture alone.
  const std::vector<pastecase> cases = {
      {"not a packed iota", iotatag, "Iota but short", kTXErrUnknownObjectType, 2},
      {"a picture", fourcc("PICT"), goodbytes, 0, 3},
  };
  for (const pastecase& c : cases) {
    ASSERT_EQ(ClearCurrentScrap(), noErr);
    ScrapRef scrap = nullptr;
    // The scrap is fetched after the clearing, since clearing makes an earlier reference stale.
    ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
    ASSERT_EQ(PutScrapFlavor(scrap, c.flavor, 0, Size(c.bytes.size()), c.bytes.data()), noErr);
    short pasted = 0;
    EXPECT_EQ(fieldpaste(&pasted), c.result) << c.what;
    EXPECT_EQ(pasted, 1) << c.what;
    EXPECT_EQ(TXGetTextLength(rec), c.length) << c.what;
  }
}

// Another program's image alone is a picture in a field that allows objects; a plain field takes
// nothing of it and keeps its text.
TEST_F(FieldObjects, AnotherProgramsImageAlonePastesOnlyWhereObjectsAreAllowed) {
  mainglobals.openfield = 0;
  mainglobals.openfieldspots = spots;
  mainglobals.openfieldrec = rec;
  mainglobals.openfieldwindow = window;
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // The plain field goes first and must leave "ab" untouched, because the second round counts on a
  // length of 2.
  for (const bool allowed : {false, true}) {
    // The clipboard takes ownership of the data, so each round needs a new object and the test
    // must not delete it.
    auto* data = new QMimeData;
    data->setData("image/png", png);
    QGuiApplication::clipboard()->setMimeData(data);
    if (allowed) (*rec)->refCon |= kTXRefConAllowObjects;
    else (*rec)->refCon &= ~kTXRefConAllowObjects;
    // The caret at the end puts the object at offset 2, where the last check looks for it.
    TXSetSelection(2, 2, rec);
    short pasted = 0;
    EXPECT_EQ(fieldpaste(&pasted), 0) << allowed;
    EXPECT_EQ(pasted, allowed ? 1 : 0);
    ASSERT_EQ(TXGetTextLength(rec), allowed ? 3 : 2);
    EXPECT_EQ(std::string(*TXGetText(rec), 2), "ab");
  }
  EXPECT_EQ(TXGetObjectType(objectat(2)), iotatag);  // the field's own object, holding the picture
}

TEST_F(FieldObjects, AClickReleasedOnALinkSendsItsLinkFormToTheOpenField) {
  ASSERT_EQ(insert(1, fourcc("PICT"), picture()), noErr);
  ASSERT_EQ(insert(2, kTextLink, descriptor(kTextLink, "X \"y\"", "T")), noErr);
  mainglobals.openfield = 0;
  mainglobals.openfieldspots = spots;
  mainglobals.openfieldrec = rec;
  mainglobals.openfieldwindow = window;
  TXObjectHandle link = objectat(2);
  LongRect frame{};
  ASSERT_EQ(TXGetObjectFrame(link, &frame), noErr);
  // Points are given as v, then h. One point lies a pixel inside the link's frame, the other 40
  // pixels below it.
  const Point inside{SInt16(frame.top + 1), SInt16(frame.left + 1)}, outside{SInt16(frame.bottom + 40), 0};

  startmouse(senderclick, outside, outside);
  EXPECT_FALSE(_TXClickObject(outside, 0, 0, link));
  EXPECT_TRUE(messages.sent.empty());

  startmouse(senderclick, inside, inside);
  mainglobals.fieldobjectclicks = 0;
  EXPECT_TRUE(_TXClickObject(inside, 0, 0, link));
  // The link is the second object, after the picture, and sends its target and its content along.
  // The quotes in the content are spelled out as an expression.
  EXPECT_EQ(messages.sent,
            std::vector<std::string>{"clickFieldObject 2, 101, \"HLnk\", \"T\", (\"X \" & quote & \"y\" & quote) f0"});
  EXPECT_EQ(mainglobals.fieldobjectclicks, 1);  // no built-in ran: a script took it

  // Pictures take double clicks only.
  messages.sent.clear();
  // With 0 as the second argument the picture declines the click and sends nothing. With 1 it
  // sends its double-click form, which carries no target or content.
  EXPECT_FALSE(_TXClickObject(inside, 0, 0, objectat(1)));
  EXPECT_TRUE(_TXClickObject(inside, 1, 0, objectat(1)));
  EXPECT_EQ(messages.sent, std::vector<std::string>{"doubleClickFieldObject 1, 100, \"PICT\" f0"});
  mainglobals.fieldobjectclicks = 0;
}

}  // namespace
