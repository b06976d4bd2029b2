// Field text between spots and text records, with the text engine's copying, streaming and putting
// operations played by doubles that record what they were given.
#include "store/fieldtext.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "fields/fieldroutes.h"
#include "platform/gui/draw/fontregistry.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "store/altlists.h"
#include "store/duplicates.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "tests/support/fixtureproject.h"
#include "textengine/txrecord.h"
#include "textengine/txroutes.h"
#include "values/fieldrecords.h"
#include "textsupport.h"

namespace {

using Bytes = std::vector<UInt8>;

Bytes bytesof(Handle h) {
  // The length comes from the handle, so zero bytes inside the data are kept. The result is a
  // copy, which a test can hold while the code under test rewrites or resizes the block.
  const auto* p = reinterpret_cast<const UInt8*>(*h);
  return Bytes(p, p + GetHandleSize(h));
}

// The caller owns the handle. PtrToHand's error is not looked at, so a failed allocation shows up
// as a null result.
Handle texthandle(const std::string& s) {
  Handle h = nullptr;
  PtrToHand(s.data(), &h, Size(s.size()));
  return h;
}

// What the doubles saw.
struct Seen {
  // Holds the flavours of the latest put alone, since the double replaces the list on every call.
  std::vector<OSType> flavours;
  std::string text;
  // Grows by one entry per stream request, so a test that packs twice clears it in between.
  std::vector<OSType> streamed;
  int puts = 0;
};
// The hooks are plain functions with no context argument, so what they see has to go to a global.
// SetUp empties it before the test body runs.
Seen seen;

// A one-element style scrap for any range: what the engine gives for text in one style.
OSErr copyrange(SInt32, SInt32, Handle, Handle styl, Handle, TXHandle) {
  // Big-endian style scrap of 22 bytes: a two-byte count of 1, then one 20-byte element with start
  // 0, height 16, ascent 12, font 1, plain face, size 12 and black. The packed sizes expected
  // below count on this length.
  const Bytes scrap{0, 1, 0, 0, 0, 0, 0, 16, 0, 12, 0, 1, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0};
  return PtrToXHand(scrap.data(), styl, Size(scrap.size()));
}
OSErr streamrange(SInt32, SInt32, OSType flavour, UInt32, Handle out, TXHandle) {
  seen.streamed.push_back(flavour);
  // The flavour itself serves as the stream's content, which gives every attachment four bytes and
  // so a non-empty handle.
  const UInt32 tag = flavour;
  return PtrToXHand(&tag, out, 4);
}
OSErr put(SInt32, SInt32, const void* text, SInt32 length, UInt32 encoding, UInt32, UInt32 count, const OSType* types,
          const Handle*, TXHandle) {
  // A non-fatal check, because the fatal kind cannot be used in a function that returns a value.
  EXPECT_EQ(encoding, 0xFFFu);
  ++seen.puts;
  // The types are copied during the call, so the tests do not depend on the caller's array
  // outliving it.
  seen.flavours.assign(types, types + count);
  seen.text.assign(static_cast<const char*>(text), size_t(length));
  return noErr;
}

// Replaces the engine operations that packing and loading go through, so the tests can check the
// bytes of the packed form and the choice of streams apart from the engine's own behaviour.
// Records are still real ones.
class FieldText : public testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    seen = {};
    texthooks.TXCopyRange = copyrange;
    texthooks.TXStreamRange = streamrange;
    texthooks.TXPut = put;
    texthooks.TXResetModCount = [](TXHandle) {};
  }
  // Assigning a fresh table drops every double at once, so none of them reaches a later test in
  // the same program.
  void TearDown() override { texthooks = txroutes{}; }
  // Gives a spot by value that owns its packed text. The test hands it to release when done,
  // unless a fixture takes over the handles.
  spot field(SInt16 style, const std::string& text) {
    spot s{};
    s.type = style;
    s.spotclass = classfield;
    s.data = fixturepackedtext(text, {});
    return s;
  }
  // Frees the packed text, attachments and properties but not a live record, which has to be
  // disposed of separately. The handles are not cleared in the spot, so call this once per spot.
  void release(spot& s) {
    if (s.data != nullptr) DisposeHandle(s.data);
    dumpalt(s.alts);
    dumprop(s.userprops);
  }
};

TEST_F(FieldText, OneStyleInTheApplicationFontPacksToTheTailAlone) {
  CurrentWorld world(GetAppFont(), 12);
  TestRecord rec;
  rec.setText("ab");
  // Set beforehand so that the later check proves packing cleared the flag, and not merely that it
  // was never set.
  SetTXRecDirtyFlag(rec, 1);
  Handle out = NewHandle(0);
  Handle props = nullptr;
  ASSERT_EQ(wepacktext(out, &props, rec, 1), noErr);
  const Bytes packed = bytesof(out);
  // Two bytes of element count, two of text and a tail of 14 make 18. The count is 0 because the
  // single style goes into the tail: font 1 at offset 8 and size 12 at offset 10. Offsets 6 and 7
  // are left out of the comparison.
  ASSERT_EQ(packed.size(), 18u);
  EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 6), (Bytes{0, 0, 0x61, 0x62, 0, 0}));
  EXPECT_EQ(Bytes(packed.begin() + 8, packed.end()), (Bytes{0, 1, 0, 12, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(GetTXRecDirtyFlag(rec), 0);
  EXPECT_EQ(props, nullptr) << "the application font needs no __textFont";
  DisposeHandle(out);
}

TEST_F(FieldText, DirtyFlagAndSpotMarginUserInfo) {
  CurrentWorld world;
  TestRecord rec;
  EXPECT_EQ(GetTXRecDirtyFlag(rec), 0);
  EXPECT_EQ(GetTXRecDirtyFlag(nullptr), 0);
  SetTXRecDirtyFlag(rec, 5);
  // The flag reads back as 0 or 1, whatever non-zero value was set.
  EXPECT_EQ(GetTXRecDirtyFlag(rec), 1);
  UInt32 margin = 9;
  // With no margin stored the call answers false and also writes 0 over the 9, so callers need not
  // prepare the variable.
  EXPECT_FALSE(GetTXRecSpotMargin(rec, &margin));
  EXPECT_EQ(margin, 0u);
  SetTXRecSpotMargin(rec, 0x00040003);
  EXPECT_TRUE(GetTXRecSpotMargin(rec, &margin));
  EXPECT_EQ(margin, 0x00040003u);
}

TEST_F(FieldText, NewerFormStoresTheFourStreamsExceptForLists) {
  CurrentWorld world(GetAppFont(), 12);
  TestRecord rec;
  rec.setText("hello");
  spot text = field(styletextfield, "");
  ASSERT_EQ(wenewpacktext(&text, rec), noErr);
  EXPECT_EQ(seen.streamed, (std::vector<OSType>{fourcc("WEcf"), fourcc("WEst"), fourcc("WEpf"), fourcc("WEru")}));
  for (SInt32 type : {104, 105, 102, 103}) EXPECT_NE(getaltdata(text.alts, type), nullptr) << type;
  // The one-element scrap takes 2 + 20 = 22 bytes, the text 5 and the tail 14, 41 in total. Unlike
  // the form above, the style element is written even though there is just one style.
  EXPECT_EQ(GetHandleSize(text.data), 22 + 5 + 14);
  seen.streamed.clear();
  // A list field goes through the same call but gets no streams and no attachment list, only its
  // packed text.
  spot list = field(stylelistfield, "");
  ASSERT_EQ(wenewpacktext(&list, rec), noErr);
  EXPECT_TRUE(seen.streamed.empty());
  EXPECT_EQ(list.alts, nullptr);
  release(text);
  release(list);
}

TEST_F(FieldText, StreamsChooseTheFlavoursThatAreLoaded) {
  CurrentWorld world;
  struct Case {
    std::vector<SInt32> attachments;
    bool objects;
    std::vector<OSType> flavours;
  };
  const OSType cf = fourcc("WEcf"), st = fourcc("WEst"), fish = fourcc("FISH"), soup = fourcc("SOUP"),
               styl = fourcc("styl");
  // Attachment 104 loads as WEcf and 105 as WEst. With both present the older styles are not
  // offered. With 104 absent, styl is added, preceded by FISH when attachment 100 exists.
  // Attachment 101 loads as SOUP only if the field's flag allows objects, as the last two cases
  // show.
  const std::vector<Case> cases{
      {{104, 105, 100}, false, {cf, st}},
      {{105, 100}, false, {st, fish, styl}},
      {{}, false, {styl}},
      {{101, 104, 105}, true, {cf, st, soup}},
      {{101, 104, 105}, false, {cf, st}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    TestRecord rec;
    spot s = field(styletextfield, "loaded");
    if (cases[i].objects) s.flags |= 0x4000000;
    // Starts as an empty list so that setaltdata has a handle to add to, also in the case without
    // attachments.
    s.alts = NewHandle(0);
    for (SInt32 type : cases[i].attachments) setaltdata(s.alts, texthandle("stream"), type);
    ASSERT_EQ(wenewunpacktext(&s, rec), noErr);
    EXPECT_EQ(seen.flavours, cases[i].flavours) << i;
    EXPECT_EQ(seen.text, "loaded") << i;
    release(s);
  }
}

TEST_F(FieldText, PackedTextThatDoesNotFitLoadsEmpty) {
  CurrentWorld world;
  TestRecord rec;
  spot s = field(styletextfield, "abc");
  // Forty elements would need 2 + 40 * 20 = 802 bytes, far beyond the 2 + 3 + 14 present. Loading
  // still reports success and makes its one put, with no text.
  putbe16(*s.data, 40);  // forty elements in a 19-byte text
  ASSERT_EQ(wenewunpacktext(&s, rec), noErr);
  EXPECT_EQ(seen.puts, 1);
  EXPECT_EQ(seen.text, "");
  release(s);
}

}  // namespace

namespace {

// Two text fields with live records on a card of an open window.
class FieldRecords : public FieldText {
 protected:
  void SetUp() override {
    // The base comes first because the world and the records made next need the GUI application
    // and the hooks in place.
    FieldText::SetUp();
    world_.emplace();
    const LongRect r{0, 0, 100, 200};
    for (TXHandle& rec : recs_) ASSERT_EQ(TXNew(&r, &r, 0, &rec), noErr);
    spot a = field(styletextfield, "a");
    spot b = field(styletextfield2, "b");
    a.liverecord = recs_[0];
    b.liverecord = recs_[1];
    spots_ = NewHandle(2 * sizeof(spot));
    // The spots are copied bit by bit, so from here the handle owns their text and records. The
    // locals a and b must not be released.
    recordsof<spot>(spots_)[0] = a;
    recordsof<spot>(spots_)[1] = b;
    wind w{};
    // The window shares this very handle, so changes the code makes to the window's spots are what
    // at() shows.
    w.cardspots = spots_;
    mainglobals.windlist = NewHandle(sizeof(wind));
    *recordsof<wind>(mainglobals.windlist) = w;
  }
  void TearDown() override {
    for (int i = 0; i < 2; ++i) {
      spot& s = recordsof<spot>(spots_)[i];
      // Records go before the world they were made in. A test may already have dropped one, in
      // which case liverecord is null and there is nothing to dispose.
      if (s.liverecord != nullptr) TXDispose(static_cast<TXHandle>(s.liverecord));
      s.liverecord = nullptr;
      release(s);
    }
    DisposeHandle(spots_);
    DisposeHandle(mainglobals.windlist);
    mainglobals.windlist = nullptr;
    fieldhooks = fieldroutes{};
    world_.reset();
    FieldText::TearDown();
  }
  // Follows the handle on every call. Do not keep the reference across anything that may resize
  // the block.
  spot& at(int i) { return recordsof<spot>(spots_)[i]; }
  std::optional<CurrentWorld> world_;
  TXHandle recs_[2] = {};
  Handle spots_ = nullptr;
};

TEST_F(FieldRecords, CleanwerecsWithTheFlagSkipsChangedTextAndNeverPacks) {
  SetTXRecDirtyFlag(recs_[0], 1);
  const Bytes before = bytesof(at(0).data);
  // Only the second record is unchanged, so one record goes. The next call finds just the changed
  // one and drops none.
  EXPECT_EQ(cleanwerecs(1), 1);
  EXPECT_NE(at(0).liverecord, nullptr);
  EXPECT_EQ(at(1).liverecord, nullptr);
  EXPECT_EQ(cleanwerecs(1), 0);
  EXPECT_EQ(bytesof(at(0).data), before);
  EXPECT_EQ(cleanwerecs(0), 1) << "without the flag the changed record goes, its text packed first";
  EXPECT_EQ(at(0).liverecord, nullptr);
  EXPECT_NE(bytesof(at(0).data), before);
}

TEST_F(FieldRecords, DuplicatingAnOpenFieldCopiesItsLiveTextAndLeavesItChanged) {
  SetTXRecDirtyFlag(recs_[0], 1);
  const Bytes stored = bytesof(at(0).data);
  // dupespot takes the handle to copy and puts the duplicate in its place. Working through a
  // second variable leaves spots_ pointing at the originals.
  Handle copy = spots_;
  ASSERT_EQ(dupespot(&copy), noErr);
  const spot& c = recordsof<spot>(copy)[0];
  EXPECT_EQ(c.liverecord, nullptr);
  // The live record was created without text while the stored text is "a", so a copy of the stored
  // bytes would be noticed.
  EXPECT_NE(bytesof(c.data), stored) << "the copy holds the record's present text";
  EXPECT_EQ(bytesof(at(0).data), stored);
  EXPECT_EQ(GetTXRecDirtyFlag(recs_[0]), 1) << "the original still has to pack its own text";
  dumpspot(copy);
}

TEST_F(FieldRecords, ResyncKeepsTheScrollWhenMovedAndFollowsTheViewWhenResized) {
  // The hook below is a lambda without captures, as a plain function pointer requires, so it can
  // reach the view only if that is static.
  static LongRect view;
  view = {10, 20, 110, 220};
  fieldhooks.ldestview = [](const spot*, LongRect* d, LongRect* v) {
    *v = view;
    *d = view;
  };
  fieldhooks.fldmargins = [](const spot*, SInt16 m[4]) { m[0] = m[1] = m[2] = m[3] = 2; };
  setfieldscroll(&at(1), 30);
  // The record was made over (0, 0, 100, 200) and the hook now reports (10, 20, 110, 220), so the
  // two disagree until the resync.
  EXPECT_EQ(fldrecthaschanged(&at(1)), 1);
  LongRect dest{};
  TXGetDestRect(&dest, recs_[1]);
  const SInt32 height = dest.bottom - dest.top;
  resyncwerects(&at(1));  // moved by (10, 20), same size: the text stays scrolled
  TXGetDestRect(&dest, recs_[1]);
  // View top 10 plus margin 2 less the scroll of 30 gives -18.
  EXPECT_EQ(dest.top, 10 + 2 - 30);
  EXPECT_EQ(dest.bottom - dest.top, height);
  EXPECT_EQ(fldrecthaschanged(&at(1)), 0);
  // The view grows from 100 to 150 high. The scroll of 30 is given up and the destination's top
  // returns to 10 + 2 = 12.
  view = {10, 20, 160, 220};  // taller: the destination follows the view's top
  resyncwerects(&at(1));
  TXGetDestRect(&dest, recs_[1]);
  EXPECT_EQ(dest.top, 12);
  LongRect now{};
  TXGetViewRect(&now, recs_[1]);
  EXPECT_EQ(now.bottom, 160);
}

}  // namespace
