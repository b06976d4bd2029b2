// Spot predicates by style, class, flags and tool; colour remapping of spots to another table.
#include "values/objectpredicates.h"

#include <gtest/gtest.h>

#include "platform/core/memory.h"
#include "platform/core/draw/colortable.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "values/objectutilities.h"

namespace {

spot styled(SInt16 style, SInt16 spotclass = classfield) {
  spot s{};
  s.type = style;
  s.spotclass = spotclass;
  return s;
}

class Predicates : public testing::Test {
 protected:
  void TearDown() override { mainglobals.current.tool = 0; }
};

TEST_F(Predicates, StyleTables) {
  using predicate = short (*)(const spot*);
  struct Case {
    predicate test;
    const char* name;
    std::vector<SInt16> yes;
    std::vector<SInt16> no;
  };
  const std::vector<Case> cases{
      {usestexttwo, "usestexttwo", {300, 301}, {302, 303, 106}},
      {hasbarsize, "hasbarsize", {301, 303}, {300, 302}},
      {hascontentype, "hascontentype", {205, 207, 210, 211}, {206, 208}},
      {hasize, "hasize", {203, 204, 207, 209, 210, 212, 213, 214, 215, 222}, {208, 205, 223}},
      {hasorientation, "hasorientation", {209, 210, 222}, {211}},
  };
  for (const Case& c : cases) {
    for (SInt16 style : c.yes) {
      const spot s = styled(style);
      EXPECT_EQ(c.test(&s), 1) << c.name << " " << style;
    }
    for (SInt16 style : c.no) {
      const spot s = styled(style);
      EXPECT_EQ(c.test(&s), 0) << c.name << " " << style;
    }
  }
  EXPECT_EQ(usestexttwo(nullptr), 0);
  EXPECT_EQ(allowsobjects(nullptr), 0);
  EXPECT_EQ(isversion4spot(nullptr), 0);
}

TEST_F(Predicates, FlagsAndOptions) {
  spot field = styled(301);
  field.flags = spotflagallowsobjects;
  field.display[displayoptions] = optionruler | optionreadonly;
  EXPECT_EQ(allowsobjects(&field), 1);
  EXPECT_EQ(fieldhasruler(&field), 1);
  EXPECT_EQ(fieldisreadonly(&field), 1);
  EXPECT_EQ(fieldismonostyle(&field), 0);
  spot list = styled(302);
  list.flags = spotflagallowsobjects;
  list.display[displayoptions] = optionruler;
  EXPECT_EQ(allowsobjects(&list), 0);
  EXPECT_EQ(fieldhasruler(&list), 0);
  spot button = styled(209, classbutton);
  button.flags = spotflagthemecontrol;
  EXPECT_EQ(isversion4spot(&button), 1);
  button.flags = 0xFFFFFFFF;
  EXPECT_EQ(isversion4spot(&button), 0);
}

TEST_F(Predicates, ListsDependOnTheTool) {
  const spot scrollinglist = styled(303);
  mainglobals.current.tool = toolbrowse;
  EXPECT_EQ(islist(&scrollinglist), 1);
  EXPECT_EQ(fieldcanscroll(&scrollinglist), 0);
  mainglobals.current.tool = tooltext;
  EXPECT_EQ(islist(&scrollinglist), 0);
  EXPECT_EQ(fieldcanscroll(&scrollinglist), 1);
}

TEST_F(Predicates, FieldScrollValues) {
  spot text = styled(301);
  setfieldscroll(&text, 70000);
  EXPECT_EQ(getfieldscroll(&text), 70000);
  setfieldscroll(&text, -5);
  EXPECT_EQ(getfieldscroll(&text), 0);
  spot list = styled(303);
  setfieldscroll(&list, 40000);
  EXPECT_EQ(getfieldscroll(&list), 32000);
  spot button = styled(200, classbutton);
  setfieldscroll(&button, 10);
  EXPECT_EQ(getfieldscroll(&button), 0);
}

TEST_F(Predicates, ResetbgfieldsScrollsFieldsToTheTop) {
  spot s = styled(301);
  setfieldscroll(&s, 55);
  Handle list = NewHandle(sizeof(spot));
  *recordsof<spot>(list) = s;
  mainglobals.openfieldrec = reinterpret_cast<TXRec**>(list);  // stale: no field is open
  resetbgfields(list);
  EXPECT_EQ(getfieldscroll(recordsof<spot>(list)), 0);
  EXPECT_EQ(mainglobals.openfieldrec, nullptr);
  DisposeHandle(list);
}

Handle spotshandle(const std::vector<spot>& spots) {
  Handle h = NewHandle(Size(spots.size() * sizeof(spot)));
  std::copy(spots.begin(), spots.end(), recordsof<spot>(h));
  return h;
}

TEST(ChangeColor, NearestTargetEntryTheEarlierOnATieThroughGroupsAndColourBitmaps) {
  const RGBColor source[] = {{0, 0, 0}, {0x8000, 0x8000, 0x8000}, {0xFFFF, 0, 0}, {0, 0x1000, 0}};
  // Entry 3 of the source is equally far from target entries 1 and 2: the earlier wins.
  const RGBColor target[] = {{0xFFFF, 0, 0}, {0, 0x0800, 0}, {0, 0x1800, 0}, {0x8000, 0x8000, 0x8000}, {0, 0, 0}};
  CTabHandle from = NewColorTable(source, 4);
  CTabHandle to = NewColorTable(target, 5);
  mainglobals.targetclut = reinterpret_cast<Handle>(to);
  spot button = styled(200, classbutton);
  button.display[kColourIndexBytes[0]] = 0;
  button.display[kColourIndexBytes[1]] = 1;
  button.display[kColourIndexBytes[2]] = 2;
  button.display[kColourIndexBytes[3]] = 3;
  spot bitmap = styled(stylebitmap, classgraphic);
  bitmap.textfont = 1;
  PtrToHand("\x00\x01\x02\x03", &bitmap.data, 4);
  spot inner = styled(101, classgraphic);
  inner.display[kColourIndexBytes[0]] = 2;
  spot group = styled(stylegroup, classgraphic);
  group.data = spotshandle({inner});
  Handle list = spotshandle({button, bitmap, group});
  changecolor(list, 0, 3, reinterpret_cast<Handle>(from));
  const spot* out = recordsof<spot>(list);
  EXPECT_EQ(out[0].display[kColourIndexBytes[0]], 4);
  EXPECT_EQ(out[0].display[kColourIndexBytes[1]], 3);
  EXPECT_EQ(out[0].display[kColourIndexBytes[2]], 0);
  EXPECT_EQ(out[0].display[kColourIndexBytes[3]], 1);
  const UInt8* pixels = reinterpret_cast<const UInt8*>(*out[1].data);
  EXPECT_EQ(std::vector<UInt8>(pixels, pixels + 4), (std::vector<UInt8>{4, 3, 0, 1}));
  EXPECT_EQ(recordsof<spot>(out[2].data)[0].display[kColourIndexBytes[0]], 0);
  changecolor(list, 0, 0, reinterpret_cast<Handle>(from));  // an empty range changes nothing
  EXPECT_EQ(out[0].display[kColourIndexBytes[0]], 4);
  mainglobals.targetclut = nullptr;
  DisposeHandle(recordsof<spot>(list)[1].data);
  DisposeHandle(recordsof<spot>(list)[2].data);
  DisposeHandle(list);
  DisposeCTable(from);
  DisposeCTable(to);
}

}  // namespace
