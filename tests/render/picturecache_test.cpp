// The picture cache and picture drawing: eviction, depths, filters, files, tiles, opacity, magnify.
#include "picturedoubles.h"

#include "platform/core/files/hfspaths.h"
#include "platform/gui/draw/quickdraw.h"
#include "render/pictures/filterlist.h"
#include "render/pictures/picturecache.h"
#include "render/pictures/picturedraw.h"
#include "render/pictures/picturefilters.h"
#include "render/pictures/pictureinstall.h"
#include "media/pictureroutes.h"
#include "platform/gui/effects/effectrenderers.h"
#include "store/memoryroutes.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "render/pictures/picturegeometry.h"
#include "render/pictures/pictinfo.h"
#include "shell/globals.h"
#include "store/altlists.h"
#include "store/objread.h"
#include "tests/platformgui/drawsupport.h"
#include "tests/support/fixturefile.h"
#include "tests/support/tempdir.h"
#include "values/handlearrays.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs pictures through the cache and onto an offscreen world, then reads back cache entries and
// pixels. SetPictInfoHandle gives a spot its picture and already makes a cache entry,
// getcachepicture and DrawPictureInfo use or rebuild that entry, and filters, rotation and ink
// take effect when bits are built. Tests that change such a property therefore call killpictbuffer
// before drawing. The cache, its limit, the screen depth and the result text are global, so SetUp
// resets them before a test and TearDown empties the cache.
class PictureObjects : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureGuiApplication();
    installpicturefilters();
  }
  void SetUp() override {
    resetpicturedoubles();
    purgepictbuffer();
    // One test leaves the limit at 2, which would make later tests lose entries they count on.
    setpictcachelimit(kPictureCacheDefault);
    mainglobals.maindepth = 32;
    // The handle is made once and then emptied before each test, so the text of an earlier test is
    // not taken for this one's.
    if (!mainglobals.resulttext) mainglobals.resulttext = NewHandle(0);
    SetHandleSize(mainglobals.resulttext, 0);
  }
  void TearDown() override { purgepictbuffer(); }
};

// A graphic showing an embedded picture of the given size and colour.
struct PictureSpot {
  spot s;
  PictureSpot(const Rect& rect, int width, int height, UInt32 colour, SInt16 style = 100) {
    s = picturespot(style, rect);
    EXPECT_EQ(New_PictInfoHandle(&s), 1);
    // Set before the picture goes in, because SetPictInfoHandle is where an unlocked spot would
    // take the picture's size.
    s.flags = 0x1000;  // locked: the spot keeps its rectangle
    SetPictInfoHandle(&s, solidpicture(width, height, colour), 1);
  }
  ~PictureSpot() {
    // The entry is found through a key made from the spot's data, so it has to go while that data
    // still exists.
    killpictbuffer(&s);
    disposespot(s);
  }
};

// A file's path as the engine stores it in a picture object: HFS text.
Handle pathhandle(const std::string& posix) {
  // A path with no HFS form is passed on as it stands instead of failing here.
  const std::string hfs = PosixPathToHFS(posix).value_or(posix);
  Handle path = nullptr;
  PtrToHand(hfs.data(), &path, Size(hfs.size()));
  // The callers hand this handle to SetPictInfoHandle and do not dispose it.
  return path;
}

// Builds a list from name and data pairs. The effect code depends on the first letter alone: E
// gives edge and other names blur, so "NoData" is a blur entry. The caller passes the list on to a
// spot, which then owns it.
Handle filterlist(std::initializer_list<std::pair<const char*, bool>> filters) {
  Handle list = nullptr;
  for (const auto& [name, withdata] : filters) {
    Handle data = nullptr;
    if (withdata) {
      // An empty atom container is still valid filter data; the filter then goes by the entry's
      // own code. Leaving the handle null instead makes an entry that cannot be unflattened.
      const std::string parameters = FlattenAtomContainer({});
      PtrToHand(parameters.data(), &data, Size(parameters.size()));
    }
    Str255 pascal;
    pascal[0] = UInt8(std::strlen(name));
    std::memcpy(pascal + 1, name, pascal[0]);
    Handle e = flattenFilterInfo(fourcc(name[0] == 'E' ? "edge" : "blur"), 1, pascal, data);
    addfilter(&list, e);
    DisposeHandle(e);
    if (data) DisposeHandle(data);
  }
  return list;
}

TEST_F(PictureObjects, TheTwentyFirstPictureEvictsTheLeastRecentlyDrawn) {
  // Held by pointer because a growing vector would otherwise copy and destroy the spots, and the
  // destructor removes cache entries and disposes handles.
  std::vector<std::unique_ptr<PictureSpot>> spots;
  for (int i = 0; i < 21; ++i) {
    spots.push_back(std::make_unique<PictureSpot>(Rect{0, 0, 10, 10}, 4 + i, 4, 0x102030));
    // With i at 19 the cache holds its 20 entries. Looking up spot 0 gives it a new stamp, so the
    // next picture pushes out spot 1. The widths 4 to 24 keep the pictures apart.
    if (i == 19) {
      pictbuffer e;
      EXPECT_GE(findpictbuffer(&spots[0]->s, &e), 0);  // the first is drawn again: the second is oldest
    }
  }
  EXPECT_EQ(pictcachecount(), 20);
  EXPECT_GE(findpictbuffer(&spots[0]->s, nullptr), 0);
  EXPECT_LT(findpictbuffer(&spots[1]->s, nullptr), 0);
  // The setter holds the limit within 1 to 20, so 50 becomes 20 and 0 becomes 1.
  setpictcachelimit(50);
  EXPECT_EQ(getpictcachelimit(), 20);
  setpictcachelimit(0);
  EXPECT_EQ(getpictcachelimit(), 1);
  // The limit is the global property's field, as its setter leaves it.
  purgepictbuffer();
  // Written straight to the global, past the setter, to show that the cache reads the field when
  // it adds an entry: three more pictures leave two.
  mainglobals.pictcachelimit = 2;
  for (int i = 0; i < 3; ++i) spots.push_back(std::make_unique<PictureSpot>(Rect{0, 0, 10, 10}, 40 + i, 4, 0));
  EXPECT_EQ(pictcachecount(), 2);
}

TEST_F(PictureObjects, KeysFollowTheDataNotItsAddress) {
  PictureSpot a(Rect{0, 0, 10, 10}, 8, 8, 0x112233);
  std::string before, after;
  ASSERT_EQ(get_id_from_spot(&a.s, &before, 7), 1);
  // Same size, other bytes, perhaps at the same address: another key.
  Handle data = getaltdata(a.s.alts, altpicture);
  (*data)[GetHandleSize(data) - 4] ^= 0x55;
  // The changed byte lies inside the picture data and the size is the same, so the key has to
  // depend on the contents. A key built from size or address alone would show the old picture.
  ASSERT_EQ(get_id_from_spot(&a.s, &after, 7), 1);
  EXPECT_NE(before, after);
  // Paths: the whole path, case ignored.
  spot p = picturespot(100, Rect{0, 0, 10, 10});
  New_PictInfoHandle(&p);
  SetStorageMode(p.alts, 1);
  // With 309 characters the path is longer than a Pascal string can hold, so a key cut at 255
  // would fail the comparison.
  const std::string path = "Disk:" + std::string(300, 'a') + ".png";
  Handle text = nullptr;
  PtrToHand(path.data(), &text, Size(path.size()));
  // The alt list takes over the text handle, which is why it is not disposed here.
  setaltdata(p.alts, text, altpicture);
  std::string key;
  ASSERT_EQ(get_id_from_spot(&p, &key, 0), 1);
  EXPECT_EQ(key, path);
  disposespot(p);
}

TEST_F(PictureObjects, DepthFollowsRowsAndAlphaInks) {
  PictureSpot wide(Rect{0, 0, 10, 10}, 8, 8, 0);
  // Depth is limited by the bytes in a row. A width of 5000 needs 20000 bytes at 32 bits but 10000
  // at 16, and the alpha ink does not go below 16 even on an 8-bit screen.
  wide.s.word54 = 256;
  const Rect bounds{0, 0, 10, 5000};
  Handle pic = solidpicture(16, 4, 0);
  mainglobals.maindepth = 8;
  EXPECT_EQ(pictbufferdepth(&wide.s, reinterpret_cast<PicHandle>(pic), bounds), 16);
  wide.s.word54 = 0;
  // Without the ink the depth may drop further: 20000 pixels take 20000 bytes at 8 bits, too many,
  // and 10000 at 4 bits.
  EXPECT_EQ(pictbufferdepth(&wide.s, reinterpret_cast<PicHandle>(pic), Rect{0, 0, 10, 20000}), 4);
  mainglobals.maindepth = 32;
  // A row of 4095 pixels takes 16380 bytes at 32 bits, which still fits, so the screen's depth is
  // kept.
  EXPECT_EQ(pictbufferdepth(&wide.s, reinterpret_cast<PicHandle>(pic), Rect{0, 0, 10, 4095}), 32);
  DisposeHandle(pic);
}

TEST_F(PictureObjects, AWidePictureWithAnAlphaInkIsCachedAtSixteenBits) {
  TempDir dir;
  // The width has to exceed what a 32-bit row allows, while three rows keep the file small.
  QImage image(5000, 3, QImage::Format_ARGB32);
  image.fill(qRgba(10, 20, 30, 128));
  const std::string file = dir.file("wide.png");
  ASSERT_TRUE(image.save(QString::fromStdString(file), "PNG"));
  spot s = picturespot(100, Rect{0, 0, 3, 100});
  New_PictInfoHandle(&s);
  s.flags = 0x1000;
  s.word54 = 256;
  SetPictInfoHandle(&s, pathhandle(file), 0);
  pictbuffer e;
  ASSERT_EQ(getcachepicture(&s, &e), 1);
  EXPECT_EQ(e.kind, SInt32(pictkindbits));
  EXPECT_EQ(e.buffer.depth, 16);
  // The bits keep the picture's own width; they are not scaled to the spot, which is 100 wide.
  EXPECT_EQ(e.bounds.right, 5000);
  killpictbuffer(&s);
  disposespot(s);
}

TEST_F(PictureObjects, FiltersRunWhenBitsAreCachedAndDropEntriesWithoutData) {
  for (bool dontcache : {false, true}) {
    SCOPED_TRACE(dontcache ? "dontCacheBits" : "cached bits");
    PictureSpot p(Rect{0, 0, 9, 9}, 9, 9, 0xFFFFFF);
    SetPictFilterHandle(p.s.alts, filterlist({{"Blur", true}, {"NoData", false}}));
    if (dontcache) SetDontCacheMode(&p.s, 1);
    // The constructor already cached the picture without filters, so that entry must go before the
    // filters can run.
    killpictbuffer(&p.s);
    pictbuffer e;
    ASSERT_EQ(getcachepicture(&p.s, &e), 1);
    EXPECT_EQ(e.kind, dontcache ? SInt32(pictkindembedded) : SInt32(pictkindbits));
    // Building the bits runs the filters and takes out the entry whose data cannot be unflattened,
    // which changes the spot's own list from 2 to 1. Without cached bits the list is not touched.
    EXPECT_EQ(filtercount(GetPictFilterHandle(p.s.alts)), dontcache ? 2 : 1);
  }
}

TEST_F(PictureObjects, ABlurChangesTheDrawnPictureUnlessBitsAreNotCached) {
  // Black on the left half, white on the right: a blur makes grays at the border.
  for (bool dontcache : {false, true}) {
    SCOPED_TRACE(dontcache ? "dontCacheBits" : "cached bits");
    TestWorld world(32, 20, 10);
    spot s = picturespot(100, Rect{0, 0, 10, 20});
    New_PictInfoHandle(&s);
    s.flags = 0x1000;
    SetPictInfoHandle(&s, picturefrom(20, 10, [](int h, int) { return h < 10 ? 0u : 0xFFFFFFu; }), 1);
    if (dontcache) SetDontCacheMode(&s, 1);
    SetPictFilterHandle(s.alts, filterlist({{"Blur", true}}));
    killpictbuffer(&s);
    DrawPictureInfo(&s);
    // Column 10 is the first white one, so the blur mixes in black from its left. Both bounds are
    // needed: the pixel must be neither black nor still white.
    const UInt32 border = world.pixel(10, 5);
    if (dontcache) {
      EXPECT_EQ(border, 0xFFFFFFu);
    } else {
      EXPECT_GT(border & 0xFF, 0x40u);
      EXPECT_LT(border & 0xFF, 0xF0u);
    }
    killpictbuffer(&s);
    disposespot(s);
  }
}

TEST_F(PictureObjects, RepeatTilesTheBoxAndClipsTheLastTiles) {
  TestWorld world(32, 120, 60);
  spot s = picturespot(100, Rect{0, 0, 50, 100});
  New_PictInfoHandle(&s);
  s.flags = 0x1000;
  // 30 x 20 red tiles with a black top-left pixel each.
  SetPictInfoHandle(&s, picturefrom(30, 20, [](int h, int v) { return h == 0 && v == 0 ? 0u : 0xFF0000u; }), 1);
  PictInfo change{};
  SetPictInfo_NotValid(&change);
  // Just the aspect bit is on, so the source and the other fields of the change record are
  // ignored.
  change.changeMask = pictchangeaspect;
  change.aspect = aspectrepeat;
  SetAltToPicInfo(&s, &change);
  DrawPictureInfo(&s);
  int corners = 0;
  for (int v = 0; v < 60; ++v)
    for (int h = 0; h < 120; ++h) corners += world.pixel(h, v) == 0;
  // Tiles start at 0, 30, 60 and 90 across and at 0, 20 and 40 down. The last column and the last
  // row have 10 pixels left in the 100 by 50 spot. Counting over the larger world also catches
  // tiles drawn outside it.
  EXPECT_EQ(corners, 12);                       // 4 columns by 3 rows
  EXPECT_EQ(world.pixel(90, 40), 0u);           // the last tile, clipped, still starts there
  EXPECT_EQ(world.pixel(99, 49), 0xFF0000u);
  EXPECT_EQ(world.pixel(100, 10), 0xFFFFFFu);   // outside the spot
  EXPECT_EQ(world.pixel(10, 50), 0xFFFFFFu);
  killpictbuffer(&s);
  disposespot(s);
}

TEST_F(PictureObjects, OpacityWithTheAlphaInk) {
  for (SInt16 ink : {SInt16(256), SInt16(0)}) {
    SCOPED_TRACE(ink);
    TestWorld world(32, 20, 20);
    PictureSpot p(Rect{0, 0, 10, 10}, 10, 10, 0x000000);
    p.s.word54 = ink;
    SetOpacity(p.s.alts, 50);
    // Drops the entry made by the constructor, so the draw builds a new one with the ink and
    // opacity now set.
    killpictbuffer(&p.s);
    DrawPictureInfo(&p.s);
    const UInt32 red = (world.pixel(5, 5) >> 16) & 0xFF;
    if (ink == 256) {
      // Opacity 50 gives about half of white's 255, near 127, and the range leaves room for
      // rounding. With ink 0 the opacity is stored but has no effect, and black stays black.
      EXPECT_GE(red, 126u);  // black at alpha 128 over white
      EXPECT_LE(red, 129u);
    } else {
      EXPECT_EQ(red, 0u);
    }
  }
}

TEST_F(PictureObjects, RotationWinsOverTheQuadrilateralAndNeedsCachedBits) {
  struct Case {
    const char* name;
    bool dontcache;
    bool quad;
    bool rotated;
  };
  for (const Case c : {Case{"rotation 90", false, false, true}, Case{"rotation 90 and a quadrilateral", false, true, true},
                       Case{"rotation 90 with dontCacheBits", true, false, false}}) {
    SCOPED_TRACE(c.name);
    TestWorld world(32, 20, 20);
    spot s = picturespot(100, Rect{0, 0, 20, 20});
    New_PictInfoHandle(&s);
    s.flags = 0x1000;
    // Red on the left, blue on the right: turned clockwise, red is on top.
    SetPictInfoHandle(&s, picturefrom(20, 20, [](int h, int) { return h < 10 ? 0xFF0000u : 0x0000FFu; }), 1);
    PictInfo change{};
    SetPictInfo_NotValid(&change);
    change.changeMask = pictchangerotation | (c.quad ? pictchangequad : 0u);
    change.rotation = 90;
    // Were this quadrilateral used, the picture would shrink into the top left 5 by 5 pixels and
    // both probes below would miss it.
    change.quad = {Point{0, 0}, Point{0, 5}, Point{5, 5}, Point{5, 0}};
    SetAltToPicInfo(&s, &change);
    if (c.dontcache) SetDontCacheMode(&s, 1);
    killpictbuffer(&s);
    DrawPictureInfo(&s);
    MatrixRecord m;
    if (c.rotated) {
      EXPECT_EQ(world.pixel(10, 3), 0xFF0000u);
      EXPECT_EQ(world.pixel(10, 16), 0x0000FFu);
      // The rotation is kept as a matrix in the alt list; with dontCacheBits there is none to
      // read, and the picture is drawn upright.
      EXPECT_EQ(GetPictMatrix(s.alts, &m), 1);
    } else {
      EXPECT_EQ(world.pixel(3, 10), 0xFF0000u);
      EXPECT_EQ(world.pixel(16, 10), 0x0000FFu);
      EXPECT_EQ(GetPictMatrix(s.alts, &m), 0);
    }
    killpictbuffer(&s);
    disposespot(s);
  }
}

TEST_F(PictureObjects, MagnifyDoublesTheCentreInsideAnOval) {
  TestWorld world(32, 60, 60);
  // Blue around a red centre of 20 x 20: doubled, the red fills the oval's middle 40 x 40.
  const Rect r{0, 0, 40, 40};
  spot s = picturespot(102, r);
  New_PictInfoHandle(&s);
  s.flags = 0x1000;
  SetPictInfoHandle(&s, picturefrom(40, 40, [](int h, int v) {
                      return (h < 10 || h >= 30 || v < 10 || v >= 30) ? 0x0000FFu : 0xFF0000u;
                    }), 1);
  // The red centre runs from 10 to 30. Doubled about the middle at 20 it runs from 0 to 40, so
  // column 3, blue at normal size, turns red.
  SetMag(s.alts, 2.0f);
  DrawPictureInfo(&s);
  EXPECT_EQ(world.pixel(20, 20), 0xFF0000u);
  EXPECT_EQ(world.pixel(3, 20), 0xFF0000u);  // was blue; the doubled centre reaches the oval's edge
  EXPECT_EQ(world.pixel(1, 1), 0xFFFFFFu);   // outside the oval
  // A stored magnify beyond any rectangle is pinned: still the centre, still inside the oval.
  SetMag(s.alts, std::numeric_limits<float>::infinity());
  killpictbuffer(&s);
  DrawPictureInfo(&s);
  EXPECT_EQ(world.pixel(20, 20), 0xFF0000u);
  EXPECT_EQ(world.pixel(1, 1), 0xFFFFFFu);
  killpictbuffer(&s);
  disposespot(s);
}

TEST_F(PictureObjects, SpotsShowingOneFileShareItsEntry) {
  TempDir dir;
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(qRgb(1, 2, 3));
  const std::string file = dir.file("shared.png");
  ASSERT_TRUE(image.save(QString::fromStdString(file), "PNG"));
  spot a = picturespot(100, Rect{0, 0, 4, 6}), b = picturespot(100, Rect{10, 10, 14, 16});
  for (spot* s : {&a, &b}) {
    New_PictInfoHandle(s);
    SetPictInfoHandle(s, pathhandle(file), 0);
  }
  // The key of a file picture is its path, not the spot, so the second spot finds the entry made
  // by the first.
  EXPECT_EQ(pictcachecount(), 1);
  pictbuffer first, again;
  ASSERT_GE(findpictbuffer(&a, &first), 0);
  ASSERT_GE(findpictbuffer(&b, &again), 0);
  EXPECT_GT(again.stamp, first.stamp);  // drawing either restamps the one entry
  // Removing through one spot removes the shared entry for the other too, so b has nothing left to
  // kill.
  killpictbuffer(&a);
  EXPECT_EQ(pictcachecount(), 0);
  disposespot(a);
  disposespot(b);
}

TEST_F(PictureObjects, PathsNameImageFilesAndTextFilesFail) {
  TempDir dir;
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(qRgb(0, 200, 0));
  for (const char* format : {"png", "tiff", "webp"}) {
    SCOPED_TRACE(format);
    const std::string file = dir.file(std::string("green.") + format);
    // Quality 100 keeps the colour exact, which the pixel test below needs: 200 is 0xC8.
    ASSERT_TRUE(image.save(QString::fromStdString(file), format, 100));
    TestWorld world(32, 10, 10);
    spot s = picturespot(100, Rect{0, 0, 4, 6});
    New_PictInfoHandle(&s);
    SetPictInfoHandle(&s, pathhandle(file), 0);
    // A failed load leaves the alt list null, as the text file below shows, so this stops before
    // drawing without a picture.
    ASSERT_NE(s.alts, nullptr);
    DrawPictureInfo(&s);
    EXPECT_EQ(world.pixel(2, 2), 0x00C800u);
    killpictbuffer(&s);
    disposespot(s);
  }
  const std::string notes = dir.file("notes.txt");
  std::ofstream(notes) << "no picture here\n";
  spot s = picturespot(100, Rect{0, 0, 4, 6});
  New_PictInfoHandle(&s);
  SetPictInfoHandle(&s, pathhandle(notes), 0);
  EXPECT_EQ(s.alts, nullptr);  // the picture info, the path and the alt list went with the failure
  disposespot(s);
}

// A world of the depth whose left half is black and right half white, 20 x 10.
struct HalfWorld {
  TestWorld world;
  explicit HalfWorld(int depth) : world(depth, 20, 10) {
    const Rect left{0, 0, 10, 10};
    // Paints into the current port, so the world member must already have been set up by the time
    // this runs.
    PaintRect(&left);
  }
  // The pixel map still belongs to the world, so the pointer must not outlive it.
  PixMap* map() const { return *GetGWorldPixMap(world.world()); }
};

TEST_F(PictureObjects, FiltersAreRenderersOfTheEffectRegistryAtEveryDepth) {
  for (OSType code : {fourcc("blur"), fourcc("edge"), fourcc("embs"), fourcc("shrp")})
    EXPECT_NE(FindEffectRenderer(code), nullptr);
  const Rect all{0, 0, 10, 20};
  for (int depth : {8, 16, 32}) {
    SCOPED_TRACE(depth);
    HalfWorld half(depth);
    // White is read from the world because its pixel value after the depth conversion need not be
    // the same at 8, 16 and 32 bits.
    const UInt32 white = half.world.pixel(15, 5);
    EXPECT_TRUE(applypicturefilter({LongAtom(fourcc("what"), 1, fourcc("blur"))}, half.map(), all));
    EXPECT_NE(half.world.pixel(10, 5), white);  // the border grays
    EXPECT_EQ(half.world.pixel(15, 5), white);  // away from it nothing changes
  }
  HalfWorld unknown(32);
  const std::vector<UInt8> before = unknown.world.snapshot();
  // An unknown code must fail before a pixel is written, so the whole world is compared and not
  // just one probe.
  EXPECT_FALSE(applypicturefilter({LongAtom(fourcc("what"), 1, fourcc("zzzz"))}, unknown.map(), all));
  EXPECT_EQ(unknown.world.snapshot(), before);
}

TEST_F(PictureObjects, AStoredDescriptionNamesItsOwnFilterAndBadParametersAreSkipped) {
  struct Case {
    const char* name;
    std::string parameters;
    bool changes;
  };
  // The entry itself says blur in the three cases. A 'what' atom in the data overrides that code,
  // so zzzz finds no renderer, and four loose bytes are no container, so the filter is passed
  // over.
  const std::vector<Case> cases{
      {"the entry's code", FlattenAtomContainer({}), true},
      {"the container's 'what' wins", FlattenAtomContainer({LongAtom(fourcc("what"), 1, fourcc("zzzz"))}), false},
      {"no atom container", "parm", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world(32, 20, 10);
    spot s = picturespot(100, Rect{0, 0, 10, 20});
    New_PictInfoHandle(&s);
    s.flags = 0x1000;
    SetPictInfoHandle(&s, picturefrom(20, 10, [](int h, int) { return h < 10 ? 0u : 0xFFFFFFu; }), 1);
    Handle data = nullptr;
    PtrToHand(c.parameters.data(), &data, Size(c.parameters.size()));
    Handle entry = flattenFilterInfo(fourcc("blur"), 1, reinterpret_cast<const unsigned char*>("\004Blur"), data);
    Handle list = nullptr;
    addfilter(&list, entry);
    SetPictFilterHandle(s.alts, list);
    killpictbuffer(&s);
    DrawPictureInfo(&s);
    EXPECT_EQ(world.pixel(10, 5) != 0xFFFFFFu, c.changes);
    EXPECT_EQ(filtercount(GetPictFilterHandle(s.alts)), 1);  // kept: only unflattening failures drop
    // addfilter has copied the entry into the list, so the entry and its data can go here while
    // the list stays with the spot.
    DisposeHandle(entry);
    DisposeHandle(data);
    killpictbuffer(&s);
    disposespot(s);
  }
}

TEST_F(PictureObjects, MovedPictureDataTakesItsEntryToTheNewSpot) {
  PictureSpot source(Rect{0, 0, 10, 10}, 8, 8, 0x123456);
  pictbuffer e;
  ASSERT_EQ(getcachepicture(&source.s, &e), 1);
  ASSERT_EQ(pictcachecount(), 1);
  // The target holds the source's alt list under its own id.
  Handle spots = NewHandleClear(sizeof(spot));
  // The copy shares the alt list handle with the source. Only the id tells the two apart, and it
  // is part of the key of an embedded picture. Disposing the array later leaves the alt list to
  // the source's destructor.
  recordsof<spot>(spots)[0] = source.s;
  recordsof<spot>(spots)[0].id = 9;
  objread d{};
  d.kind = refspot;
  d.spotlist = spots;
  d.spotindex = 0;
  d.location.window = reinterpret_cast<WindowRef>(1);  // only tested for being open
  // Renames the entry instead of building it again, so the new spot finds it at index 0 and the
  // old one finds nothing.
  EXPECT_EQ(swapictbuffer(&d, SInt32(source.s.id), 9, 1), 0);
  pictbuffer moved;
  EXPECT_EQ(findpictbuffer(&recordsof<spot>(spots)[0], &moved), 0);
  EXPECT_EQ(findpictbuffer(&source.s, nullptr), -1);
  EXPECT_EQ(swapictbuffer(&d, 1234, 9, 1), -1);  // no entry under that number
  d.location.window = nullptr;                   // no open window: the entry goes
  EXPECT_EQ(swapictbuffer(&d, 9, 10, 1), -1);
  EXPECT_EQ(pictcachecount(), 0);
  DisposeHandle(spots);
}

TEST_F(PictureObjects, TheMemoryGuardAndThePurgeReachTheCache) {
  // Emptied first, so the checks below show that installpictures fills in the routes.
  memoryhooks = memoryroutes{};
  picturehooks = pictureroutes{};
  installpictures();
  EXPECT_EQ(memoryhooks.cleanpicts, &cleanpicts);
  EXPECT_EQ(picturehooks.purgepictbuffer, &purgepictbuffer);
  PictureSpot a(Rect{0, 0, 10, 10}, 8, 8, 0), b(Rect{0, 0, 10, 10}, 9, 9, 0);
  ASSERT_EQ(pictcachecount(), 2);
  // The memory guard gives up one entry per call and reports 1 for it, while the purge empties the
  // cache.
  EXPECT_EQ(memoryhooks.cleanpicts(), 1);
  EXPECT_EQ(pictcachecount(), 1);
  picturehooks.purgepictbuffer();
  EXPECT_EQ(pictcachecount(), 0);
  memoryhooks = memoryroutes{};
  picturehooks = pictureroutes{};
}

TEST_F(PictureObjects, FixtureProjectsCarryPictureObjectsAndTheirFiles) {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  fixturepicture tiled = embeddedpicture(fixturepicturebytes(30, 20, 0xFF0000));
  tiled.info.aspect = aspectrepeat;
  // The second filter is switched off and has no data, yet its name must still appear in the list
  // read back below.
  tiled.filters = {{"Blur", fourcc("blur"), true, FlattenAtomContainer({})}, {"Edge", fourcc("edge"), false, ""}};
  // A matrix record is nine 32-bit values, 36 bytes; the contents do not matter here, just that a
  // matrix is found.
  tiled.matrix = std::string(36, '\1');
  QImage green(6, 4, QImage::Format_RGB32);
  green.fill(qRgb(0, 200, 0));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(green.save(&buffer, "PNG"));
  p.files = {picturefile("blue.pict", fixturepicturebytes(6, 4, 0x0000FF)), {"green.png", png.toStdString()}};
  addcard(w, addbackground(w, "B"), "One",
          {picturegraphic(100, "Tiled", tiled), picturegraphic(211, "Well", embeddedpicture(fixturepicturebytes(40, 30, 0))),
           picturegraphic(101, "Blue", pathpicture("blue.pict", Rect{0, 0, 4, 6})),
           picturegraphic(102, "Green", pathpicture("green.png", Rect{0, 0, 4, 6}))});
  FixtureFile project(p);
  ASSERT_NE(project.project(), nullptr);
  // Bare names: the default folder for picture files, the project's folder for other images.
  installpictures();
  // SetUp does not reset these three, so they are saved here and put back at the end of the test.
  const SInt16 savedvolume = mainglobals.defaultvolume;
  const SInt32 savedfolder = mainglobals.defaultfolder;
  file* savedproject = mainglobals.current.project;
  // The two bare names are looked up in different places: blue.pict through this default folder
  // and green.png through the current project, so both have to be set before drawing.
  mainglobals.defaultvolume = project.volume();
  mainglobals.defaultfolder = project.folder();
  addir(mainglobals.defaultvolume, mainglobals.defaultfolder);  // as start-up remembers it
  mainglobals.current.project = project.project();
  const SInt32 cardid = project.ids().cards[0][0];
  Handle c = nullptr;
  ASSERT_EQ(getvir(project.project(), cardid, &c), noErr);
  // Points into the card held by getvir, so it is valid just until putvir below.
  spot* spots = recordsof<spot>(recordsof<card>(c)->spots);

  PictInfo info;
  ASSERT_TRUE(readpictinfo(spots[0].alts, &info));
  EXPECT_EQ(info.aspect, aspectrepeat);
  // The 30 by 20 picture placed at 10,10: bottom is 10 + 20 = 30 and right is 10 + 30 = 40.
  const Rect placed{10, 10, 30, 40};
  EXPECT_TRUE(EqualRect(&spots[0].rect, &placed));
  EXPECT_TRUE(EqualRect(&info.destRect, &spots[0].rect));
  Handle names = NewHandle(0);
  getfilterstring(names, 0, nullptr, GetPictFilterHandle(spots[0].alts));
  EXPECT_EQ(std::string(*names, std::size_t(GetHandleSize(names))), "Blur,Edge\r");
  DisposeHandle(names);
  MatrixRecord m;
  EXPECT_EQ(GetPictMatrix(spots[0].alts, &m), 1);
  EXPECT_EQ(spots[1].rect.right - spots[1].rect.left, 48);  // the well is outset by 4
  EXPECT_EQ(spots[1].rect.bottom - spots[1].rect.top, 38);
  const std::vector<std::pair<int, UInt32>> shown{{2, 0x0000FFu}, {3, 0x00C800u}};
  for (const auto& [index, colour] : shown) {
    SCOPED_TRACE(index);
    TestWorld world(32, 40, 40);
    EXPECT_EQ(getStorageMode(spots[index].alts), 1);
    DrawPictureInfo(&spots[index]);
    // The pictures are 6 by 4 at 10,10, so 12,12 lies inside both.
    EXPECT_EQ(world.pixel(12, 12), colour);
    killpictbuffer(&spots[index]);
  }
  putvir(project.project(), cardid);
  mainglobals.defaultvolume = savedvolume;
  mainglobals.defaultfolder = savedfolder;
  mainglobals.current.project = savedproject;
}

}  // namespace
