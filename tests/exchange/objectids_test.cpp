/*
 * Checks which id uniqueid gives for a wanted id and a list of objects, using throwaway lists
 * whose records carry nothing but an id.
 */
#include "exchange/objectids.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/memory.h"
#include "store/objectrecords.h"

namespace {

Handle listwithids(const std::vector<UInt32>& ids) {
  Handle list = NewHandleClear(Size(ids.size() * sizeof(spot)));
  auto* members = reinterpret_cast<spot*>(*list);
  for (size_t i = 0; i < ids.size(); ++i) members[i].id = ids[i];
  return list;
}

struct idcase {
  std::vector<UInt32> ids;
  UInt32 wanted;
  UInt32 expected;
};

TEST(ObjectIds, WantedIdSurvivesUnlessTakenElseOneAboveTheHighestAtLeastHundred) {
  // A wanted 0 counts as no wish. With 100 and 250 present, 250 is taken and becomes 251; with
  // only 5 present, 6 would be next but is raised to 100.
  const idcase cases[] = {
      {{}, 0, 100},          {{}, 7, 7},            {{100, 250}, 101, 101},
      {{100, 250}, 250, 251}, {{100, 250}, 0, 251}, {{5}, 0, 100},
      {{250, 100}, 100, 251},  // a member asking for its own id gets a new one
  };
  for (const idcase& c : cases) {
    Handle list = listwithids(c.ids);
    EXPECT_EQ(uniqueid(list, c.wanted), c.expected) << c.ids.size() << " ids, wanted " << c.wanted;
    DisposeHandle(list);
  }
}

TEST(ObjectIds, NoListIsAnEmptyList) { EXPECT_EQ(uniqueid(nullptr, 0), 100u); }

}  // namespace
