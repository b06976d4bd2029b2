// Seeded random puts: chunks and prepositions into a variable and into field texts of every kind
// (plain and styled, packed, with a record of their own, being edited) leave each field's text
// equal to the variable's, and give back every handle they took.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>
#include <string>

#include "fields/fieldediting.h"
#include "platform/core/memory.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "tests/values/fieldputfixture.h"

namespace {

constexpr auto kValues = std::to_array<const char*>({"", "x", "a b", "1,2", "l1\rl2", " ", ",", "\r", "word", "12"});
constexpr auto kPrepositions = std::to_array<SInt16>({tkinto, tkbefore, tkafter});
constexpr auto kFields = std::to_array<const char*>({
    "card field \"Plain\"",             // shown: its own record after the first draw, or being edited
    "card field \"Styled\"",            // shown and styled
    "card field \"Other\" of card 2",   // plain packed text
    "card field \"Rich\" of card 2",    // styled packed text: a temporary record
});

// KV_PUT_RANDOM_COUNT and KV_PUT_RANDOM_SEED lengthen a run into a fuzzing session.
long fromenvironment(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::strtol(text, nullptr, 10) : fallback;
}

// A chunk phrase ending in `of`, or nothing for the whole container.
std::string randomchunk(std::mt19937& random) {
  std::uniform_int_distribution<int> number(1, 4);
  const auto n = [&] { return std::to_string(number(random)); };
  switch (std::uniform_int_distribution<int>(0, 9)(random)) {
    case 0: return "char " + n() + " of ";
    case 1: return "char " + n() + " to " + n() + " of ";
    case 2: return "word " + n() + " of ";
    case 3: return "item " + n() + " of ";
    case 4: return "line " + n() + " of ";
    case 5: return "word " + n() + " of line " + n() + " of ";
    case 6: return "char " + n() + " of item " + n() + " of ";
    case 7: return "last word of ";
    case 8: return "first char of ";
    default: return "";
  }
}

class FieldPutRandom : public FieldPutTest {
 protected:
  // Nothing live but what the project keeps: the field being edited and the records are put down.
  long settledhandles() {
    putdownfieldutil();
    putdownwerecs(mainglobals.current.cardspots, 1);
    return LiveHandleCount();
  }
};

TEST_F(FieldPutRandom, FieldTextsFollowTheirPlainTextModel) {
  const std::string start = "a b,c\rd e";
  ASSERT_EQ(put(start, tkinto, "v"), 0);
  for (const char* field : kFields) ASSERT_EQ(put(start, tkinto, field), 0) << field;
  // Once through the field being edited and its own record before counting: the messages' scripts
  // are compiled into the cache, and a packed record leaves its streams with the field.
  ASSERT_EQ(putupfieldutil(project_->window(), mainglobals.current.cardspots, 0), 0);
  ASSERT_EQ(put("", tkafter, kFields[0]), 0);
  ASSERT_EQ(put("", tkafter, kFields[0]), 0);
  const long handles = settledhandles();
  std::mt19937 random(UInt32(fromenvironment("KV_PUT_RANDOM_SEED", 20261217)));
  const long runs = fromenvironment("KV_PUT_RANDOM_COUNT", 300);
  std::uniform_int_distribution<size_t> value(0, kValues.size() - 1);
  std::uniform_int_distribution<size_t> preposition(0, kPrepositions.size() - 1);
  for (long i = 0; i < runs; ++i) {
    const std::string chunk = randomchunk(random);
    const std::string text = kValues[value(random)];
    const SInt16 prep = kPrepositions[preposition(random)];
    // Now and then the shown plain field is being edited when the put comes.
    if (i % 7 == 3) {
      ASSERT_EQ(putupfieldutil(project_->window(), mainglobals.current.cardspots, 0), 0);
    }
    const std::string step = "put \"" + text + "\" " + std::to_string(prep) + " " + chunk;
    ASSERT_EQ(put(text, prep, chunk + "v"), 0) << step;
    const std::string model = read("v");
    for (const char* field : kFields) {
      ASSERT_EQ(put(text, prep, chunk + field), 0) << step << field;
      ASSERT_EQ(read(field), model) << step << field;
    }
  }
  EXPECT_EQ(settledhandles(), handles);
}

}  // namespace
