// Settings files shared with Qt's own settings classes: files QSettings wrote read the same here,
// files written here read the same in QSettings, and hand-written files read alike in both.
#include "platform/core/asciitext.h"
#include "platform/core/files/wholefile.h"
#include "platform/core/inifile.h"
#include "platform/core/preferences.h"
#include "platform/core/utf.h"

#include "tests/support/tempdir.h"
#include "tests/support/freshdomain.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// What either reader makes of one value. The equality lets googletest compare two whole maps at
// once. A list carries its kind alone: readWithQt leaves its content empty, so the maps match only
// if readinivalue does so too.
struct Read {
  IniValueKind kind;
  std::string content;
  bool operator==(const Read&) const = default;
};

using Contents = std::map<std::string, Read>;

// Lets a failed comparison print its bytes: control bytes, bytes from 0x7F up and the backslash
// appear in hex, so a tab shows as \x9 and a backslash as \x5c. Taking the bytes as unsigned char
// keeps 0xFF from printing as a negative number's hex.
std::ostream& operator<<(std::ostream& out, const Read& read) {
  out << "kind " << int(read.kind) << " \"";
  for (unsigned char c : read.content) {
    if (c < 0x20 || c >= 0x7F || c == '\\') out << "\\x" << std::hex << int(c) << std::dec;
    else out << c;
  }
  return out << "\"";
}

// The length is passed along so that a zero byte inside the text does not end it. Bytes that are
// not valid UTF-8 become U+FFFD here, which is why the expected values go through ReplaceBadUTF8.
QString qstring(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// What QSettings reads in the file; keys that no lookup can reach (empty, not in normal form) are
// left out. It reads a copy
// under a new name, as it keeps what it read of a file for the rest of the process.
Contents readWithQt(const std::string& path, bool* intact = nullptr) {
  // Counts over all calls, because copy_file throws when its target exists and one test may read
  // the same path more than once.
  static int copies = 0;
  const std::string copy = path + ".copy" + std::to_string(++copies);
  std::filesystem::copy_file(path, copy);
  QSettings settings(qstring(copy), QSettings::IniFormat);
  if (intact != nullptr) *intact = settings.status() == QSettings::NoError;
  Contents contents;
  for (const QString& key : settings.allKeys()) {
    const std::string name = key.toStdString();
    // readOurs has no such filter, so the two maps are equal only if parseinifile leaves the same
    // keys out by itself.
    if (name.empty() || normalinikey(name) != name) continue;
    const QVariant value = settings.value(key);
    const int type = value.metaType().id();
    // Has to come first: an invalid variant converts to an empty string, so the last branch would
    // report it as empty text.
    if (!value.isValid()) contents[name] = {IniValueKind::invalid, {}};
    else if (type == QMetaType::QByteArray) contents[name] = {IniValueKind::bytes, value.toByteArray().toStdString()};
    else if (type == QMetaType::QStringList || type == QMetaType::QVariantList) contents[name] = {IniValueKind::list, {}};
    else contents[name] = {IniValueKind::text, value.toString().toStdString()};
  }
  return contents;
}

Contents readOurs(const std::string& text, bool* intact = nullptr) {
  IniEntries entries;
  const bool whole = parseinifile(text, &entries);
  if (intact != nullptr) *intact = whole;
  Contents contents;
  for (const auto& [key, written] : entries) {
    // The entries hold values in their escaped file form; the kind and the plain content come out
    // in this second step. writeinifile takes the same escaped form.
    IniValue value = readinivalue(written);
    contents[key] = {value.kind, value.content};
  }
  return contents;
}

// The key under which a file written with the key reads back: a group named general in any case
// is written [%General] and reads back as "General", as Qt writes and reads it.
std::string rereadKey(const std::string& key) {
  // The group is what stands before the first slash of the normal key. So "general/x" becomes
  // "General/x", while "%General/z" and "G/H/General" stay as they are, and so does a plain
  // "General", which has no group.
  const std::string normal = normalinikey(key);
  const std::size_t slash = normal.find('/');
  if (slash == std::string::npos) return normal;
  return AsciiEqualIgnoringCase(std::string_view(normal).substr(0, slash), "general") ? "General" + normal.substr(slash)
                                                                                      : normal;
}

std::string fileText(const std::string& path) {
  std::string text;
  ReadWholeFile(path, &text);
  return text;
}

// Binary mode keeps "\r\n" and lone "\r" as given. The stream is a temporary, so the file is
// closed and complete before the next statement reads it.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Keys and values that need escapes, quotes or groups, paired in turn.
const std::vector<std::string> kAwkwardKeys = {
    "plain", " lead", "trail ", "a;b", "a,b", "a=b", "a#b", "a\"b", "a\\b", "caf\xC3\xA9", "grp/sub", "x/y/z",
    "General", "general/x", "General/y", "a b", "x%y", "[x]", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "a\tb",
    "tab\x01", "~!@$^&*()+{}|:<>?`'", "%General/z", "G/H/General", "-_.", "/lead//and/trail/", "bad\xFFkey"};
// Some literals are split so that an escape ends where it should: "\x01a" would be one character.
// The s suffix keeps zero bytes that a plain C string would end at. This list must be at least as
// long as the keys, since the preferences test indexes both with the same number.
const std::vector<std::string> kAwkwardValues = {
    "hello", " lead", "trail ", "a;b", "a,b", "a=b", "a#b", "a\"b", "a\\b", "caf\xC3\xA9", "", "x\ny", "\t",
    "\x01\x7F", "@ByteArray(x)", "@x", "a, b ,c", "\"q\"", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "[x]", "x%y",
    "\r\v\f\a\b", "  ", "\x1F", "end\\", "#c", ";c", "@@", "\x01" "a", "\0" "1"s, "\x1B" "1", "nul\0"s,
    "\xC2\x85\xC2\xA0\xEF\xBF\xBF\xEF\xBB\xBF", "x\x7F", "bad\xFF\xC3utf8", "line\\\nend", "\\x41"};

// googletest makes a new fixture for each test, so the folder and its settings file are not shared
// between tests.
class SettingsFileCompatTest : public ::testing::Test {
 protected:
  std::string path() const { return folder_.file("settings.conf"); }
  TempDir folder_;
};

TEST_F(SettingsFileCompatTest, FilesQtWroteReadTheSame) {
  {
    // The block ends before the file is read because QSettings writes its pending changes at the
    // latest when it is destroyed.
    QSettings settings(qstring(path()), QSettings::IniFormat);
    // Runs over 28 + 38 = 66 pairs, so every key and every value occurs. The number added to the
    // key keeps repeats apart: "plain0" gets "hello", "plain28" gets "@@" and "plain56" gets the
    // euro sign.
    for (std::size_t i = 0; i < kAwkwardKeys.size() + kAwkwardValues.size(); ++i)
      settings.setValue(qstring(kAwkwardKeys[i % kAwkwardKeys.size()] + std::to_string(i)),
                        qstring(kAwkwardValues[i % kAwkwardValues.size()]));
    // The length is given because the data starts with a zero byte. Twelve covers the eleven bytes
    // spelled out and the literal's closing zero.
    settings.setValue("bytes", QByteArray("\x00\x01z\x7F\x80\xFF,;\"\\ ", 12));
    settings.setValue("no bytes", QByteArray());
    settings.setValue("list", QStringList{"a", "b c", ""});
    // An invalid variant is a value of its own kind, unlike the empty byte array above, and must
    // read back as invalid.
    settings.setValue("nothing", QVariant());
  }
  const Contents qt = readWithQt(path());
  // Equal maps alone would not show a key that both readers lost. The 4 are the keys set singly
  // above.
  EXPECT_EQ(qt.size(), kAwkwardKeys.size() + kAwkwardValues.size() + 4);
  EXPECT_EQ(readOurs(fileText(path())), qt);
}

TEST_F(SettingsFileCompatTest, FilesWrittenHereReadTheSameInQt) {
  IniEntries entries;
  Contents expected;
  for (std::size_t i = 0; i < kAwkwardKeys.size() + kAwkwardValues.size(); ++i) {
    const std::string key = kAwkwardKeys[i % kAwkwardKeys.size()] + std::to_string(i);
    const std::string& value = kAwkwardValues[i % kAwkwardValues.size()];
    entries[normalinikey(key)] = inivaluetext(value);
    // The key is expected as it reads back, not as it was handed to the writer, and bad UTF-8 in
    // the value is expected replaced.
    expected[rereadKey(key)] = {IniValueKind::text, ReplaceBadUTF8(value)};
  }
  writeFile(path(), writeinifile(entries));
  bool intact = false;
  // Both readers are held to the same expected map, so an error in the writer cannot hide behind a
  // matching error in our own reader.
  EXPECT_EQ(readWithQt(path(), &intact), expected);
  EXPECT_TRUE(intact);
  EXPECT_EQ(readOurs(fileText(path())), expected);
}

TEST_F(SettingsFileCompatTest, HandWrittenFilesReadAlike) {
  const std::string files[] = {
      "\xEF\xBB\xBF; comment\n# hash = comment\n  spaced key  =  spaced value  \nnoequals\n=emptykey\n",
      "k1=value ; trailing comment\nk2=value # hash\nk3=\"quoted ; semi\" tail\nk4=\"a\"b\"c\"\n",
      "a1=\"x\" y\na2=x \"y\" z\na3=x  y\na4= x \"y\"\na5=\"x\"  \na6=x\ty\na7=x \t\na8=\\x20x\na9=x\\x20\n"
      "a10=x\\ \na11=x \\t y\na12=\"x\" \"y\"\na13=x ;c\na14=\"x\";c\na15=x\\;y\n",
      "e1=\\x41\\x4a2\\101\\0\\08x\ne2=\\q\\z\ne3=\\x\ne4=\\xzz\ne5=\\777777\\x110000\ne6=\\n\\r\\t\\v\\f\\a\\b\\'\\?\\\"\\\\\n"
      "e7=\\xd83d\\xde00\\xe9\ne8=\\xd83d\ne9=line\\\n  continued\ne10=crlf\\\r\njoined\n",
      "l1=a,b\nl2=a,\nl3=,\nl4=a\\,b\nl5=\"a\",b\nl6=a  ,  b\nl7=\"a,b\"\nl8=@ByteArray(a,b)\n",
      "b1=@ByteArray(\\0\\x1z)\nb2=@ByteArray()\nb3=@ByteArray\nb4=@ByteArray(x\nb5=@ByteArray(x)y\nb6=@ByteArray(x) \n"
      "b7=\" @ByteArray(x)\"\nb8=@ByteArray(\xC3\xA9)\nb9=@ByteArray(\\x20ac)\nb10=\"@ByteArray(a;b)\"\n",
      "s1=@String(abc)\ns2=@Invalid()\ns3=@@x\ns4=@\ns5=@Foo(x)\ns6=@String()\n",
      "back\\slash=1\n%41%42=2\n%U0041x=3\n%zz=4\n%4=5\n%U12=6\nK%C3%A9=7\n%E9=8\n%u00e9=9\na%2Fb=10\n"
      "%e9=11\n%UD83D%UDE00=12\ncaf\xC3\xA9=13\n\xFFkey=14\nv=bad\xFF\xC3utf8\xE2\x82\n",
      "[Sec]\na=1\n[ Sec2 ]\nb=2\n[general]\nc=3\n[General]\nd=4\n[%General]\ne=5\n[x%2Fy]\nf=6\n[x/y]\ng=7\n"
      "[w\\v]\nh=8\n[]\ni=9\n[Sec] trailing\ns2=again\n[GENERAL]\nj=10\n[%GENERAL]\nk=11\n[%47eneral]\nl=12\n"
      "[Sec3]\nsub\\key=y\nsub/key2=z\n/lead=w\n",
      "dup=1\ndup=2\n[S]\r\nq=1\r\nr=\"multi\r\nline\"\r\n",
      "unclosed=\"abc\ncontinues=1\n",
      "a=1\n[unclosed\nb=2\n",
      "end=noeol\\",
  };
  // There is no table of expected results: whatever QSettings makes of a text is the answer,
  // including whether it counts the file as intact. A new case therefore needs just its text.
  for (const std::string& text : files) {
    writeFile(path(), text);
    bool qtIntact = false, ourIntact = false;
    const Contents qt = readWithQt(path(), &qtIntact);
    EXPECT_EQ(readOurs(text, &ourIntact), qt) << text;
    EXPECT_EQ(ourIntact, qtIntact) << text;
  }
}

// Rewriting a hand-written file keeps what every key reads as, in QSettings too.
TEST_F(SettingsFileCompatTest, RewrittenFilesKeepTheirValues) {
  // Values with awkward endings stand right before another key, such as "next" or "after". If
  // rewriting changed where such a value ends, the key below it could be swallowed or split off,
  // and the comparison would show it.
  const std::string text =
      "[General]\njoined=x\\\r\r\nnext=1\ncut=x\\\xDE\nafter=1\n"
      "[Other]\nopen=\"never closed\nnext=1\n"
      "[Sec]\ncomment=x ; note\ncontinued=a\\\n  b\nlist=a, b\nbytes=@ByteArray(\\0z)\ngone=@Invalid()\nlast=x\\";
  writeFile(path(), text);
  // Must be read before the file is overwritten below; the second reading gets its own copy and so
  // sees the new text.
  const Contents before = readWithQt(path());
  IniEntries entries;
  ASSERT_TRUE(parseinifile(text, &entries));
  writeFile(path(), writeinifile(entries));
  EXPECT_EQ(readWithQt(path()), before);
}

// The preference calls over files of either writer, with the type prefixes they store.
TEST_F(SettingsFileCompatTest, PreferencesShareTheirFilesWithQt) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied at once, as setenv may invalidate the pointer getenv returned. Later the pointer is
  // just tested for null, to tell an unset variable from an empty one.
  const std::string saved = old != nullptr ? old : "";
  setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
  const std::string byQt = freshdomain("compat.byqt"), byUs = freshdomain("compat.byus");
  {
    QSettings settings(qstring(PrefDomainFile(byQt)), QSettings::IniFormat);
    for (std::size_t i = 0; i < kAwkwardKeys.size(); ++i)
      settings.setValue(qstring(kAwkwardKeys[i]), qstring("string:" + kAwkwardValues[i]));
    settings.setValue("number", "number:-0.1");
    // Preference data is stored as text in base64: "AAH/" stands for the bytes 00 01 FF.
    settings.setValue("data", "data:AAH/");
  }
  for (std::size_t i = 0; i < kAwkwardKeys.size(); ++i) {
    // Looked up under the key the file gives back: what was set as "general/x" is found as
    // "General/x".
    std::optional<PrefValue> value = PrefRead(byQt, rereadKey(kAwkwardKeys[i]));
    ASSERT_TRUE(value.has_value()) << kAwkwardKeys[i];
    EXPECT_EQ(value->type, PrefType::string);
    EXPECT_EQ(value->text, ReplaceBadUTF8(kAwkwardValues[i])) << kAwkwardKeys[i];
  }
  EXPECT_EQ(PrefRead(byQt, "number")->number, -0.1);
  EXPECT_EQ(PrefRead(byQt, "data")->data, "\x00\x01\xFF"s);

  for (std::size_t i = 0; i < kAwkwardKeys.size(); ++i)
    ASSERT_TRUE(PrefWrite(byUs, kAwkwardKeys[i], PrefValue{PrefType::string, kAwkwardValues[i], 0, false, {}}));
  ASSERT_TRUE(PrefWrite(byUs, "data", PrefValue{PrefType::data, {}, 0, false, "\x00\x01\xFF"s}));
  // QSettings reads the file itself next, so the values written above must have reached it by now.
  ASSERT_TRUE(PrefSynchronize(byUs));
  bool intact = false;
  const Contents qt = readWithQt(PrefDomainFile(byUs), &intact);
  EXPECT_TRUE(intact);
  EXPECT_EQ(qt.size(), kAwkwardKeys.size() + 1);
  for (std::size_t i = 0; i < kAwkwardKeys.size(); ++i) {
    // The prefix comes first in the stored text, so a value such as "@ByteArray(x)" is stored as
    // "string:@ByteArray(x)" and QSettings reads it as text, not as bytes.
    const Read expected{IniValueKind::text, "string:" + ReplaceBadUTF8(kAwkwardValues[i])};
    EXPECT_EQ(qt.at(rereadKey(kAwkwardKeys[i])), expected) << kAwkwardKeys[i];
  }
  EXPECT_EQ(qt.at("data"), (Read{IniValueKind::text, "data:AAH/"}));
  // A variable that was unset before is removed again rather than left empty.
  if (old != nullptr) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
