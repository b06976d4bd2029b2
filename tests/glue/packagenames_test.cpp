// Temporary RTFD package names with the drawn number forced: its eight-place form, and a name
// already taken drawn again, up to the last draw.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include <vector>

#include "glue/textglue/packagenames.h"
#include "tests/support/tempdir.h"

namespace {

// A source giving the numbers in turn, then the last one for ever.
struct numbers {
  std::vector<unsigned long> values;
  size_t next = 0;
  unsigned long operator()() { return values[next < values.size() ? next++ : values.size() - 1]; }
};

TEST(PackageNames, TheNumberIsRightAlignedInEightPlaces) {
  TempDir folder;
  const QString base = QString::fromStdString(folder.path());
  struct { unsigned long number; const char* name; } cases[] = {
      {4711, "    4711.rtfd"}, {12345678, "12345678.rtfd"}, {1234567890, "1234567890.rtfd"}, {0, "       0.rtfd"}};
  for (const auto& c : cases) {
    EXPECT_EQ(freepackagepath(base, numbers{{c.number}}), base + u'/' + QString::fromLatin1(c.name)) << c.number;
  }
}

TEST(PackageNames, ANameTakenIsDrawnAgainUntilTheDrawsRunOut) {
  TempDir folder;
  const QString base = QString::fromStdString(folder.path());
  ASSERT_TRUE(QDir(base).mkdir(QStringLiteral("    4711.rtfd")));
  EXPECT_EQ(freepackagepath(base, numbers{{4711, 42}}), base + QStringLiteral("/      42.rtfd"));
  EXPECT_EQ(freepackagepath(base, numbers{{4711}}), QString());
}

}  // namespace
