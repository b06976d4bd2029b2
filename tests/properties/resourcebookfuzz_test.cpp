// The resource book fuzz entry driven by seeded mutations of a sound book, page and cursor.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "store/cardindex.h"
#include "store/objectcache.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/support/fixturefile.h"
#include "tests/support/mutation.h"

namespace {

std::string cachedbytes(file* f, SInt32 id) {
  Handle object = nullptr;
  EXPECT_EQ(getvir(f, id, &object), noErr);
  std::string bytes(*object, size_t(GetHandleSize(object)));
  putvir(f, id);
  return bytes;
}

// The book and page of the entry's project as written (the same resources), and a cursor's data.
std::string soundinput() {
  fixtureproject p;
  addresource(p, fourcc("CURS"), 128, "Pen", std::string(68, 'c'));
  addresource(p, fourcc("clut"), 129, "Pen", "table");
  const FixtureFile project(p);
  const std::string book = cachedbytes(project.project(), storeresources);
  const std::string page = cachedbytes(project.project(), SInt32(getbe32(book.data() + 18)));
  return book + "\xFF\xFE" + page + "\xFF\xFE" + std::string(68, 'c');
}

TEST(ResourceBookFuzz, MutatedBooksPagesAndCursors) {
  const std::string sound = soundinput();
  std::mt19937 rng(20261217);
  for (int round = 0; round < 4000; ++round) {
    const std::string input = mutated(sound, rng, 6);
    ASSERT_EQ(fuzzresourcebook(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()), 0);
  }
}

}  // namespace
