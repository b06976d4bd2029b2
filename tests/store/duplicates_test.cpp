// Alt lists, spot defaults, deep copies of lists, iotas and spot lists, and field signatures.
#include "store/duplicates.h"

#include <gtest/gtest.h>

#include "objectbuilders.h"
#include "store/altlists.h"
#include "store/chunks.h"
#include "store/packedlists.h"
#include "store/packedobjects.h"

namespace {

// The spot list's packed form: equal bytes mean equal lists, shared or not.
std::vector<UInt8> packedspots(Handle list) {
  Handle out = NewHandle(0);
  Size used = 0;
  Size capacity = 0;
  EXPECT_EQ(fastspot(out, &used, &capacity, list), noErr);
  // The handle can be longer than the part in use. Without the cut, leftover bytes at its end
  // would make equal lists compare unequal.
  SetHandleSize(out, used);
  std::vector<UInt8> bytes = bytesof(out);
  DisposeHandle(out);
  return bytes;
}

TEST(AltLists, SetReplacesTheFirstOfItsTypeOrAppends) {
  Handle list = samplealts();  // types 1, 300
  // Counted after the sample list exists, so later differences come only from the calls under
  // test.
  const long live = LiveHandleCount();
  ASSERT_EQ(setaltdata(list, texthandle("filter"), 3), noErr);
  EXPECT_EQ(numberalthandles(list), 3);
  EXPECT_EQ(recordsof<alt>(list)[2].type, 3);
  ASSERT_EQ(setaltdata(list, texthandle("new info"), 1), noErr);
  // Two text handles were passed in and the old data of type 1 went away: live + 2 - 1. The list
  // keeps the handles it is given, so the test doesn't dispose them.
  EXPECT_EQ(LiveHandleCount(), live + 1) << "the replaced data is disposed";
  EXPECT_EQ(textof(getaltdata(list, 1)), "new info");
  EXPECT_EQ(countalttype(list, 1), 1);
  deletealt(list, 300);
  EXPECT_EQ(numberalthandles(list), 2);
  EXPECT_EQ(getaltdata(list, 300), nullptr);
  EXPECT_EQ(getaltdata(nullptr, 1), nullptr);
  EXPECT_EQ(countalttype(nullptr, 1), 0);
  spot s{};
  s.alts = list;
  clearalt(s);
  EXPECT_EQ(s.alts, nullptr);
  // The count falls below the starting point by the list handle and the two data handles it came
  // with; both texts added since are gone as well.
  EXPECT_EQ(LiveHandleCount(), live - 3);
}

TEST(AltLists, CopypropSkipsEntriesWithoutNameOrValue) {
  Handle source = listhandle<uprop>({{1, texthandle("a"), texthandle("1")}, {2, texthandle("b"), nullptr},
                                     {3, nullptr, texthandle("3")}});
  Handle copy = NewHandle(0);
  const long live = LiveHandleCount();
  ASSERT_EQ(copyprop(source, copy), noErr);
  // Only the first entry has both name and value, so just two handles are made. The other two
  // entries keep their places in the list, but nothing is copied for them.
  EXPECT_EQ(LiveHandleCount(), live + 2);
  ASSERT_EQ(countof<uprop>(copy), 3);
  const uprop* c = recordsof<uprop>(copy);
  EXPECT_EQ(c[0].key, 1u);
  EXPECT_EQ(textof(c[0].name), "a");
  EXPECT_NE(c[0].name, recordsof<uprop>(source)[0].name);
  EXPECT_EQ(c[1].name, nullptr);
  EXPECT_EQ(c[2].value, nullptr);
  dumprop(copy);
  dumprop(source);
}

TEST(Duplicates, DefaultSpotFields) {
  spot s{};
  // These three fields are set beforehand to show that defaultspot leaves them as they are.
  s.type = 301;
  s.id = 7;
  s.textsize = 3;
  defaultspot(s);
  EXPECT_EQ(s.hilite, 1);
  EXPECT_EQ(s.flags, 0x08000007u);
  EXPECT_EQ(s.display, (std::array<UInt8, 12>{0, 1, 0, 1, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0}));
  EXPECT_EQ(s.fillpattern, (std::array<UInt8, 8>{}));
  EXPECT_EQ(s.penpattern[7], 0xFF);
  EXPECT_EQ(s.penwidth, 1);
  EXPECT_EQ(s.penheight, 1);
  EXPECT_EQ(s.type, 301);
  EXPECT_EQ(s.id, 7u);
  EXPECT_EQ(s.textsize, 3);
}

TEST(Duplicates, FastobjOfThreeBytesAdvancesEight) {
  Handle out = NewHandle(0);
  Handle three = texthandle("abc");
  Size used = 0;
  Size capacity = 0;
  ASSERT_EQ(fastobj(out, &used, &capacity, three), noErr);
  EXPECT_EQ(used, 8);
  DisposeHandle(out);
  DisposeHandle(three);
}

TEST(Duplicates, DupespotCopiesEverythingIncludingNestedGroups) {
  Handle original = samplespots();
  // dupespot works on the variable it is given: it starts as the original and ends as the copy.
  Handle copy = original;
  ASSERT_EQ(dupespot(&copy), noErr);
  ASSERT_NE(copy, original);
  // Equal bytes prove equal contents but would also hold for shared handles, so the checks that
  // follow compare the handles themselves.
  EXPECT_EQ(packedspots(copy), packedspots(original));
  // Spot 4 is a group whose data is itself a spot list, which makes it the case that needs a copy
  // in depth.
  const spot& outer = recordsof<spot>(copy)[4];
  const spot& source = recordsof<spot>(original)[4];
  ASSERT_EQ(outer.type, stylegroup);
  EXPECT_NE(outer.data, source.data);
  EXPECT_NE(recordsof<spot>(outer.data)[0].data, recordsof<spot>(source.data)[0].data) << "nested group copied too";
  EXPECT_NE(recordsof<spot>(copy)[1].alts, recordsof<spot>(original)[1].alts);
  dumpspot(copy);
  dumpspot(original);
}

TEST(Duplicates, APartFailureDisposesThePartialCopyAndKeepsTheOriginal) {
  Handle original = samplespots();
  Handle iotarecord = recordhandle(iota{iotatag, 5, fourcc("PICT"), texthandle("pict"), texthandle("name"), nullptr,
                                        samplealts(), sampleprops()});
  const auto before = packedspots(original);
  bool failed = false;
  bool succeeded = false;
  // Each pass allows a little more memory than the one before, so the failure moves on step by
  // step through both copies until neither fails.
  for (long allowed = 0; allowed < 200 && !succeeded; ++allowed) {
    const long live = LiveHandleCount();
    Handle spots = original;
    Handle iotacopy = iotarecord;
    SimulateMemoryShortage(allowed);
    const OSErr spoterr = dupespot(&spots);
    const OSErr iotaerr = dupeiota(&iotacopy);
    // The shortage must end before the checks, because packedspots needs memory too.
    SimulateMemoryShortage(-1);
    if (spoterr != noErr) {
      failed = true;
      // After a failure the variable still names the original, so a caller can go on using it.
      EXPECT_EQ(spots, original);
    }
    if (iotaerr != noErr) {
      EXPECT_EQ(iotacopy, iotarecord);
    }
    if (spoterr == noErr && iotaerr == noErr) succeeded = true;
    // Only a finished copy is disposed here; a failed call has to clear up its own parts, or the
    // count below would not return to live.
    if (spoterr == noErr) dumpspot(spots);
    if (iotaerr == noErr) {
      iota& c = *recordsof<iota>(iotacopy);
      // The parts go before the record, because their handles can only be reached through it.
      DisposeHandle(c.data);
      DisposeHandle(c.name);
      dumpalt(c.alts);
      dumprop(c.userprops);
      DisposeHandle(iotacopy);
    }
    EXPECT_EQ(LiveHandleCount(), live) << allowed;
    EXPECT_EQ(packedspots(original), before);
  }
  // Both flags are needed: the loop would also end quietly if no copy had failed, or if 200 passes
  // had not been enough.
  EXPECT_TRUE(failed);
  EXPECT_TRUE(succeeded);
  dumpspot(original);
}

TEST(Duplicates, ClonespotAppendsOneIndependentSpot) {
  Handle source = samplespots();
  Handle destination = NewHandle(0);
  ASSERT_EQ(clonespot(source, 1, destination), noErr);
  ASSERT_EQ(countof<spot>(destination), 1);
  EXPECT_EQ(recordsof<spot>(destination)[0].id, recordsof<spot>(source)[1].id);
  EXPECT_NE(recordsof<spot>(destination)[0].name, recordsof<spot>(source)[1].name);
  // Indexes start at 0 and the last sample spot is number 4, so 5 is the first one out of range.
  EXPECT_EQ(clonespot(source, 5, destination), paramErr);
  dumpspot(destination);
  dumpspot(source);
}

TEST(Duplicates, BuildhashOfAListWithAFieldLeavesZeros) {
  std::array<UInt8, 32> signature;
  // A fill value other than zero shows whether buildhash wrote anything.
  signature.fill(0xA5);
  Handle withfield = samplespots();
  buildhash(signature.data(), nullptr);
  EXPECT_EQ(signature[0], 0xA5);
  Handle nofields = listhandle<spot>({samplespot(200, classbutton, 1)});
  buildhash(signature.data(), nofields);
  // A list without fields leaves the signature untouched, just as a null list does; a list with a
  // field clears all 32 bytes.
  EXPECT_EQ(signature[0], 0xA5);
  buildhash(signature.data(), withfield);
  EXPECT_EQ(signature, (std::array<UInt8, 32>{}));
  dumpspot(withfield);
  dumpspot(nofields);
}

}  // namespace
