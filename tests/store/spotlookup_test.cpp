// Spot lookups by class and selector over one mixed spot list.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/memory.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/spotlookup.h"
#include "tests/store/objectbuilders.h"
#include "platform/core/pstring.h"

namespace {

// field "A", button "Go", button, field, graphic "go", field: indexes 0-5.
Handle mixedspots() {
  std::vector<spot> spots;
  const SInt16 classes[] = {classfield, classbutton, classbutton, classfield, classgraphic, classfield};
  const char* names[] = {"A", "Go", "", "", "go", ""};
  for (int i = 0; i < 6; ++i) {
    spot s{};
    s.spotclass = classes[i];
    s.id = UInt32(10 + i);
    if (names[i][0] != 0) s.name = texthandle(names[i]);
    spots.push_back(s);
  }
  return listhandle(spots);
}

void disposespots(Handle spots) {
  for (long i = 0; i < countof<spot>(spots); ++i)
    if (recordsof<spot>(spots)[i].name != nullptr) DisposeHandle(recordsof<spot>(spots)[i].name);
  DisposeHandle(spots);
}

TEST(SpotLookup, SelectorsByClass) {
  Handle spots = mixedspots();
  struct lookup {
    SInt16 spotclass;
    selector which;
    short error;
    SInt16 index;
  };
  Handle go = texthandle("GO");
  const std::vector<lookup> cases = {
      {kPartClass, {selnumber, 3, nullptr}, 0, 2},   // part 3: the third spot of any class
      {kPartClass, {selnumber, 0, nullptr}, 11, -1},
      {kPartClass, {selnumber, 7, nullptr}, 11, -1},
      {kPartClass, {sellast, 11, nullptr}, 0, 5},
      {classfield, {selnumber, 2, nullptr}, 0, 3},
      {classfield, {sellast, 11, nullptr}, 0, 5},
      {classfield, {selmiddle, 13, nullptr}, 0, 3},  // three fields: the second
      {classbutton, {selmiddle, 13, nullptr}, 0, 2},  // two buttons: the second
      {classbutton, {selid, 12, nullptr}, 0, 2},
      {classbutton, {selid, 13, nullptr}, 11, -1},   // an id of another class
      {kPartClass, {selid, 13, nullptr}, 0, 3},
      {classbutton, {selname, 0, go}, 0, 1},          // names compare apart from case
      {classgraphic, {selname, 0, go}, 0, 4},
      {kPartClass, {selname, 0, go}, 0, 1},
      {classfield, {selname, 0, go}, 11, -1},
      {classfield, {selname, 0, nullptr}, 11, -1},   // an empty name matches no unnamed spot
      {classgraphic, {selnumber, 2, nullptr}, 11, -1},
      {classbutton, {selprevious, 1, nullptr}, 0, -1},  // no relative spots: nothing found, no error
  };
  for (const auto& c : cases) {
    SInt16 index = -1;
    EXPECT_EQ(getspotoff(spots, c.spotclass, &c.which, &index), c.error) << c.spotclass << " " << c.which.kind;
    EXPECT_EQ(index, c.index) << c.spotclass << " " << c.which.kind << " " << c.which.value;
  }
  DisposeHandle(go);
  disposespots(spots);
}

TEST(SpotLookup, CountsLastOfClassAndEmptyLists) {
  Handle spots = mixedspots();
  EXPECT_EQ(countspots(spots, classfield), 3);
  EXPECT_EQ(countspots(spots, kPartClass), 6);
  SInt16 index = -1;
  EXPECT_EQ(getlastspotoff(spots, classbutton, 5, &index), 0);  // the last button among the first five
  EXPECT_EQ(index, 2);
  EXPECT_EQ(getlastspotoff(spots, classgraphic, 4, &index), 11);
  EXPECT_EQ(getlastspotoff(spots, kPartClass, 7, &index), 11);
  Str255 a;
  SetPascal(a, "a");
  EXPECT_EQ(getspotbyname(spots, classfield, a, &index), 0);
  EXPECT_EQ(index, 0);
  disposespots(spots);
  Handle empty = NewHandle(0);
  const selector any{selany, 12, nullptr};
  EXPECT_EQ(getspotoff(empty, kPartClass, &any, &index), 11);
  EXPECT_EQ(getspotbynum(empty, kPartClass, 1, &index), 11);
  EXPECT_EQ(countspots(empty, classbutton), 0);
  DisposeHandle(empty);
}

}  // namespace
