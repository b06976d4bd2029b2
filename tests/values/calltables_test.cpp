// Spare call tables: what a table that is given back keeps, what it drops, and when spares go.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "script/keywords.h"
#include "shell/globals.h"
#include "values/calltables.h"
#include "values/fred.h"
#include "values/variables.h"

namespace {

// The names are checked against the keywords as a running engine has them, whichever test ran first.
class CallTables : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!mainglobals.keywordhash) hashtokens();
  }
};

varentry created(std::string_view name) {
  Str255 s;
  SetPascal(s, name);
  varentry entry{};
  EXPECT_EQ(lowcreate(s, &entry), 0);
  return entry;
}

Handle tableof(const std::vector<varentry>& entries) {
  Handle table = NewHandle(0);
  for (const varentry& entry : entries) EXPECT_EQ(addvars(table, &entry), 0);
  return table;
}

const fred& recordat(Handle table, long index) {
  return *recordof(reinterpret_cast<const varentry*>(*table)[index]);
}

// A spare taken, with the value records of its kept entries in their order.
struct spare {
  Handle table = nullptr;
  long records = 0;
  long entries = 0;
  UInt64 layout = 0;
  std::vector<Handle> values;
};

spare takespare() {
  spare taken;
  taken.table = takecalltable(&taken.records, &taken.entries, &taken.layout);
  for (long index = 0; taken.table != nullptr && index < taken.records; ++index)
    taken.values.push_back(reinterpret_cast<const varentry*>(*taken.table)[index].value);
  return taken;
}

// A table given back keeps its own records, emptied; its names, texts and the shared entries'
// handles (the global table's) are left alone or dropped as theirs. Nothing saw it, so it keeps
// its handle, with a new change count.
TEST_F(CallTables, ASpareKeepsOnlyItsOwnRecords) {
  const long before = LiveHandleCount();
  varentry global = created("shared");
  {
    const calltablescope running;
    varentry named = created("own");
    const std::string_view longtext = "a text too long to live in the record itself";
    ASSERT_EQ(charstofred(longtext.data(), long(longtext.size()), recordof(named)), 0);
    ASSERT_NE(recordof(named)->texthand, nullptr);
    varentry shared = global;
    shared.state = kVarShared;
    const varentry number = created("n");
    Handle table = tableof({named, shared, number});
    const UInt64 changes = HandleChangeCount(table);
    givebackcalltable(table, 0);
    EXPECT_FALSE(IsHandleValid(named.name));
    EXPECT_TRUE(IsHandleValid(global.name));
    EXPECT_TRUE(IsHandleValid(global.value));

    const spare kept = takespare();
    ASSERT_NE(kept.table, nullptr);
    EXPECT_EQ(kept.table, table);
    EXPECT_NE(HandleChangeCount(kept.table), changes);
    EXPECT_EQ(kept.entries, 3);
    EXPECT_EQ(kept.values, (std::vector<Handle>{named.value, number.value}));
    EXPECT_EQ(recordat(kept.table, 0).texthand, nullptr);
    const spare none = takespare();
    EXPECT_EQ(none.table, nullptr);
    EXPECT_EQ(none.records, 0);
    givebackcalltable(kept.table, 0);
  }
  EXPECT_EQ(LiveHandleCount(), before + 2);  // the global's name and value
  dumpentry(&global);
  EXPECT_EQ(LiveHandleCount(), before);
}

// A table of one entry as a call binds it: its record took over a temporary, with no name.
Handle boundtable() {
  fred number{};
  EXPECT_EQ(charstonewfred("1", 1, &number), 0);
  varentry entry{};
  EXPECT_EQ(adopttemp(&number, &entry), 0);
  return tableof({entry});
}

// Once something that may keep a handle has seen the tables of the calls under way, each of them
// is kept under a new handle as its call ends, the old one dead; a call begun after they were
// seen keeps its own, with a new change count. Laid-out tables (given back as bound, with a
// stamp) and others alike.
TEST_F(CallTables, TablesSeenWhileTheirCallsRanAreKeptUnderNewHandles) {
  for (const UInt64 layout : {UInt64(0), newlayoutstamp()}) {
    const long bound = layout != 0 ? 1 : 0;
    const long before = LiveHandleCount();
    {
      const calltablescope outer;
      Handle outertable = boundtable();
      Handle innertable = boundtable();
      {
        const calltablescope inner;
        exposecalltables();
        givebackcalltable(innertable, bound, layout);
      }
      EXPECT_FALSE(IsHandleValid(innertable)) << layout;
      {
        const calltablescope later;
        const spare taken = takespare();
        ASSERT_NE(taken.table, nullptr);
        const UInt64 changes = HandleChangeCount(taken.table);
        givebackcalltable(taken.table, bound, layout);
        EXPECT_TRUE(IsHandleValid(taken.table)) << layout;
        EXPECT_NE(HandleChangeCount(taken.table), changes) << layout;
        EXPECT_EQ(takespare().table, taken.table) << layout;
        givebackcalltable(taken.table, bound, layout);
      }
      givebackcalltable(outertable, bound, layout);
      EXPECT_FALSE(IsHandleValid(outertable)) << layout;
    }
    EXPECT_EQ(LiveHandleCount(), before) << layout;
  }
}

// A table holding just what its call bound keeps those records in their places, texts dropped.
TEST_F(CallTables, ATableAsItsCallBoundItKeepsItsRecordsInPlace) {
  const long before = LiveHandleCount();
  {
    const calltablescope running;
    // Made as a call binds them: records that took over temporaries, with no names of their own.
    fred name{};
    fred text{};
    const std::string_view longtext = "a parameter too long to live in the record itself";
    ASSERT_EQ(charstonewfred("f", 1, &name), 0);
    ASSERT_EQ(charstonewfred(longtext.data(), long(longtext.size()), &text), 0);
    varentry message{};
    varentry parameter{};
    ASSERT_EQ(adopttemp(&name, &message), 0);
    ASSERT_EQ(adopttemp(&text, &parameter), 0);
    ASSERT_NE(recordof(parameter)->texthand, nullptr);
    givebackcalltable(tableof({message, parameter}), 2);
    const spare kept = takespare();
    ASSERT_NE(kept.table, nullptr);
    EXPECT_EQ(kept.entries, 2);
    EXPECT_EQ(kept.values, (std::vector<Handle>{message.value, parameter.value}));
    EXPECT_EQ(recordat(kept.table, 1).texthand, nullptr);
    givebackcalltable(kept.table, 2);
  }
  EXPECT_EQ(LiveHandleCount(), before);
}

// A table keeps at most eight records, and only so many spares are kept: the rest are disposed
// as they come back, and every spare when the last call ends.
TEST_F(CallTables, SparesAreBoundedAndGoWithTheLastCall) {
  const long before = LiveHandleCount();
  {
    const calltablescope running;
    std::vector<varentry> many;
    for (int n = 0; n < 12; ++n) many.push_back(created("v"));
    givebackcalltable(tableof(many), 0);
    const spare kept = takespare();
    EXPECT_EQ(kept.records, 8);
    givebackcalltable(kept.table, 0);
    EXPECT_EQ(LiveHandleCount(), before + 9);
    // Fifteen more spares of a table and a record each; the other tables are disposed.
    for (int n = 0; n < 40; ++n) givebackcalltable(tableof({created("x")}), 0);
    {
      const calltablescope nested;
    }
    EXPECT_EQ(LiveHandleCount(), before + 9 + 15 * 2);
  }
  EXPECT_EQ(LiveHandleCount(), before);
}

}  // namespace
