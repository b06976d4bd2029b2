// Puts into field texts: the field being edited, a field with a record of its own, plain packed
// text spliced as bytes, styled packed text through a temporary record, and the selection.
#include <gtest/gtest.h>

#include <string>

#include "fields/fieldediting.h"
#include "fields/fieldgeometry.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "script/chunkexpr.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/fieldtext.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/packedtext.h"
#include "tests/support/scripttesting.h"
#include "tests/values/fieldputfixture.h"
#include "textengine/editing/txselection.h"
#include "textengine/txrecord.h"
#include "fields/fieldput.h"

namespace {

constexpr SInt16 kPlain = 0, kStyled = 1, kLocked = 2;

class FieldPut : public FieldPutTest {
 protected:
  // The field's packed text as a temporary record (disposed by the caller).
  TXHandle loaded(SInt16 index) {
    spot& s = cardspot(index);
    LongRect dest{}, view{};
    ldestview(&s, &dest, &view);
    return createwerec(&s, &dest, &view);
  }
  SInt16 cardchanged() {
    SInt16 flag = 0;
    EXPECT_EQ(testvir(mainglobals.current.project, mainglobals.current.cardstoreid, &flag), noErr);
    return flag;
  }
};

TEST_F(FieldPut, APlainPackedTextIsSplicedAsBytesAndStaysWithoutElements) {
  EXPECT_EQ(put("1", tkinto, "word 2 of card field \"Other\" of card 2"), 0);
  EXPECT_EQ(put("<", tkbefore, "card field \"Other\" of card 2"), 0);
  EXPECT_EQ(put(">", tkafter, "card field \"Other\" of card 2"), 0);
  EXPECT_EQ(read("card field \"Other\" of card 2"), "<two 1>");
  const std::string packed = packedoncard2(0);
  ASSERT_GE(packed.size(), size_t(kPackedTextMinimum));
  EXPECT_EQ(getbe16s(packed.data()), 0);
  EXPECT_EQ(packed.substr(2, packed.size() - 16), "<two 1>");
}

TEST_F(FieldPut, AStyledTextKeepsTheStylesOfTheOtherRuns) {
  // Card 2 is not shown: its text goes through a temporary record; card 1's field is drawn with a
  // record of its own after the first put.
  for (const std::string field : {"card field \"Rich\" of card 2", "card field \"Styled\""}) {
    EXPECT_EQ(put("Z", tkinto, "char 1 of " + field), 0);
    EXPECT_EQ(put("X", tkinto, "last word of " + field), 0);
    EXPECT_EQ(read(field), "Zold and X");
  }
  const TXHandle rec = loaded(kStyled);
  ASSERT_NE(rec, nullptr);
  TXRunInfo info{};
  for (const SInt32 offset : {1, 3}) {
    TXGetRunInfo(offset, &info, rec);
    EXPECT_EQ(info.runStyle.tsFace, 1) << offset;
  }
  for (const SInt32 offset : {4, 8}) {
    TXGetRunInfo(offset, &info, rec);
    EXPECT_EQ(info.runStyle.tsFace, 0) << offset;
  }
  TXDispose(rec);
}

TEST_F(FieldPut, TheFieldBeingEditedIsClosedAndItsTextPackedBack) {
  ASSERT_EQ(putupfieldutil(project_->window(), mainglobals.current.cardspots, kPlain), 0);
  ASSERT_EQ(mainglobals.openfield, kPlain);
  EXPECT_EQ(put("new", tkinto, "word 1 of card field \"Plain\""), 0);
  EXPECT_EQ(mainglobals.openfield, -1);
  EXPECT_EQ(read("card field \"Plain\""), "new two");
  EXPECT_EQ(cardchanged(), 1);
}

TEST_F(FieldPut, AFieldsOwnRecordIsEditedAndGoes) {
  ASSERT_EQ(putupfieldutil(project_->window(), mainglobals.current.cardspots, kPlain), 0);
  putdownfieldutil();
  ASSERT_NE(cardspot(kPlain).liverecord, nullptr);
  EXPECT_EQ(put("", tkinto, "word 2 of card field \"Plain\""), 0) << "an empty value only deletes";
  EXPECT_EQ(read("card field \"Plain\""), "one ");
}

TEST_F(FieldPut, ALockedFieldTakesThePut) {
  EXPECT_EQ(put("free", tkinto, "card field \"Locked\""), 0);
  EXPECT_EQ(read("card field \"Locked\""), "free");
  ASSERT_EQ(putupfieldutil(project_->window(), mainglobals.current.cardspots, kLocked), 0);
  putdownfieldutil();
  EXPECT_EQ(put("!", tkafter, "card field \"Locked\""), 0) << "through its read-only record";
  EXPECT_EQ(read("card field \"Locked\""), "free!");
}

TEST_F(FieldPut, TheSelectionOfTheFieldBeingEditedIsReplaced) {
  EXPECT_EQ(put("x", tkinto, "the selection"), 52);
  ASSERT_EQ(putupfieldutil(project_->window(), mainglobals.current.cardspots, kPlain), 0);
  TXSetSelection(0, 3, mainglobals.openfieldrec);
  EXPECT_EQ(read("the selection"), "one");
  EXPECT_EQ(put("ONE", tkinto, "the selection"), 0);
  EXPECT_EQ(mainglobals.openfieldchanged, 1);
  EXPECT_EQ(mainglobals.openfield, kPlain) << "the field stays open";
  putdownfieldutil();
  EXPECT_EQ(read("card field \"Plain\""), "ONE two");
}

TEST_F(FieldPut, ABackgroundFieldOfAnotherCardKeepsItsOwnText) {
  EXPECT_EQ(put("two!", tkinto, "field \"Notes\" of card 2"), 0);
  EXPECT_EQ(read("field \"Notes\""), "notes one");
  EXPECT_EQ(read("field \"Notes\" of card 2"), "two!");
}

TEST_F(FieldPut, ReferencesToNoFieldAreRefusedAndHoldNothing) {
  const long handles = LiveHandleCount();
  EXPECT_EQ(put("x", tkinto, "card field 9"), 11);
  EXPECT_EQ(put("x", tkinto, "card field 1 of card 7"), 51);
  EXPECT_EQ(LiveHandleCount(), handles);
}

TEST_F(FieldPut, APlainTextPastItsLimitIsRefusedUnchanged) {
  tokenizedscript phrase("card field \"Plain\"\r");
  objdest dest{};
  long used = 0;
  ASSERT_EQ(destination(nullptr, phrase.token(0), phrase.chars(), vars_, &used, &dest, 1, 0), 0);
  // Only the length matters: the refusal comes before any byte is read.
  const char byte = 'x';
  EXPECT_EQ(putfieldtext(&dest, &byte, kPlainFieldTextLimit, dest.start, dest.start, tkinto), 37);
  releasedestination(&dest);
  EXPECT_EQ(read("card field \"Plain\""), "one two");
}

}  // namespace
