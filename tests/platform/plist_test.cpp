// Tests of the property-list readers and writers: every value type, and damaged input refused.
#include "platform/core/plist.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr const char* kFullList = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>CFBundleName</key> <string>Kestravox</string>
  <key>Escaped &amp; key</key> <string>caf&#233; &lt;b&gt;</string>
  <key>Count</key> <integer>-42</integer>
  <key>Big</key> <integer>9223372036854775807</integer>
  <key>Ratio</key> <real>2.5e3</real>
  <key>Yes</key> <true/>
  <key>No</key> <false/>
  <key>Bytes</key> <data>
    AAEC
    /w==
  </data>
  <key>When</key> <date>2026-12-16T21:00:00Z</date>
  <key>Empty</key> <string/>
  <key>List</key> <array><string>a</string><array/><dict/></array>
  <key>Count</key> <integer>7</integer>
</dict>
</plist>
)";

TEST(Plist, ReadsEveryValueType) {
  PlistValue root;
  std::string error;
  ASSERT_TRUE(ParsePlist(kFullList, &root, &error)) << error;
  ASSERT_EQ(root.type, PlistType::dict);

  const PlistValue* name = PlistLookup(root, "CFBundleName");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->type, PlistType::string);
  EXPECT_EQ(name->text, "Kestravox");
  EXPECT_EQ(PlistLookup(root, "Escaped & key")->text, "caf\xC3\xA9 <b>");
  EXPECT_EQ(PlistLookup(root, "Count")->integer, 7) << "a repeated key replaces the earlier value";
  EXPECT_EQ(PlistLookup(root, "Big")->integer, 9223372036854775807LL);
  EXPECT_EQ(PlistLookup(root, "Ratio")->type, PlistType::real);
  EXPECT_DOUBLE_EQ(PlistLookup(root, "Ratio")->real, 2500.0);
  EXPECT_TRUE(PlistLookup(root, "Yes")->flag);
  EXPECT_EQ(PlistLookup(root, "No")->type, PlistType::boolean);
  EXPECT_FALSE(PlistLookup(root, "No")->flag);
  EXPECT_EQ(PlistLookup(root, "Bytes")->data, std::string("\x00\x01\x02\xFF", 4));
  EXPECT_EQ(PlistLookup(root, "When")->type, PlistType::date);
  EXPECT_EQ(PlistLookup(root, "When")->text, "2026-12-16T21:00:00Z");
  EXPECT_EQ(PlistLookup(root, "Empty")->text, "");
  const PlistValue* list = PlistLookup(root, "List");
  ASSERT_EQ(list->items.size(), 3u);
  EXPECT_EQ(list->items[0].text, "a");
  EXPECT_EQ(list->items[1].type, PlistType::array);
  EXPECT_EQ(list->items[2].type, PlistType::dict);
  EXPECT_EQ(PlistLookup(root, "Missing"), nullptr);
  EXPECT_EQ(PlistLookup(*name, "CFBundleName"), nullptr) << "a string is not a dict";
}

TEST(Plist, AcceptsABareValue) {
  PlistValue root;
  ASSERT_TRUE(ParsePlist("<array><integer> +3 </integer></array>", &root, nullptr));
  ASSERT_EQ(root.items.size(), 1u);
  EXPECT_EQ(root.items[0].integer, 3);
}

TEST(Plist, ReadsTheXmlAroundTheValues) {
  struct Case {
    const char* xml;
    const char* text;
  };
  const Case cases[] = {
      {"<string>&amp;&lt;&gt;&quot;&apos;&#65;&#x42;&#x1F600;</string>", "&<>\"'AB\xF0\x9F\x98\x80"},
      {"<string>a<![CDATA[<b> & ]]]]><![CDATA[>]]>c</string>", "a<b> & ]]>c"},
      {"<string>a<!-- note -->b<?pi data?>c</string>", "abc"},
      {"<string>one\r\ntwo\rthree\n</string>", "one\ntwo\nthree\n"},
      {"<string><![CDATA[x\r\ny]]></string>", "x\ny"},
      {"\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8' standalone='yes' ?><string>bom</string>", "bom"},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><string>caf\xE9</string>", "caf\xC3\xA9"},
      {"<!DOCTYPE plist [ <!ELEMENT plist ANY> <!-- ] > --> <?pi ] > ?> ]><plist><string>x</string></plist>", "x"},
      {"<plist><!DOCTYPE a><string>x</string></plist><!DOCTYPE b>", "x"},
      {"<p:string xmlns:p=\"urn:x\" xml:lang=\"en\">ns</p:string>", "ns"},
      {"<string a='1' b=\"&lt;\">attrs</string >", "attrs"},
      {"<string>cut</string>\n\xE2\x82", "cut"},
  };
  for (const Case& c : cases) {
    PlistValue root;
    std::string error;
    ASSERT_TRUE(ParsePlist(c.xml, &root, &error)) << c.xml << ": " << error;
    EXPECT_EQ(root.type, PlistType::string) << c.xml;
    EXPECT_EQ(root.text, c.text) << c.xml;
  }
}

TEST(Plist, RefusesAFileCutShortAnywhere) {
  const std::string full = kFullList;
  const std::size_t end = full.find("</plist>") + 8;
  for (std::size_t size = 0; size < end; ++size) {
    PlistValue root;
    EXPECT_FALSE(ParsePlist(full.substr(0, size), &root, nullptr)) << "accepted the first " << size << " bytes";
  }
}

TEST(Plist, RefusesDamagedInputAndKeepsTheOldValue) {
  std::string nested;
  for (int i = 0; i < 5000; ++i) nested += "<array>";
  const char* cases[] = {
      "",
      "   ",
      "<plist>",
      "<plist><dict><key>a</key></dict></plist>",
      "<plist><dict><string>x</string></dict></plist>",
      "<plist><dict><key>a</key><string>x</dict></plist>",
      "<plist><string>a</string><string>b</string></plist>",
      "<plist><integer>12x</integer></plist>",
      "<plist><integer>99999999999999999999</integer></plist>",
      "<plist><integer></integer></plist>",
      "<plist><real>nan</real></plist>",
      "<plist><real>1e999</real></plist>",
      "<plist><data>AA*=</data></plist>",
      "<plist><true>yes</true></plist>",
      "<plist><string><b>bold</b></string></plist>",
      "<plist><thing/></plist>",
      "<plist><dict>stray text<key>a</key><true/></dict></plist>",
      "<plist><array><string>a</string></plist>",
      "<plist><string>a</string></plist><plist/>",
      "<plist><string>a</string></plist>trailing",
      "<plist><string>&undefined;</string></plist>",
      "\xFF\xFE<plist/>",
      "<?xml version=\"1.1\"?><string/>",
      "<?xml encoding=\"UTF-8\"?><string/>",
      "<?xml version=\"1.0\" encoding=\"UTF-16\"?><string/>",
      "<?xml version=\"1.0\" encoding=\"EBCDIC\"?><string/>",
      " <?xml version=\"1.0\"?><string/>",
      "<string/><?xml version=\"1.0\"?>",
      "<!-- a -- b --><string/>",
      "<!-- unterminated <string/>",
      "<string><![CDATA[open</string>",
      "<![CDATA[x]]><string/>",
      "<string>a]]>b</string>",
      "<string>&#0;</string>",
      "<string>&#xD800;</string>",
      "<string>&#x110000;</string>",
      "<string>&#x41</string>",
      "<string>a\x01" "b</string>",
      "<string>a\xC3" "b</string>",
      "<string>\xED\xA0\x80</string>",
      "<string><!DOCTYPE a>x</string>",
      "<plist><![CDATA[ ]]><string/></plist>",
      "<plist>&#32;<string/></plist>",
      "&#32;<string/>",
      "<p:string>undeclared</p:string>",
      "<string p:a=\"1\">undeclared</string>",
      "<string a=\"1\" a=\"2\">twice</string>",
      "<string a=1>unquoted</string>",
      "<string a=\"<\">lt</string>",
      "<string>x</strin>",
      "<string>x</string><string>y</string>",
  };
  for (const char* text : cases) {
    PlistValue root;
    root.text = "kept";
    std::string error;
    EXPECT_FALSE(ParsePlist(text, &root, &error)) << "accepted: " << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(root.text, "kept") << text;
  }
  PlistValue root;
  std::string error;
  EXPECT_FALSE(ParsePlist(nested, &root, &error));
  EXPECT_NE(error.find("deeply"), std::string::npos) << error;
}

// A binary property list of the given objects (object 0 the top), references of refSize bytes and
// two-byte offsets.
std::string binaryplist(const std::vector<std::string>& objects, char refSize = 1) {
  std::string out = "bplist00";
  std::vector<size_t> offsets;
  for (const std::string& object : objects) {
    offsets.push_back(out.size());
    out += object;
  }
  const size_t table = out.size();
  for (size_t offset : offsets) {
    out += char(offset >> 8);
    out += char(offset & 0xFF);
  }
  std::string trailer(32, '\0');
  trailer[6] = 2;
  trailer[7] = refSize;
  for (int i = 0; i < 8; ++i) {
    trailer[size_t(8 + i)] = char(std::uint64_t(objects.size()) >> (56 - 8 * i));
    trailer[size_t(24 + i)] = char(std::uint64_t(table) >> (56 - 8 * i));
  }
  return out + trailer;
}

std::string ref(int n) { return std::string(1, char(n)); }

TEST(Plist, ReadsBinaryListsAndWritesThemAsXml) {
  using namespace std::string_literals;
  const std::vector<std::string> objects = {
      "\xD6"s + ref(1) + ref(2) + ref(3) + ref(4) + ref(5) + ref(6)     // dict of 6 pairs: keys
          + ref(7) + ref(8) + ref(9) + ref(10) + ref(11) + ref(12),     // and values
      "\x51n", "\x51r", "\x51" "d", "\x51l", "\x51u", "\x51s",
      "\x13\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFE"s,                          // -2 in 8 bytes
      "\x23\x40\x04\0\0\0\0\0\0"s,                                      // 2.5
      "\x33\0\0\0\0\0\0\0\0"s,                                          // the date epoch
      "\xAF\x10\x04"s + ref(13) + ref(14) + ref(15) + ref(17),          // array with a counted size
      "\x80\x2A"s,                                                      // UID 42
      "\x64\0\x41\xD8\x3D\xDE\x00\x00\x3C"s,                            // "A", U+1F600, "<"
      "\x09", "\x42\x00\xFF"s, "\xC1"s + ref(16), "\x10\xC8"s,
      "\x22\x3F\xC0\0\0"s,                                              // 1.5 as 4 bytes
  };
  PlistValue root;
  std::string error;
  ASSERT_TRUE(ParseBinaryPlist(binaryplist(objects), &root, &error)) << error;
  ASSERT_EQ(root.type, PlistType::dict);
  EXPECT_EQ(PlistLookup(root, "n")->integer, -2);
  EXPECT_EQ(PlistLookup(root, "r")->real, 2.5);
  EXPECT_EQ(PlistLookup(root, "d")->text, "2001-01-01T00:00:00Z");
  const PlistValue& list = *PlistLookup(root, "l");
  ASSERT_EQ(list.items.size(), 4u);
  EXPECT_TRUE(list.items[0].flag);
  EXPECT_EQ(list.items[1].data, "\0\xFF"s);
  ASSERT_EQ(list.items[2].type, PlistType::array);  // a set
  EXPECT_EQ(list.items[2].items.at(0).integer, 200);
  EXPECT_EQ(list.items[3].real, 1.5);
  EXPECT_EQ(PlistLookup(*PlistLookup(root, "u"), "CF$UID")->integer, 42);
  EXPECT_EQ(PlistLookup(root, "s")->text, "A\xF0\x9F\x98\x80<");

  const std::string xml = WritePlistXml(root);
  PlistValue back;
  ASSERT_TRUE(ParsePlist(xml, &back, &error)) << error << "\n" << xml;
  EXPECT_EQ(WritePlistXml(back), xml);
  EXPECT_NE(xml.find("<string>A\xF0\x9F\x98\x80&lt;</string>"), std::string::npos) << xml;

  // A return survives the trip through XML, which would read a raw one as a line feed.
  ASSERT_TRUE(ParseBinaryPlist(binaryplist({"\x53" "a\rb"s}), &root, &error)) << error;
  ASSERT_TRUE(ParsePlist(WritePlistXml(root), &back, &error)) << error;
  EXPECT_EQ(back.text, "a\rb");
}

TEST(Plist, WritesBinaryListsItsReaderReadsBack) {
  const auto value = [](PlistType type) {
    PlistValue made;
    made.type = type;
    return made;
  };
  const auto text = [&](const std::string& content) {
    PlistValue made = value(PlistType::string);
    made.text = content;
    return made;
  };
  PlistValue full;
  ASSERT_TRUE(ParsePlist(kFullList, &full, nullptr));
  // Past the sizes that a nibble, a one-byte reference and a two-byte offset can hold.
  PlistValue large = value(PlistType::array);
  for (int i = 0; i < 300; ++i) large.items.push_back(text("item " + std::to_string(i)));
  large.items.push_back(value(PlistType::data));
  large.items.back().data.assign(70000, '\x7F');
  large.items.push_back(value(PlistType::integer));
  large.items.back().integer = 70000;
  large.items.push_back(text("caf\xC3\xA9 \xF0\x9F\x98\x80, longer than fifteen"));
  for (const PlistValue& each : {full, large, value(PlistType::dict), text("")}) {
    PlistValue back;
    std::string error;
    ASSERT_TRUE(ParseBinaryPlist(WriteBinaryPlist(each), &back, &error)) << error;
    EXPECT_EQ(WritePlistXml(back), WritePlistXml(each));
  }
}

TEST(Plist, RefusesDamagedBinaryLists) {
  using namespace std::string_literals;
  // 40 arrays each holding the next twice: 2^40 values once expanded.
  std::vector<std::string> doubling;
  for (int i = 0; i < 40; ++i) doubling.push_back("\xA2"s + ref(i + 1) + ref(i + 1));
  doubling.push_back("\x09");
  std::vector<std::string> deep;
  for (int i = 0; i < 300; ++i)
    deep.push_back(i + 1 < 300 ? "\xA1"s + char((i + 1) >> 8) + char((i + 1) & 0xFF) : "\x09"s);
  const std::string good = binaryplist({"\xA1"s + ref(1), "\x09"});
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"only the signature", "bplist00"},
      {"cut short", good.substr(0, good.size() - 1)},
      {"holds itself", binaryplist({"\xA1"s + ref(0)})},
      {"a cycle of two", binaryplist({"\xA1"s + ref(1), "\xA1"s + ref(0)})},
      {"reference past the objects", binaryplist({"\xA1"s + ref(5), "\x09"})},
      {"key not a string", binaryplist({"\xD1"s + ref(1) + ref(1), "\x09"})},
      {"null", binaryplist({"\x00"s})},
      {"count past the data", binaryplist({"\x5F\x13\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s})},
      {"references past the data", binaryplist({"\xAE"s})},
      {"string past the data", binaryplist({"\x5E" "abc"s})},
      {"not-a-number", binaryplist({"\x23\x7F\xF8\0\0\0\0\0\0"s})},
      {"unknown marker", binaryplist({"\x70"s})},
      {"a control character XML cannot hold", binaryplist({"\x52" "a\x01"s})},
      {"the same in UTF-16", binaryplist({"\x61\0\x02"s})},
      {"integer of 32 bytes", binaryplist({"\x15"s + std::string(32, '\0')})},
      {"shared objects expanding", binaryplist(doubling)},
      {"nested too deeply", binaryplist(deep, 2)},
  };
  for (const Case& c : cases) {
    PlistValue root;
    root.text = "kept";
    std::string error;
    EXPECT_FALSE(ParseBinaryPlist(c.bytes, &root, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(root.text, "kept") << c.name;
  }
  // Offsets of four bytes pointing past the table.
  std::string bad = good;
  bad[bad.size() - 26] = 4;
  PlistValue root;
  EXPECT_FALSE(ParseBinaryPlist(bad, &root, nullptr));
}

TEST(Plist, ReportsAFileThatCannotBeRead) {
  PlistValue root;
  std::string error;
  EXPECT_FALSE(ReadPlistFile("/nonexistent/Info.plist", &root, &error));
  EXPECT_NE(error.find("/nonexistent/Info.plist"), std::string::npos);
}

}  // namespace
