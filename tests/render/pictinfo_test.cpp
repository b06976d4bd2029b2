// Picture info: the packed record and its defaults, change records, spots without a record,
// geometry of the aspect modes and of moved spots, filter lists and the property text.
#include "picturedoubles.h"

#include "platform/core/bigendian.h"
#include "platform/core/draw/region.h"
#include "render/pictures/filterlist.h"
#include "render/pictures/picturegeometry.h"
#include "render/pictures/pictureproperties.h"
#include "render/pictures/pictinfo.h"
#include "render/pictures/picturetext.h"
#include "script/tokens.h"
#include "store/altlists.h"
#include "tests/support/scripttesting.h"
#include "store/objectrecords.h"
#include "store/objread.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Checks the picture record a spot carries in its alt list, from packed bytes up to the property
// text and values read from it. A test builds a spot, usually attaches a record with
// New_PictInfoHandle, changes it through setters or a change record, and reads it back. The
// geometry tests compare rectangles as text, and the filter tests edit the counted list of packed
// entries that can hang on the same alt list. Handles a spot has taken over go with disposespot;
// the tests free the others themselves.
bool same(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
// The order is left, top, right, bottom, while a Rect initializer runs top, left, bottom, right:
// Rect{10, 20, 60, 120} prints as 20,10,120,60.
std::string text(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// The destructor disposes the spot together with the handles given to its alt list, so a test must
// not dispose those again, nor copy this struct.
struct RecordSpot {
  spot s = picturespot(100, Rect{10, 20, 60, 120});
  RecordSpot() { EXPECT_EQ(New_PictInfoHandle(&s), 1); }
  ~RecordSpot() { disposespot(s); }
  PictInfo info() const {
    PictInfo i{};
    EXPECT_TRUE(readpictinfo(s.alts, &i));
    return i;
  }
  // Goes past SetAltToPicInfo and writes the record directly, so a case starts from a known image
  // size without a real picture while the other fields keep their values.
  void setimage(const Rect& image) {
    PictInfo i = info();
    i.imageRect = i.sourceRect = image;
    writepictinfo(s.alts, i);
  }
};

TEST(PictInfo, NewRecordDefaultsAndPackedLayout) {
  RecordSpot r;
  Handle record = getaltdata(r.s.alts, altpictinfo);
  ASSERT_EQ(GetHandleSize(record), kPictInfoSize);
  // The raw bytes are read as well as the getters because the packed form has fixed offsets and
  // big-endian fields; a default packed at the wrong offset would fail here.
  const auto* bytes = reinterpret_cast<const UInt8*>(*record);
  EXPECT_EQ(getbe32(bytes + 28), 0x20000u);  // flags
  EXPECT_EQ(getbe32(bytes + 36), 2u);        // aspect fill
  EXPECT_EQ(getbe16(bytes + 42), 0xFFFF);    // opColor
  EXPECT_EQ(getbe32(bytes + 48), 0x3F800000u);  // zoom 1.0
  EXPECT_EQ(getbe32(bytes + 54), 0x3F800000u);  // magnify 1.0
  EXPECT_NE(getaltdata(r.s.alts, altpicture), nullptr);
  EXPECT_EQ(getStorageMode(r.s.alts), 0);
  EXPECT_EQ(GetAspectMode(r.s.alts), aspectfill);
  EXPECT_EQ(GetOpacity(r.s.alts), 100);
  EXPECT_FLOAT_EQ(GetMag(r.s.alts), 1.0f);
  RGBColor c;
  GetOpColor(r.s.alts, &c);
  EXPECT_EQ(c.red, 0xFFFF);
  // Filled with ones first, so the zero read below must have been written by GetQuad.
  Point quad[4] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
  GetQuad(r.s.alts, quad);
  EXPECT_EQ(quad[3].h, 0);
  // Every field survives the packed form.
  PictInfo full = r.info();
  full.storageMode = 1, full.rotation = -10, full.offset = Point{3, -4}, full.reserved = {1, 2, 3};
  full.quad = {Point{1, 2}, Point{3, 4}, Point{5, 6}, Point{7, 8}}, full.magnify = 2.5f;
  UInt8 packed[kPictInfoSize];
  packpictinfo(full, packed);
  PictInfo back{};
  unpackpictinfo(packed, &back);
  UInt8 again[kPictInfoSize];
  packpictinfo(back, again);
  // The packed forms are compared rather than the structs, whose padding bytes may differ.
  EXPECT_EQ(std::memcmp(packed, again, kPictInfoSize), 0);
  // A field that packing and unpacking both left out would pass the comparison above, so one is
  // read directly: Point{7, 8} is v 7, h 8.
  EXPECT_EQ(back.quad[3].h, 8);
  DeletePictInfo(&r.s);
  EXPECT_EQ(r.s.alts, nullptr);
}

// Opacity is asked for as a percentage but stored as its complement: 40 becomes transparency 60,
// -5 is held at 0 and gives 100, and 150 is held at 100 and gives 0 with the flag off. Rotation
// drops whole turns and keeps its sign: 725 - 720 = 5 and -370 + 360 = -10.
TEST(PictInfo, ChangeRecordsApplyInStepOrder) {
  struct Case {
    const char* name;
    UInt32 mask;
    void (*set)(PictInfo&);
    void (*check)(const PictInfo&);
  };
  // Magnify 0.5 is raised to 1.0 with its flag off, yet a request for exactly 1.0 turns the flag
  // on, so the flag follows the request and not the stored number.
  const Case cases[] = {
      {"opacity -5", pictchangeopacity, [](PictInfo& c) { c.transparency = -5; },
       [](const PictInfo& i) { EXPECT_EQ(i.transparency, 100); EXPECT_TRUE(i.flags & pictflagtransparency); }},
      {"opacity 150", pictchangeopacity, [](PictInfo& c) { c.transparency = 150; },
       [](const PictInfo& i) { EXPECT_EQ(i.transparency, 0); EXPECT_FALSE(i.flags & pictflagtransparency); }},
      {"opacity 40", pictchangeopacity, [](PictInfo& c) { c.transparency = 40; },
       [](const PictInfo& i) { EXPECT_EQ(i.transparency, 60); }},
      {"magnify 0.5", pictchangemagnify, [](PictInfo& c) { c.magnify = 0.5f; },
       [](const PictInfo& i) { EXPECT_EQ(i.magnify, 1.0f); EXPECT_FALSE(i.flags & pictflagmagnify); }},
      {"magnify 1.0", pictchangemagnify, [](PictInfo& c) { c.magnify = 1.0f; },
       [](const PictInfo& i) { EXPECT_TRUE(i.flags & pictflagmagnify); }},
      {"rotation 725", pictchangerotation, [](PictInfo& c) { c.rotation = 725; },
       [](const PictInfo& i) { EXPECT_EQ(i.rotation, 5); }},
      {"rotation -370", pictchangerotation, [](PictInfo& c) { c.rotation = -370; },
       [](const PictInfo& i) { EXPECT_EQ(i.rotation, -10); }},
      {"level 300", pictchangeclicklevel, [](PictInfo& c) { c.clickThroughLevel = 300; },
       [](const PictInfo& i) { EXPECT_EQ(i.clickThroughLevel, 255); }},
      {"level -1", pictchangeclicklevel, [](PictInfo& c) { c.clickThroughLevel = -1; },
       [](const PictInfo& i) { EXPECT_EQ(i.clickThroughLevel, 0); }},
      {"source outside the image", pictchangesource, [](PictInfo& c) { c.sourceRect = Rect{0, 0, 60, 10}; },
       [](const PictInfo& i) {
         // Bottom 60 lies past the image's 50, so the source in use stays the whole image while
         // the request is kept as given.
         EXPECT_TRUE(same(i.sourceRect, Rect{0, 0, 50, 100}));
         EXPECT_TRUE(same(i.requestedSourceRect, Rect{0, 0, 60, 10}));
       }},
      {"aspect with source: the old source sizes the destination", pictchangeaspect | pictchangesource,
       [](PictInfo& c) {
         c.aspect = aspectclip;
         c.sourceRect = Rect{0, 0, 10, 10};
       },
       [](const PictInfo& i) {
         // Clip takes the source's size, and the old 50 by 100 source covers the spot exactly. Had
         // the new 10 by 10 source been applied first, this would be Rect{10, 20, 20, 30}.
         EXPECT_TRUE(same(i.destRect, Rect{10, 20, 60, 120})) << text(i.destRect);
         EXPECT_TRUE(same(i.sourceRect, Rect{0, 0, 10, 10}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordSpot r;
    r.setimage(Rect{0, 0, 50, 100});
    PictInfo change{};
    SetPictInfo_NotValid(&change);
    // Set after SetPictInfo_NotValid, so the mask holds just the bits of this case whatever that
    // call leaves in it.
    change.changeMask = c.mask;
    c.set(change);
    EXPECT_EQ(SetAltToPicInfo(&r.s, &change), 1);
    c.check(r.info());
  }
  RecordSpot r;
  // A zero mask asks for no change, which is reported as 0 instead of 1.
  PictInfo nothing{};
  EXPECT_EQ(SetAltToPicInfo(&r.s, &nothing), 0);
}

// An empty alt list differs from none. The setters find no record to write to in an empty one, and
// reads give aspect 0 and opacity 100; with a null list the answers are fill and opacity 0.
TEST(PictInfo, SpotsWithoutARecordReadDefaultsAndTakeNoWrites) {
  spot a = picturespot(100, Rect{0, 0, 10, 10}), b = picturespot(100, Rect{0, 0, 10, 10});
  SetAspectMode(a.alts, aspectrepeat);
  SetOpacity(a.alts, 20);
  EXPECT_EQ(GetAspectMode(b.alts), 0);
  EXPECT_EQ(GetAspectMode(a.alts), 0);
  EXPECT_EQ(GetOpacity(b.alts), 100);
  EXPECT_EQ(GetHandleSize(a.alts), 0);
  // Without an alt list at all: the fixed values.
  EXPECT_EQ(GetAspectMode(nullptr), aspectfill);
  EXPECT_EQ(GetOpacity(nullptr), 0);
  disposespot(a);
  disposespot(b);
}

TEST(PictureGeometry, AspectModesInTheirBox) {
  struct Case {
    SInt16 aspect;
    Rect source;
    Rect want;
  };
  const Rect box{0, 0, 200, 200};
  // A source 50 high and 100 wide fits a 200 square at the smaller of the scales 4 and 2, giving
  // 100 by 200; center then moves it down by (200 - 100) / 2 = 50. An unknown mode and an empty
  // source both give an empty rectangle, without dividing by zero.
  const Case cases[] = {
      {aspectclip, Rect{0, 0, 50, 100}, Rect{0, 0, 50, 100}},
      {aspectfit, Rect{0, 0, 50, 100}, Rect{0, 0, 100, 200}},
      {aspectcenter, Rect{0, 0, 50, 100}, Rect{50, 0, 150, 200}},
      {aspectfit, Rect{0, 0, 10, 50}, Rect{0, 0, 40, 200}},
      {aspectfill, Rect{0, 0, 50, 100}, box},
      {aspectrepeat, Rect{0, 0, 50, 100}, box},
      {7, Rect{0, 0, 50, 100}, Rect{0, 0, 0, 0}},
      {aspectfit, Rect{0, 0, 0, 0}, Rect{0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    EXPECT_EQ(text(aspectrect(c.aspect, box, c.source)), text(c.want));
  }
}

TEST(PictureGeometry, AnImageWellFitsItsPictureInsideItsFrame) {
  spot well = picturespot(kImageWellStyle, Rect{10, 10, 110, 110}, classbutton);
  ASSERT_EQ(New_PictInfoHandle(&well), 1);
  SetPictInfoHandle(&well, solidpicture(40, 30, 0xFF0000), 1);
  // The picture's corner stays at the spot's old corner and the frame grows outwards: 10 - 4 = 6,
  // 10 + 40 + 4 = 54 and 10 + 30 + 4 = 44.
  EXPECT_EQ(text(well.rect), "6,6,54,44");  // 48 x 38: the picture's size outset by 4
  EXPECT_EQ(text(picturebox(&well)), "10,10,50,40");
  Rect image;
  GetImageRect(well.alts, &image);
  EXPECT_EQ(text(image), "0,0,40,30");
  disposespot(well);
  // A locked graphic keeps its rectangle.
  spot locked = picturespot(100, Rect{0, 0, 5, 5});
  locked.flags = 0x1000;
  ASSERT_EQ(New_PictInfoHandle(&locked), 1);
  SetPictInfoHandle(&locked, solidpicture(40, 30, 0xFF0000), 1);
  EXPECT_EQ(text(locked.rect), "0,0,5,5");
  disposespot(locked);
}

TEST(PictureGeometry, RectanglesFollowAMovedSpot) {
  struct Case {
    const char* name;
    UInt32 flags;
    Rect requested;
    Rect wantSource;
    Rect wantFrame;
  };
  const Rect image{0, 0, 100, 100};
  // The move is 10 to the right. In the second case the request becomes 80 to 110 across, past the
  // image's edge at 100, so the source is pushed back to 70 to 100 with its width kept. An empty
  // frame is just shifted, unless the frame follows and takes the spot's new rectangle.
  const Case cases[] = {
      {"neither flag: frame and request move, source stays", 0, Rect{0, 0, 20, 20}, Rect{0, 0, 100, 100},
       Rect{0, 10, 0, 10}},
      {"source follows: pushed past the right edge comes back flush", pictflagsourcefollows, Rect{10, 70, 30, 100},
       Rect{10, 70, 30, 100}, Rect{0, 10, 0, 10}},
      {"frame follows", pictflagframefollows, Rect{0, 0, 20, 20}, Rect{0, 0, 100, 100}, Rect{0, 10, 50, 110}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordSpot r;
    PictInfo i = r.info();
    i.flags = c.flags, i.imageRect = i.sourceRect = image, i.requestedSourceRect = c.requested;
    writepictinfo(r.s.alts, i);
    // The spot must still have its old rectangle here, because the shift is the difference between
    // it and the new one.
    r.s.rect = Rect{0, 0, 50, 100};
    const Rect moved{0, 10, 50, 110};
    offsetpicturerects(&r.s, &moved);
    const PictInfo after = r.info();
    EXPECT_EQ(text(after.sourceRect), text(c.wantSource));
    EXPECT_EQ(text(after.frameRect), text(c.wantFrame));
    // The request moves by the full shift in all three cases and is not held inside the image,
    // unlike the source.
    Rect request = c.requested;
    OffsetRect(&request, 10, 0);
    EXPECT_EQ(text(after.requestedSourceRect), text(request));
  }
}

// Builds one packed entry, which the caller must dispose. The name needs to fit a length byte, so
// at most 255 characters; without data the entry can still be listed by name but does not
// unflatten.
Handle entry(const char* name, OSType effect = fourcc("blur"), bool withData = true) {
  Str255 pascal;
  pascal[0] = UInt8(std::strlen(name));
  std::memcpy(pascal + 1, name, pascal[0]);
  Handle data = nullptr;
  if (withData) PtrToHand("parm", &data, 4);
  Handle e = flattenFilterInfo(effect, 1, pascal, data);
  if (data) DisposeHandle(data);
  return e;
}

std::string names(Handle list) {
  Handle text = NewHandle(0);
  getfilterstring(text, 0, nullptr, list);
  std::string out(*text, std::size_t(GetHandleSize(text)));
  DisposeHandle(text);
  return out;
}

TEST(FilterList, AddingNamingRemovingAndTheLimit) {
  Handle list = nullptr;
  for (const char* name : {"Blur", "Edge", "Third"}) {
    Handle e = entry(name);
    EXPECT_EQ(addfilter(&list, e), 0);
    DisposeHandle(e);
  }
  EXPECT_EQ(names(list), "Blur,Edge,Third\r");
  SInt16 index = -2;
  // Names match without regard to case. The octal escape is the length byte and ends after three
  // digits; a hex escape would swallow the b that follows.
  EXPECT_EQ(filternametoidx(list, &index, reinterpret_cast<const unsigned char*>("\004blur")), 1);
  EXPECT_EQ(index, 0);
  const std::vector<UInt8> before(*list, *list + GetHandleSize(list));
  EXPECT_EQ(killfilterbyidx(list, 0), 0);
  EXPECT_EQ(filtercount(list), 2);
  // The count in the first two bytes has changed, so it is left out. The entry taken away is 15 +
  // 4 + 4 = 23 bytes, and those behind it must close up unchanged.
  EXPECT_EQ(std::vector<UInt8>(*list + 2, *list + GetHandleSize(list)),
            std::vector<UInt8>(before.begin() + 2 + 23, before.end()));
  EXPECT_EQ(killfilterbyidx(list, 9), 0);
  Handle more = entry("More");
  while (filtercount(list) < kFilterLimit) ASSERT_EQ(addfilter(&list, more), 0);
  const Size full = GetHandleSize(list);
  // A full list refuses the entry with an error and keeps its size.
  EXPECT_EQ(addfilter(&list, more), filterlisterror);
  EXPECT_EQ(GetHandleSize(list), full);
  DisposeHandle(more);
  DisposeHandle(list);
  EXPECT_EQ(names(nullptr), "");
}

TEST(FilterList, EntriesRoundTripAndDamageIsBounded) {
  // A length of 200 does not fit a signed byte, so this also shows that the length byte is read as
  // unsigned.
  std::string longname(200, 'n');
  Handle e = entry(longname.c_str(), fourcc("edge"));
  OSType effect;
  UInt8 reserved;
  SInt16 enabled;
  Str255 name;
  SInt32 length;
  Handle data = nullptr;
  ASSERT_EQ(unFlattenFilterInfo(e, &effect, &reserved, &enabled, name, &length, &data), 1);
  EXPECT_EQ(effect, fourcc("edge"));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), longname);
  EXPECT_EQ(length, 4);
  DisposeHandle(data);
  DisposeHandle(e);
  Handle bare = entry("Bare", fourcc("blur"), false);
  EXPECT_EQ(unFlattenFilterInfo(bare, &effect, &reserved, &enabled, name, &length, &data), 0);
  DisposeHandle(bare);
  // A list whose count promises more than its bytes hold, and an entry running past the end.
  Handle list = nullptr;
  Handle one = entry("One");
  addfilter(&list, one);
  // The stored count is not believed beyond the bytes present: it says 5, one entry fits, and the
  // answer is 1.
  putbe16(*list, 5);
  EXPECT_EQ(filtercount(list), 1);
  // Offset 2 is where the first entry's length stands. At 4000 it runs past the handle, so not
  // even that entry counts.
  putbe32(*list + 2, 4000);
  EXPECT_EQ(filtercount(list), 0);
  EXPECT_EQ(getfilterbyidx(0, list), nullptr);
  DisposeHandle(one);
  DisposeHandle(list);
}

TEST(FilterList, OffsetsCountsAndTheListOfADescribedSpot) {
  Handle list = nullptr;
  for (const char* name : {"Blur", "Edge"}) {
    Handle e = entry(name);  // 15 + 4 + 4 bytes each
    addfilter(&list, e);
    DisposeHandle(e);
  }
  // The first entry starts after the two count bytes, the next at 2 + 23 = 25, and 48 is the end,
  // where a third would go. Beyond that the answer is 0, which cannot be a real offset.
  const std::vector<std::pair<SInt16, Size>> offsets{{-1, 2}, {0, 2}, {1, 25}, {2, 48}, {3, 0}};
  for (const auto& [index, offset] : offsets) EXPECT_EQ(getfilteroffsetbyidx(list, index), offset) << index;
  EXPECT_EQ(getfilteroffsetbyidx(nullptr, 0), 0);
  EXPECT_EQ(countfilters(list), 2);
  setfiltercount(list, 1);
  EXPECT_EQ(filtercount(list), 1);
  setfiltercount(list, 2);
  // Only graphics other than lines have a filter list.
  struct Case {
    SInt16 style, spotclass;
    bool listed;
  };
  for (const Case& c : {Case{100, 0, true}, Case{103, 0, false}, Case{211, 1, false}}) {
    spot s = picturespot(c.style, Rect{0, 0, 10, 10}, c.spotclass);
    New_PictInfoHandle(&s);
    // The spot's alt list owns its filter list and disposes it with the spot.
    Handle filters = list;
    // A copy for each spot, since disposespot frees it while the original serves the next case.
    ASSERT_EQ(HandToHand(&filters), noErr);
    SetPictFilterHandle(s.alts, filters);
    Handle spots = NewHandleClear(sizeof(spot));
    // The record is copied bit by bit and shares the alt list with s; disposing the array frees no
    // alt list, so disposespot(s) remains the one owner.
    recordsof<spot>(spots)[0] = s;
    objread d{};
    d.kind = refspot;
    d.spotlist = spots;
    EXPECT_EQ(getfilters(&d), c.listed ? filters : nullptr) << c.style;
    d.spotindex = 1;
    EXPECT_EQ(getfilters(&d), nullptr);
    DisposeHandle(spots);
    disposespot(s);
  }
  DisposeHandle(list);
}

TEST(FilterList, AWholeListIsWalkedOnceForItsNamesAndFilters) {
  // A list at the limit: every name from one walk; removing at the cursor keeps the walk going.
  Handle list = nullptr;
  Handle e = entry("Step");
  for (SInt16 i = 0; i < kFilterLimit; ++i) ASSERT_EQ(addfilter(&list, e), 0);
  DisposeHandle(e);
  std::string expected;
  for (SInt16 i = 0; i < kFilterLimit; ++i) expected += i ? ",Step" : "Step";
  EXPECT_EQ(names(list), expected + "\r");
  filterwalk walk(list);
  while (walk.atentry() && walk.index() < 3) walk.next();
  // The walk stays at index 3 after a removal, so a loop must not call next as well or it would
  // skip the entry that moved up.
  ASSERT_EQ(walk.remove(), 0);  // the entry behind moves into place 3
  EXPECT_TRUE(walk.atentry());
  EXPECT_EQ(walk.index(), 3);
  EXPECT_EQ(filtercount(list), kFilterLimit - 1);
  DisposeHandle(list);
}

TEST(PictureText, LinesOfAGraphicWithoutAltListAndWithFilters) {
  spot plain = picturespot(100, Rect{0, 0, 10, 10});
  DisposeHandle(plain.alts);
  plain.alts = nullptr;
  Handle out = NewHandle(0);
  ASSERT_EQ(GetPictureInfo(&plain, out, tkpictureinfo), 0);
  EXPECT_EQ(std::string(*out, std::size_t(GetHandleSize(out))),
            "dontCacheBits=false\rdestRect=0,0,0,0\rimageRect=0,0,0,0\rmagnify=1.000000\r"
            "opColor=65535,65535,65535\rpictureData=false\rpicturePath=embedded\rsourceRect=0,0,0,0\r"
            "rotation=0\rquad=0,0,0,0,0,0,0,0\rclickThrough=false\rclickThroughLevel=0\raspect=fill\r"
            "opacity=0");
  // Nothing appended: the text before is left whole.
  SetHandleSize(out, 0);
  // The text ends without a return after its last line, so that return has to be dropped
  // somewhere; one that was there before the call must survive.
  PtrAndHand("keep\r", out, 5);
  GetPictureInfo(&plain, out, tkfilters);
  EXPECT_EQ(std::string(*out, std::size_t(GetHandleSize(out))), "keep\r");
  DisposeHandle(out);

  RecordSpot r;
  Handle list = nullptr;
  for (const char* name : {"Blur", "Edge"}) {
    Handle e = entry(name);
    addfilter(&list, e);
    DisposeHandle(e);
  }
  SetPictFilterHandle(r.s.alts, list);
  out = NewHandle(0);
  GetPictureInfo(&r.s, out, tkpictureinfo);
  const std::string all(*out, std::size_t(GetHandleSize(out)));
  // The list's own closing return must not leave an empty line between filters and clickThrough.
  EXPECT_NE(all.find("\rquad=0,0,0,0,0,0,0,0\rfilters=Blur,Edge\rclickThrough=false\r"), std::string::npos) << all;
  SetHandleSize(out, 0);
  GetPictureInfo(&r.s, out, tkopcolor);
  EXPECT_EQ(std::string(*out, std::size_t(GetHandleSize(out))), "65535,65535,65535");
  DisposeHandle(out);
  // A button that is not an image well reads as a spot without alt list.
  r.s.type = 200, r.s.spotclass = classbutton;
  out = NewHandle(0);
  GetPictureInfo(&r.s, out, tkaspect);
  EXPECT_EQ(std::string(*out, std::size_t(GetHandleSize(out))), "fill");
  DisposeHandle(out);
}

TEST(PictureText, TheObjectGetterReadsPicturePropertiesAsValues) {
  RecordSpot r;
  PictInfo i = r.info();
  i.rotation = 45;
  writepictinfo(r.s.alts, i);
  spot button = picturespot(200, Rect{0, 0, 10, 10}, classbutton);
  // The cases hold pointers, so both spots have to outlive the loop.
  const std::vector<std::tuple<const spot*, SInt16, std::string>> cases{
      {&r.s, tkopcolor, "65535,65535,65535"},
      {&r.s, tkrotation, "45"},
      {&r.s, tkpicturedata, "true"},
      {&r.s, tkfilters, ""},
      {&button, tkpicturedata, "false"},  // not an image well: as without alt list
      {&button, tkaspect, "fill"},
  };
  for (const auto& [s, token, expected] : cases) {
    SCOPED_TRACE(token);
    EXPECT_TRUE(ispicturepropertytoken(token));
    fred value{};
    ASSERT_EQ(getpictureproperty(token, *s, &value), 0);
    EXPECT_EQ(valuetext(value), expected);
    disposfred(&value);
  }
  fred untouched{};
  EXPECT_FALSE(ispicturepropertytoken(4189));  // name
  // A token that is no picture property gives -1, not an empty value.
  EXPECT_EQ(getpictureproperty(4189, r.s, &untouched), -1);
  disposespot(button);
}

}  // namespace
