// The object-list operations: which records each mode takes, deep copies that own their handles,
// transfer of the handles themselves, and disposal that keeps the order of the rest.
#include "exchange/clipboard/objectscrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/memory.h"
#include "store/objectrecords.h"

namespace {

// PtrToHand allocates the handle and copies the bytes, so each call gives a new handle that its
// receiver must free.
Handle textof(const std::string& s) {
  Handle h = nullptr;
  PtrToHand(s.data(), &h, Size(s.size()));
  return h;
}

// A list of buttons named by their index, selected where the flag says so.
Handle buttons(const std::vector<SInt16>& selected) {
  Handle list = NewHandle(0);
  for (std::size_t i = 0; i < selected.size(); ++i) {
    // Zeroed first, so the handles that are not set here are null.
    spot s{};
    s.type = 200;
    s.spotclass = classbutton;
    s.hilite = selected[i];
    s.id = UInt32(100 + i);
    s.name = textof("b" + std::to_string(i));
    // Appends the record's bytes, name handle included, so from here on the list owns the name.
    PtrAndHand(&s, list, sizeof(spot));
  }
  return list;
}

std::string nameof(Handle list, long i) {
  // The name is stored without a length byte or terminator; the handle's size is its length.
  Handle name = recordsof<spot>(list)[i].name;
  return std::string(*name, std::size_t(GetHandleSize(name)));
}

std::vector<UInt32> idsof(Handle list) {
  std::vector<UInt32> ids;
  for (long i = 0; i < countof<spot>(list); ++i) ids.push_back(recordsof<spot>(list)[i].id);
  return ids;
}

// The records' handles have to go first, while the list can still be read; disposing the list
// alone would leak them.
void dispose(Handle list) {
  dumpspot(list, spotsall);
  DisposeHandle(list);
}

TEST(ObjectScrap, EachModeTakesItsRecordsInOrder) {
  struct modecase {
    short mode;
    std::vector<UInt32> copied;
  };
  // Mode 7 matches no record, so nothing is copied or dumped. A hilite of 3 counts as selected
  // just as 1 does.
  const modecase cases[] = {{spotsunselected, {101, 103}}, {spotsselected, {100, 102}},
                            {spotsall, {100, 101, 102, 103}}, {7, {}}};
  for (const modecase& c : cases) {
    Handle source = buttons({1, 0, 3, 0});
    Handle copy = NewHandle(0);
    copyspot(source, copy, c.mode);
    EXPECT_EQ(idsof(copy), c.copied) << "mode " << c.mode;
    // Dumping changes the list, so it gets a fresh one. What remains is 4 less the number copied,
    // since dumping and copying must pick the same records for a mode.
    Handle kept = buttons({1, 0, 3, 0});
    dumpspot(kept, c.mode);
    EXPECT_EQ(countof<spot>(kept), 4 - long(c.copied.size())) << "mode " << c.mode;
    dispose(kept);
    dispose(copy);
    dispose(source);
  }
}

TEST(ObjectScrap, DumpingTheSelectedLeavesTheMiddleRecord) {
  // The outer two records go, so b1 has to move down from index 1 to index 0 with its name intact.
  Handle list = buttons({1, 0, 1});
  dumpspot(list, spotsselected);
  ASSERT_EQ(countof<spot>(list), 1);
  EXPECT_EQ(nameof(list, 0), "b1");
  dispose(list);
}

TEST(ObjectScrap, CopiesOwnTheirHandlesAndStolenRecordsShareThem) {
  Handle source = buttons({1, 1});
  Handle copy = NewHandle(0), stolen = NewHandle(0);
  copyspot(source, copy, spotsall);
  stealspot(source, stolen, spotsselected);
  EXPECT_NE(recordsof<spot>(copy)[0].name, recordsof<spot>(source)[0].name);
  EXPECT_EQ(recordsof<spot>(stolen)[1].name, recordsof<spot>(source)[1].name);
  EXPECT_EQ(countof<spot>(source), 2);
  // Frees the names of the copy; the source's name is read next to show that it was a separate
  // handle.
  dispose(copy);
  EXPECT_EQ(nameof(source, 0), "b0");
  DisposeHandle(stolen);  // the source still owns the handles
  dispose(source);
}

TEST(ObjectScrap, ACopiedGroupSurvivesDisposingItsCopy) {
  Handle members = buttons({0, 0});
  spot group{};
  group.type = stylegroup;
  group.spotclass = classgraphic;
  group.hilite = 1;
  group.id = 7;
  // The group record now owns the member list, which is therefore not disposed by itself at the
  // end.
  group.data = members;
  Handle source = NewHandle(0);
  PtrAndHand(&group, source, sizeof(spot));
  Handle copy = NewHandle(0);
  copyspot(source, copy, spotsselected);
  ASSERT_EQ(countof<spot>(copy), 1);
  // The copy must have its own member list, not just its own group record, or disposing the copy
  // would empty the list that the source still uses.
  Handle copiedmembers = recordsof<spot>(copy)[0].data;
  ASSERT_NE(copiedmembers, members);
  EXPECT_EQ(nameof(copiedmembers, 1), "b1");
  dispose(copy);
  ASSERT_EQ(countof<spot>(members), 2);
  EXPECT_EQ(nameof(members, 1), "b1");
  dispose(source);
}

}  // namespace
