// Runtime utilities: handle arrays, the directory list, geometry, texts, diagnostics, "any",
// the handle check, settings defaults and the resource-file count.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/memory.h"
#include "platform/core/preferences.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/core/draw/region.h"
#include "script/atom.h"
#include "shell/globals.h"
#include "tests/support/tempdir.h"
#include "values/diagnostics.h"
#include "values/geometry.h"
#include "values/handlearrays.h"
#include "values/runtime.h"
#include "values/runtimetexts.h"

namespace {

std::vector<SInt32> elements(Handle h) {
  const auto* p = reinterpret_cast<const SInt32*>(*h);
  return std::vector<SInt32>(p, p + GetHandleSize(h) / 4);
}

Handle arrayof(std::vector<SInt32> values) {
  Handle h = nullptr;
  PtrToHand(values.data(), &h, Size(values.size() * 4));
  return h;
}

std::string pascal(const unsigned char* s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

TEST(HandleArrays, AddOpensASlotAndAppendsPastTheEnd) {
  Handle h = arrayof({1, 2, 3});
  long index = 1;
  ASSERT_EQ(qadd(h, &index, 4), 0);
  reinterpret_cast<SInt32*>(*h)[index] = 9;
  EXPECT_EQ(elements(h), (std::vector<SInt32>{1, 9, 2, 3}));
  index = 50000;
  ASSERT_EQ(qadd(h, &index, 4), 0);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(GetHandleSize(h), 20);
  index = -1;
  EXPECT_EQ(qadd(h, &index, 4), 0);
  EXPECT_EQ(GetHandleSize(h), 20);
  DisposeHandle(h);
}

TEST(HandleArrays, AddShortOfMemoryChangesNothing) {
  Handle h = arrayof({1, 2, 3});
  long index = 0;
  SimulateMemoryShortage(0);
  const short result = qadd(h, &index, 4);
  SimulateMemoryShortage(-1);
  EXPECT_NE(result, 0);
  EXPECT_EQ(elements(h), (std::vector<SInt32>{1, 2, 3}));
  DisposeHandle(h);
}

TEST(HandleArrays, DeleteRemovesOnlyElementsThatExist) {
  Handle h = arrayof({1, 2, 3});
  qdelete(h, 3, 4);
  qdelete(h, -1, 4);
  EXPECT_EQ(elements(h), (std::vector<SInt32>{1, 2, 3}));
  qdelete(h, 0, 4);
  EXPECT_EQ(elements(h), (std::vector<SInt32>{2, 3}));
  DisposeHandle(h);
}

TEST(DirectoryList, CountsUsesPerDirectory) {
  Handle saved = mainglobals.dirlist;
  mainglobals.dirlist = NewHandle(0);  // the test's own list: uses counted before are not its
  addir(-100, 77);
  addir(-100, 77);
  addir(-100, 78);
  const auto* entries = reinterpret_cast<const dirlistentry*>(*mainglobals.dirlist);
  const long count = long(GetHandleSize(mainglobals.dirlist) / Size(sizeof(dirlistentry)));
  std::vector<std::pair<SInt32, SInt32>> seen;
  for (long i = 0; i < count; ++i)
    if (entries[i].volume == -100) seen.push_back({entries[i].dirid, entries[i].uses});
  EXPECT_EQ(seen, (std::vector<std::pair<SInt32, SInt32>>{{77, 2}, {78, 1}}));
  DisposeHandle(mainglobals.dirlist);
  mainglobals.dirlist = saved;
}

TEST(DirectoryList, PastTheLimitNewFoldersGoInAtTheLimit) {
  Handle saved = mainglobals.dirlist;
  constexpr long kFull = 50001;
  mainglobals.dirlist = NewHandle(Size(kFull * sizeof(dirlistentry)));
  auto* entries = reinterpret_cast<dirlistentry*>(*mainglobals.dirlist);
  for (long i = 0; i < kFull; ++i) entries[i] = dirlistentry{-100, SInt32(i), 1};
  addir(-100, -5);
  entries = reinterpret_cast<dirlistentry*>(*mainglobals.dirlist);
  ASSERT_EQ(GetHandleSize(mainglobals.dirlist), Size((kFull + 1) * sizeof(dirlistentry)));
  EXPECT_EQ(entries[50000].dirid, -5);
  EXPECT_EQ(entries[50001].dirid, 50000);
  DisposeHandle(mainglobals.dirlist);
  mainglobals.dirlist = saved;
}

TEST(Geometry, ScaleRectAboutItsCentre) {
  Rect r{0, 0, 100, 200};
  scalerect(0.5, &r);
  EXPECT_EQ((std::vector<int>{r.top, r.left, r.bottom, r.right}), (std::vector<int>{25, 50, 75, 150}));
  Rect grow{10, 10, 20, 20};
  scalerect(2.0, &grow);
  EXPECT_EQ((std::vector<int>{grow.top, grow.left, grow.bottom, grow.right}), (std::vector<int>{5, 5, 25, 25}));
}

TEST(Geometry, ProportionalScaleFitsOrCovers) {
  SInt16 w = 400, h = 200;
  MyProportionallyScale(&w, &h, 100, 100, true);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 50);
  w = 400, h = 200;
  MyProportionallyScale(&w, &h, 100, 100, false);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 100);
}

TEST(Geometry, CentreOnlyAlongLargerAxes) {
  Rect inner{0, 0, 10, 50};
  const Rect outer{0, 0, 5, 100};
  MyCenterRectInRect(&inner, &outer);
  EXPECT_EQ((std::vector<int>{inner.top, inner.left, inner.bottom, inner.right}), (std::vector<int>{0, 25, 10, 75}));
  Rect wide{3, 0, 13, 150};
  MyCenterRectInRect(&wide, &outer);
  EXPECT_EQ((std::vector<int>{wide.left, wide.right}), (std::vector<int>{0, 150}));
}

TEST(Geometry, RotatePolyTurnsAboutTheBoxCentre) {
  // A triangle in the box 0,0 - 20,20; centre (10, 10).
  const std::vector<Point> points = {{0, 10}, {10, 20}, {20, 10}};
  Handle h = NewHandleClear(kPolygonHeaderSize + Size(points.size()) * 4);
  auto poly = reinterpret_cast<PolyHandle>(h);
  (*poly)->polySize = UInt16(GetHandleSize(h));
  (*poly)->polyBBox = Rect{0, 0, 20, 20};
  for (std::size_t i = 0; i < points.size(); ++i) (*poly)->polyPoints[i] = points[i];
  PolyHandle turned = rotatepoly(poly, 90);
  ASSERT_NE(turned, nullptr);
  ASSERT_NE(turned, poly);
  // Clockwise on screen: the top point moves to the right, the right point to the bottom.
  const Point* p = (*turned)->polyPoints;
  EXPECT_EQ((std::vector<int>{p[0].v, p[0].h, p[1].v, p[1].h, p[2].v, p[2].h}),
            (std::vector<int>{10, 20, 20, 10, 10, 0}));
  const Rect box = (*turned)->polyBBox;
  EXPECT_EQ((std::vector<int>{box.top, box.left, box.bottom, box.right}), (std::vector<int>{10, 0, 20, 20}));
  EXPECT_EQ((*poly)->polyPoints[0].v, 0);  // the original is left alone
  DisposeHandle(reinterpret_cast<Handle>(turned));
  DisposeHandle(h);
}

TEST(Geometry, PolyToRgnTracesTheClosedOutline) {
  // An open triangle: the region closes it back to the first point.
  const std::vector<Point> points = {{0, 0}, {0, 40}, {40, 0}};
  Handle h = NewHandleClear(kPolygonHeaderSize + Size(points.size()) * 4);
  auto poly = reinterpret_cast<PolyHandle>(h);
  (*poly)->polySize = UInt16(GetHandleSize(h));
  (*poly)->polyBBox = Rect{0, 0, 40, 40};
  for (std::size_t i = 0; i < points.size(); ++i) (*poly)->polyPoints[i] = points[i];
  RgnHandle rgn = polytorgn(poly);
  ASSERT_NE(rgn, nullptr);
  EXPECT_TRUE(PtInRgn(Point{5, 5}, rgn));
  EXPECT_FALSE(PtInRgn(Point{35, 35}, rgn));
  EXPECT_TRUE(PtInRgn(Point{2, 30}, rgn));
  EXPECT_FALSE(PtInRgn(Point{45, 5}, rgn));
  DisposeRgn(rgn);
  DisposeHandle(h);
}

TEST(Geometry, EqualLongRectComparesAllSides) {
  const LongRect a{1, 2, 70000, 4}, b{1, 2, 70000, 4}, c{1, 2, 70001, 4};
  EXPECT_TRUE(EqualLongRect(&a, &b));
  EXPECT_FALSE(EqualLongRect(&a, &c));
}

TEST(RuntimeTexts, ModesFlagsAndTools) {
  Str255 s;
  modetostring(16, s);
  EXPECT_EQ(pascal(s), "thousands");
  modetostring(3, s);
  EXPECT_EQ(pascal(s), "thousands");
  booltostring(2, s);
  EXPECT_EQ(pascal(s), "true");
  fooltostring(0, s);
  EXPECT_EQ(pascal(s), "up");
  const std::vector<std::pair<short, std::string>> tools = {
      {100, "browse tool"},          {101, ""},          {208, "draw curve tool"}, {314, "paint text tool"},
      {408, "button round tool"},    {409, ""},          {410, "button slider tool"}, {424, ""},
      {430, "button segmented tool"}, {503, "field scrollingList tool"}, {605, "text tool"}, {607, ""}};
  for (const auto& [tool, name] : tools) {
    SetPascal(s, "stale");
    lowtooltotext(tool, s);
    EXPECT_EQ(pascal(s), name) << tool;
  }
  EXPECT_EQ(isalphachar('_'), 1);
  EXPECT_EQ(isalphachar(216), 1);
  EXPECT_EQ(isalphachar('7'), 0);
  EXPECT_EQ(isalphachar(194), 0);
}

TEST(RuntimeTexts, TokenTextPrefersTheCachedName) {
  const char text[] = "put hello";
  atom token{4, 5, -1, 4, nullptr, 0.0};
  Str255 s;
  atomtostring(&token, text, s);
  EXPECT_EQ(pascal(s), "hello");
  unsigned char name[] = "\003abc";
  token.name = name;
  atomtostring(&token, text, s);
  EXPECT_EQ(pascal(s), "abc");
  const std::string longtext(400, 'w');
  atom longword{4, 400, -1, 0, nullptr, 0.0};
  atomtostring(&longword, longtext.c_str(), s);
  EXPECT_EQ(s[0], 255);
}

TEST(Diagnostics, LogStringEscapesUnprintableBytes) {
  EXPECT_STREQ(LogString("a\tb\x01\r\n\x1b\xe9 %"), "a\\tb\\001\\r\\n\\e\\351 %");
  const std::string longtext(5000, '\x02');
  EXPECT_LE(std::string(LogString(longtext.c_str())).size(), 1023u);
}

// "%b %e %H:%M:%S ": "Mar  5 09:04:07 ".
bool stamped(std::string_view line, std::string_view text) {
  constexpr std::string_view shape = "Aaa #9 99:99:99 ";
  if (line.size() != shape.size() + text.size() || line.substr(shape.size()) != text) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    const bool fits = shape[i] == 'A'   ? std::isupper(c)
                      : shape[i] == 'a' ? std::islower(c)
                      : shape[i] == '9' ? std::isdigit(c)
                      : shape[i] == '#' ? c == ' ' || (c >= '1' && c <= '3')
                                        : c == static_cast<unsigned char>(shape[i]);
    if (!fits) return false;
  }
  return true;
}

TEST(Diagnostics, ConsoleLinesAreStamped) {
  testing::internal::CaptureStderr();
  WriteToConsole("done 100% of it");
  WriteToLogFile("second");
  const std::string out = testing::internal::GetCapturedStderr();
  const std::size_t split = out.find('\n');
  ASSERT_NE(split, std::string::npos);
  EXPECT_TRUE(stamped(std::string_view(out).substr(0, split), "done 100% of it")) << out;
  EXPECT_TRUE(stamped(std::string_view(out).substr(split + 1, out.size() - split - 2), "second")) << out;
  EXPECT_EQ(out.back(), '\n');
}

TEST(RandomRange, StaysWithinOneToN) {
  long value = 0;
  std::set<long> seen;
  for (SInt32 seed : {1, 2, 16807, 0x7FFFFFFE, 12345}) {
    RandSeed() = seed;
    for (int i = 0; i < 2000; ++i) {
      randomrange(10, &value);
      ASSERT_GE(value, 1);
      ASSERT_LE(value, 10);
      seen.insert(value);
      randomrange(1, &value);
      ASSERT_EQ(value, 1);
    }
  }
  EXPECT_EQ(seen.size(), 10u);
}

TEST(HandleCheck, OnlyLiveHandlesPass) {
  Handle h = NewHandle(8);
  EXPECT_EQ(ishandlevalid(h), 1);
  int local = 0;
  EXPECT_EQ(ishandlevalid(reinterpret_cast<Handle>(&local)), 0);
  EXPECT_EQ(ishandlevalid(reinterpret_cast<Handle>(std::uintptr_t(1000))), 0);
  EXPECT_EQ(ishandlevalid(reinterpret_cast<Handle>(std::uintptr_t(0xFFFFFFFFu))), 0);
  EXPECT_EQ(ishandlevalid(reinterpret_cast<Handle>(~std::uintptr_t(0))), 0);
  EXPECT_EQ(ishandlevalid(nullptr), 0);
  DisposeHandle(h);
  EXPECT_EQ(ishandlevalid(h), 0);
}

TEST(Memory, ZeroAndDiffData) {
  char a[4] = {1, 2, 3, 4}, b[4] = {1, 2, 3, 5};
  EXPECT_EQ(diffdata(a, b, 3), 0);
  EXPECT_EQ(diffdata(a, b, 4), 1);
  EXPECT_EQ(diffdata(a, b, 0), 0);
  zero(a, 2);
  EXPECT_EQ(a[0] + a[1], 0);
  EXPECT_EQ(a[2], 3);
}

TEST(Settings, ResetRestoresTheDefaults) {
  const unsigned char stat[14] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x02};
  Handle saved = mainglobals.settings;
  PtrToHand(stat, &mainglobals.settings, 14);
  mainglobals.paint.penpat = 3;
  mainglobals.paint.grid = 1;
  lowreset();
  const paintsettings& p = mainglobals.paint;
  EXPECT_EQ((std::vector<int>{p.grid, p.brush, p.penpat, p.fillpat, p.penfore, p.penback, p.showpen, p.filled,
                              p.fillfore, p.fillback, p.multiple, p.centered, p.penwidth, p.penheight, p.polysides,
                              p.multispace, p.textsize, p.textfont, p.textalign, p.textstyle, p.textheight}),
            (std::vector<int>{0, 0, 11, 11, 255, 0, 1, 1, 255, 0, 0, 0, 1, 1, 4, 1, 12, 0x0102, -2, 0, -1}));
  DisposeHandle(mainglobals.settings);
  mainglobals.settings = saved;
}

TEST(ResourceFiles, CountsTheChain) {
  const short before = countresfiles();
  TempDir dir;
  FSCreateResFile(dir.file("one.rsrc"));
  const short file = FSOpenResFile(dir.file("one.rsrc"), fsRdWrPerm);
  ASSERT_NE(file, -1);
  EXPECT_EQ(countresfiles(), before + 1);
  CloseResFile(file);
  EXPECT_EQ(countresfiles(), before);
}

TEST(Preferences, HandleValuesAreStoredAsData) {
  Handle h = nullptr;
  PtrToHand("\x01\x00\xFFz", &h, 4);
  EXPECT_EQ(CFPreferencesSetAppHandleValue("trantime", h, "org.kestravox.test.runtime"), 1);
  const auto value = PrefRead("org.kestravox.test.runtime", "trantime");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(value->type, PrefType::data);
  EXPECT_EQ(value->data, std::string("\x01\x00\xFFz", 4));
  EXPECT_EQ(CFPreferencesSetAppHandleValue("trantime", nullptr, "org.kestravox.test.runtime"), 0);
  DisposeHandle(h);
}

}  // namespace
