// The resource book fuzz entry driven by seeded mutations of a sound book, page and cursor.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/core/bigendian.h"
#include "store/objectrecords.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/support/mutation.h"


namespace {

// A book of one page, the page of one 'CURS' entry (store id 101, id 128), and 68 bytes of data.
std::string soundinput() {
  std::string book(16, '\0');
  putbe16(book.data(), kindbook);
  putbe16(book.data() + 14, 1);
  appendbe16(&book, 1);
  appendbe32(&book, 1101);
  std::string page(2, '\0');
  putbe16(page.data(), kindbookpage);
  appendbe32(&page, 101);
  appendbe32(&page, 128);
  appendbe32(&page, 0);
  appendbe32(&page, fourcc("CURS"));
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
