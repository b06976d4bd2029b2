// Tests of the resource compiler: readable sources to resource data, and its messages for bad input.
#include "resources/compiler/resourcesource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/atomcontainer.h"
#include "platform/core/bigendian.h"
#include "platform/core/dialogtemplates.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

void writeSource(const TempDir& dir, const std::string& relative, std::string_view content) {
  const fs::path path = fs::path(dir.path()) / relative;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(content.data(), std::streamsize(content.size()));
}

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(char(v));
  return out;
}

TEST(ResourceCompiler, CompilesAFolderOfSources) {
  TempDir dir;
  writeSource(dir, "STR#/1000 Greetings.strs",
              "# greetings, one a line\n"
              "1: Hello, world\r\n"
              "\n"
              "2: Tab\\there\\\\back\\r\n"
              "   # indented comment\n"
              "3: Caf\xC3\xA9 #1\n"
              "4:\n");
  writeSource(dir, "STAT/0.fields",
              "i16 1      # standalone\n"
              "i16 -2\n"
              "u32 0x01020304\n"
              "ostype STR#  # the type itself holds a #\n"
              "pstr \"q\\\"uote\"  # comment\n"
              "hex 00 ff 7F\n"
              "i8 -1\n"
              "u16 65535\n");
  writeSource(dir, "TEXT/5.txt", "line\n\xC3\xBF");
  writeSource(dir, "DATA/-7 Raw bytes.bin", std::string("\0\xFF\r\n", 4));
  writeSource(dir, "compiler/main.cpp", "not a resource");
  writeSource(dir, "CMakeLists.txt", "not a resource");
  writeSource(dir, "TEXT/.5.txt.swp", "editor leftovers");

  std::vector<std::string> errors;
  const std::vector<CompiledResource> resources = CompileResourceFolder(dir.path(), &errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(resources.size(), 4u);

  // Sorted by type and id: DATA, STAT, STR#, TEXT.
  EXPECT_EQ(resources[0].type, fourcc("DATA"));
  EXPECT_EQ(resources[0].id, -7);
  EXPECT_EQ(resources[0].name.value_or("<none>"), "Raw bytes");
  EXPECT_EQ(resources[0].data, std::string("\0\xFF\r\n", 4));

  EXPECT_EQ(resources[1].type, fourcc("STAT"));
  EXPECT_FALSE(resources[1].name.has_value());
  EXPECT_EQ(resources[1].data, bytes({0, 1, 0xFF, 0xFE, 1, 2, 3, 4, 'S', 'T', 'R', '#', 6, 'q', '"', 'u', 'o', 't',
                                      'e', 0, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF}));

  EXPECT_EQ(resources[2].type, fourcc("STR#"));
  EXPECT_EQ(resources[2].name.value_or(""), "Greetings");
  EXPECT_EQ(resources[2].data, std::string("\0\4", 2) + "\x0CHello, world" + "\x0ETab\there\\back\r" +
                                   "\x07" "Caf\x8E #1" + std::string("\0", 1));

  EXPECT_EQ(resources[3].data, "line\n\xD8");  // as it is, in Mac Roman

  // The written file opens with the Resource Manager and reads back.
  const std::string output = dir.file("out/Kestravox.rsrc");
  std::string problem;
  ASSERT_TRUE(WriteCompiledResources(resources, output, &problem)) << problem;
  const short ref = FSOpenResFile(output, fsRdPerm);
  ASSERT_GT(ref, 0);
  Str255 text;
  GetIndString(text, 1000, 3);
  EXPECT_EQ(std::string(PascalView(text)), "Caf\x8E #1");
  EXPECT_EQ(Count1Types(), 4);
  CloseResFile(ref);
}

TEST(ResourceCompiler, EffectDescriptionsCarryTheirParametersAsAnAtomContainer) {
  std::string data;
  SourceError error;
  ASSERT_TRUE(CompileEffect("# a push\ntype push\nreverse 1\nparam from 3  # right\nparam clos -1\n", &data, &error))
      << error.message;
  ASSERT_GE(data.size(), 10u);
  EXPECT_EQ(getbe32(data, 0), fourcc("push"));
  EXPECT_EQ(getbe16(data, 4), 1);
  ASSERT_EQ(getbe32(data, 6), data.size() - 10);
  AtomList atoms;
  ASSERT_EQ(UnflattenAtomContainer(std::string_view(data).substr(10), &atoms), 0);
  ASSERT_EQ(atoms.size(), 3u);
  EXPECT_EQ(atoms[0].type, fourcc("what"));
  EXPECT_EQ(AtomLong(atoms, fourcc("what"), 0), SInt32(fourcc("push")));
  EXPECT_EQ(AtomLong(atoms, fourcc("from"), 0), 3);
  EXPECT_EQ(AtomLong(atoms, fourcc("clos"), 0), -1);

  ASSERT_TRUE(CompileEffect("type dslv\n", &data, &error));
  EXPECT_EQ(data, std::string("dslv\0\0\0\0\0\0", 10));  // no parameters at all
}

// The strength of one frequency in 8-bit offset-binary samples (the Goertzel filter).
double strength(std::string_view samples, double hz, double rate) {
  const double k = 2 * std::cos(2 * M_PI * hz / rate);
  double s1 = 0, s2 = 0;
  for (unsigned char c : samples) {
    const double s0 = (double(c) - 128) + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - k * s1 * s2;
}

TEST(ResourceCompiler, TonesAreTenthsOfASecondOfTheirTwoFrequencies) {
  std::string data;
  SourceError error;
  ASSERT_TRUE(CompileTone("# the key 5\ndtmf 770 1336\n", &data, &error)) << error.message;
  ASSERT_EQ(data.size(), 14u + 22u + 2205u);
  EXPECT_EQ(getbe16(data, 0), 2);        // format 2
  EXPECT_EQ(getbe16(data, 4), 1);        // one command
  EXPECT_EQ(getbe16(data, 6), 0x8051);   // the buffer command with its header's offset
  EXPECT_EQ(getbe32(data, 10), 14u);
  EXPECT_EQ(getbe32(data, 18), 2205u);   // samples
  EXPECT_EQ(getbe32(data, 22), 22050u << 16);
  EXPECT_EQ(data[34], 0);                // standard encoding
  const std::string_view samples = std::string_view(data).substr(36);
  const double keyed = std::min(strength(samples, 770, 22050), strength(samples, 1336, 22050));
  for (double other : {697.0, 852.0, 941.0, 1209.0, 1477.0, 1633.0})
    EXPECT_GT(keyed, 20 * strength(samples, other, 22050)) << other;
}

TEST(ResourceCompiler, ItemListsOneItemALine) {
  std::string data;
  SourceError error;
  ASSERT_TRUE(CompileItemList("# OK and its prompt\nbutton 60,266,80,336 \"OK\"\nstatic 14,24,46,336 disabled \"Caf\xC3\xA9 \\\"x\\\"\"\n"
                              "icon 14,20,46,52 disabled -2\nuser 0,0,5,5\n",
                              &data, &error))
      << error.message;
  std::vector<DialogItemTemplate> items;
  ASSERT_EQ(ReadItemList(data, &items), noErr);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].type, kButtonDialogItem);
  EXPECT_EQ(items[0].rect.top, 60);
  EXPECT_EQ(items[0].rect.right, 336);
  EXPECT_EQ(items[0].text, "OK");
  EXPECT_EQ(items[1].type, kStaticTextDialogItem | kItemDisableBit);
  EXPECT_EQ(items[1].text, "Caf\x8E \"x\"");  // Mac Roman
  EXPECT_EQ(items[2].resourceid, -2);
  EXPECT_EQ(items[3].type, kUserDialogItem);
}

TEST(ResourceCompiler, BadSourcesAreReportedWithFileAndLine) {
  struct Case {
    std::string file;
    std::string content;
    std::string message;  // expected after the folder's path
  };
  const std::vector<Case> cases = {
      {"STR#/1.strs", "1: a\n3: c\n", "STR#/1.strs:2: list index 3 out of order (expected 2)"},
      {"STR#/2.strs", "# c\n1: bad \\q\n", "STR#/2.strs:2: unknown escape \\q"},
      {"STR#/3.strs", "text without index\n", "STR#/3.strs:1: expected \"N: text\""},
      {"STR#/4.strs", "1: snow \xE2\x98\x83\n", "STR#/4.strs:1: a character with no Mac Roman equivalent"},
      {"STR#/5.strs", "1: " + std::string(256, 'x') + "\n", "STR#/5.strs:1: text longer than 255 bytes"},
      {"STAT/1.fields", "i16 70000\n", "STAT/1.fields:1: number 70000 out of range for i16"},
      {"STAT/2.fields", "\n# c\ni32 12a\n", "STAT/2.fields:3: bad number \"12a\""},
      {"STAT/3.fields", "float 1.5\n", "STAT/3.fields:1: unknown field kind \"float\""},
      {"STAT/4.fields", "hex 00 0g\n", "STAT/4.fields:1: bad hex byte \"0g\""},
      {"STAT/5.fields", "pstr \"open\n", "STAT/5.fields:1: pstr text has no closing quote"},
      {"STAT/6.fields", "ostype AB\n", "STAT/6.fields:1: ostype needs four characters"},
      {"tran/1.effect", "reverse 1\n", "tran/1.effect: an effect needs a type line"},
      {"tran/2.effect", "type push\nparam from 3x\n", "tran/2.effect:2: bad param value \"3x\""},
      {"tran/3.effect", "type push\nparam fr 3\n", "tran/3.effect:2: bad param value"},
      {"tran/4.effect", "type push\nreverse 40000\n", "tran/4.effect:2: reverse needs a number"},
      {"tran/5.effect", "type push\nspeed 3\n", "tran/5.effect:2: unknown line \"speed\""},
      {"DITL/1.ditl", "button 1,2,3 \"OK\"\n", "DITL/1.ditl:1: an item needs its rectangle as top,left,bottom,right"},
      {"DITL/2.ditl", "slider 0,0,10,10\n", "DITL/2.ditl:1: unknown item kind \"slider\""},
      {"DITL/3.ditl", "icon 0,0,32,32 disabled x\n", "DITL/3.ditl:1: icon needs a resource id"},
      {"DITL/4.ditl", "static 0,0,10,10 text\n", "DITL/4.ditl:1: static needs a quoted text"},
      {"DITL/5.ditl", "user 0,0,10,10 \"x\"\n", "DITL/5.ditl:1: a user item takes nothing after its rectangle"},
      {"snd /1.tone", "dtmf 697\n", "snd /1.tone:1: dtmf needs two frequencies"},
      {"snd /2.tone", "dtmf 697 1209\ndtmf 770 1336\n", "snd /2.tone: a tone needs one dtmf line"},
      {"snd /3.tone", "beep 440\n", "snd /3.tone:1: unknown line \"beep\""},
      {"TEXT/5.txt", "fine\nsnow \xE2\x98\x83\n", "TEXT/5.txt:2: a character with no Mac Roman equivalent"},
      {"TEXT/6.rtf", "{}", "TEXT/6.rtf: unknown kind \".rtf\""},
      {"TEXT/abc.txt", "", "TEXT/abc.txt: file name must start with a resource id"},
      {"TEXT/40000.txt", "", "TEXT/40000.txt: file name must start with a resource id"},
      {"LONGTYPE/1.txt", "", "LONGTYPE: folder name is not a four-character resource type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    writeSource(dir, c.file, c.content);
    std::vector<std::string> errors;
    CompileResourceFolder(dir.path(), &errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(dir.path() + "/" + c.message, 0), 0u) << errors[0];
  }

  TempDir dir;
  writeSource(dir, "TEXT/5.txt", "one");
  writeSource(dir, "TEXT/5 Again.bin", "two");
  std::vector<std::string> errors;
  CompileResourceFolder(dir.path(), &errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'TEXT' 5 is also defined by"), std::string::npos) << errors[0];
}

}  // namespace
