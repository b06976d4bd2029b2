// Combining classes and cluster composition held to Qt's own character data and normalization.
#include "platform/core/macroman.h"
#include "platform/core/symboltables.h"
#include "platform/core/unicodecompose.h"
#include "platform/core/utf.h"

#include <QChar>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::string hex(const std::u32string& codes) {
  std::string text;
  for (char32_t code : codes) text += (text.empty() ? "" : " ") + QString::number(code, 16).toStdString();
  return text;
}

// The text of the code points as they are (QString::fromUcs4 would take a leading U+FEFF for a
// byte order mark).
QString qtext(const std::u32string& codes) {
  QString text;
  for (char32_t code : codes) text.append(QStringView(QChar::fromUcs4(code)));
  return text;
}

std::u32string codesof(const QString& text) {
  std::u32string codes;
  for (uint code : text.toUcs4()) codes.push_back(code);
  return codes;
}

// Every code point with a nonzero combining class, as Qt has them.
std::vector<char32_t> allmarks() {
  std::vector<char32_t> marks;
  for (char32_t code = 0; code <= 0x10FFFF; ++code)
    if (QChar::combiningClass(code) != 0) marks.push_back(code);
  return marks;
}

// Holds ComposeCluster to Qt's form C for each cluster it is given. Clusters that begin with a
// starter go to Qt a few dozen at a time (its time grows with the square of the text), a space
// between them: a space composes with nothing and stops every reordering. The others one by one.
class composedasqt {
 public:
  composedasqt() = default;
  composedasqt(const composedasqt&) = delete;
  composedasqt& operator=(const composedasqt&) = delete;
  ~composedasqt() {
    checkbatch();
    EXPECT_EQ(failures_, 0);
  }

  void add(const std::u32string& cluster) {
    if (cluster[0] == U' ' || QChar::combiningClass(cluster[0]) != 0) {
      check(cluster, codesof(qtext(cluster).normalized(QString::NormalizationForm_C)));
      return;
    }
    batch_.push_back(cluster);
    joined_ += qtext(cluster);
    joined_ += u' ';
    if (batch_.size() == 32) checkbatch();
  }

 private:
  void check(const std::u32string& cluster, const std::u32string& expected) {
    std::u32string actual = cluster;
    ComposeCluster(&actual);
    if (actual != expected && failures_++ < 10)
      ADD_FAILURE() << hex(cluster) << ": " << hex(actual) << " where Qt gives " << hex(expected);
  }

  void checkbatch() {
    const QString composed = joined_.normalized(QString::NormalizationForm_C);
    const QList<QStringView> parts = QStringView(composed).split(u' ');
    ASSERT_EQ(size_t(parts.size()), batch_.size() + 1);
    for (size_t i = 0; i < batch_.size(); ++i) check(batch_[i], codesof(parts[qsizetype(i)].toString()));
    batch_.clear();
    joined_.clear();
  }

  std::vector<std::u32string> batch_;
  QString joined_;
  int failures_ = 0;
};

TEST(UnicodeCompose, CombiningClassesAreQtsForEveryCodePoint) {
  int failures = 0;
  for (char32_t code = 0; code <= 0x10FFFF; ++code)
    if (CombiningClass(code) != QChar::combiningClass(code) && failures++ < 10)
      ADD_FAILURE() << std::hex << unsigned(code) << ": " << CombiningClass(code) << " where Qt gives "
                    << QChar::combiningClass(code);
  EXPECT_EQ(failures, 0);
}

// Every character of the Basic Multilingual Plane, and every other one that decomposes or is a
// mark, followed by marks that compose, reorder against decomposed marks or block.
TEST(UnicodeCompose, EveryCharacterWithMarksComposesAsQtNormalizes) {
  constexpr char32_t kMarks[][2] = {{0x0301, 0}, {0x0323, 0}, {0x0345, 0}, {0x0338, 0}, {0x3099, 0}, {0x0323, 0x0302}};
  composedasqt clusters;
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    if (IsSurrogate(code)) continue;
    if (code > 0xFFFF && QChar::combiningClass(code) == 0 && QChar::decompositionTag(code) != QChar::Canonical)
      continue;
    for (const auto& marks : kMarks) {
      std::u32string cluster{code, marks[0]};
      if (marks[1] != 0) cluster.push_back(marks[1]);
      clusters.add(cluster);
    }
  }
}

// Each character the 8-bit encodings hold followed by every mark; the Mac Roman letters also with
// every pair of marks of a set that spans the classes (same class, ascending, descending, marks
// that decompose).
TEST(UnicodeCompose, TheEncodingsCharactersWithMarksComposeAsQtNormalizes) {
  std::set<char32_t> bases;
  for (int byte = 0; byte < 256; ++byte) {
    bases.insert(UnicodeFromMacRoman(static_cast<unsigned char>(byte)));
    for (const SymbolTable* table : {&kMacSymbolToUnicode, &kMacDingbatsToUnicode})
      if ((*table)[byte][1] == 0) bases.insert((*table)[byte][0]);
  }
  const std::vector<char32_t> marks = allmarks();
  composedasqt clusters;
  for (char32_t base : bases)
    for (char32_t mark : marks) clusters.add({base, mark});
  constexpr char32_t kPairMarks[] = {0x0300, 0x0301, 0x0302, 0x0303, 0x0308, 0x030A, 0x030C, 0x0323,
                                     0x0327, 0x0328, 0x031B, 0x0334, 0x0345, 0x05B0, 0x0344, 0x0340};
  for (int byte = 0; byte < 256; ++byte)
    for (char32_t first : kPairMarks)
      for (char32_t second : kPairMarks)
        clusters.add({UnicodeFromMacRoman(static_cast<unsigned char>(byte)), first, second});
}

}  // namespace
