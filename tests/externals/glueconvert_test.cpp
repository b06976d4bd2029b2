// HTML and PDF documents in handles turned into their plain text through the glue, as dropped
// files are; PDFs written at test time.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "externals/glueconvert.h"
#include "externals/gluetable.h"
#include "platform/core/memory.h"
#include "platform/core/plist.h"
#include "shell/globals.h"
#include "system/textimportseams.h"
#include "tests/support/guiapplication.h"
#include "tests/support/zipfixture.h"

namespace {

class GlueConvert : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    if (mainglobals.gluetable == nullptr) mainglobals.gluetable = NewHandleClear(sizeof(CocoaGlueTable));
  }
  // The status and the handle's bytes after the conversion.
  static std::pair<OSErr, std::string> convert(OSErr (*conversion)(Handle), std::string_view bytes) {
    Handle h = nullptr;
    PtrToHand(bytes.data(), &h, Size(bytes.size()));
    const OSErr err = conversion(h);
    std::string after(*h, size_t(GetHandleSize(h)));
    DisposeHandle(h);
    return {err, after};
  }
};

TEST_F(GlueConvert, HtmlTextHasMacRomanAndCarriageReturns) {
  EXPECT_EQ(convert(converthtmltotext, "<pre>a\r\nb\nc\rd</pre>"), std::make_pair(OSErr(0), std::string("a\rb\rc\rd")));
  EXPECT_EQ(convert(converthtmltotext, "<p>\xD0\x96\xD1\x83\xD0\xBA caf\xC3\xA9</p>"),
            std::make_pair(OSErr(0), std::string("??? caf\x8E")));
  EXPECT_EQ(convert(converthtmltotext, "<p></p>"), std::make_pair(OSErr(0), std::string()));
  // Nothing to convert: the handle is left as it was, and the answer says so.
  EXPECT_EQ(convert(converthtmltotext, ""), std::make_pair(OSErr(kNothingConverted), std::string()));
}

TEST_F(GlueConvert, PdfTextJoinsItsPages) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(QPointF(500, 500), "Hello");
    writer.newPage();
    painter.drawText(QPointF(500, 500), "World");
  }
  const QByteArray pdf = buffer.data();
  EXPECT_EQ(convert(convertpdftotext, std::string_view(pdf.constData(), size_t(pdf.size()))),
            std::make_pair(OSErr(0), std::string("HelloWorld")));
  EXPECT_EQ(convert(convertpdftotext, "no PDF at all"), std::make_pair(OSErr(kNothingConverted), std::string("no PDF at all")));
}

// A web archive of one page (as an XML property list, which the reader takes beside the binary one).
std::string webarchive(const std::string& mime, const std::string& encoding, const std::string& page) {
  PlistValue data{.type = PlistType::data, .data = page};
  PlistValue main{.type = PlistType::dict};
  main.entries = {{"WebResourceData", data},
                  {"WebResourceMIMEType", PlistValue{.text = mime}},
                  {"WebResourceTextEncodingName", PlistValue{.text = encoding}},
                  {"WebResourceURL", PlistValue{.text = "file:///page.html"}}};
  PlistValue root{.type = PlistType::dict};
  root.entries = {{"WebMainResource", main}, {"WebSubresources", PlistValue{.type = PlistType::array}}};
  return WritePlistXml(root);
}

TEST_F(GlueConvert, WebArchivesGiveTheirPagesText) {
  EXPECT_EQ(convert(convertwebarchivetotext, webarchive("text/html", "UTF-8", "<p>Hi <img src=\"x.png\"></p><p>caf\xC3\xA9</p>")),
            std::make_pair(OSErr(0), std::string("Hi ?\rcaf\x8E")));  // a picture stands as one character
  EXPECT_EQ(convert(convertwebarchivetotext, webarchive("text/html", "ISO-8859-1", "<p>caf\xE9</p>")),
            std::make_pair(OSErr(0), std::string("caf\x8E")));
  EXPECT_EQ(convert(convertwebarchivetotext, webarchive("text/plain", "UTF-8", "a <b>\r\nb")),
            std::make_pair(OSErr(0), std::string("a <b>\rb")));
  EXPECT_EQ(convert(convertwebarchivetotext, "<p>no archive</p>"),
            std::make_pair(OSErr(kNothingConverted), std::string("<p>no archive</p>")));
}

TEST_F(GlueConvert, WordXmlGivesParagraphsTabsBreaksAndTables) {
  const std::string body =
      "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Hi</w:t></w:r><w:r><w:t xml:space=\"preserve\"> there</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t></w:r></w:p>"
      "<w:p><w:r><w:delText>gone</w:delText><w:instrText>PAGE</w:instrText></w:r></w:p>"
      "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>1</w:t></w:r></w:p><w:p><w:r><w:t>one</w:t></w:r></w:p></w:tc>"
      "<w:tc><w:p/></w:tc><w:tc><w:p><w:r><w:t>3</w:t></w:r></w:p></w:tc></w:tr>"
      "<w:tr><w:tc><w:p><w:r><w:t>4</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
      "<w:p><w:r><w:t>\xD0\x96 end</w:t></w:r></w:p>";
  const std::string text = "Hi there\ra\tb\rc\r\r1 one\t\t3\r4\r? end";
  EXPECT_EQ(convert(convertwordxmltotext, docx(wordml(body))), std::make_pair(OSErr(0), text));
  EXPECT_EQ(convert(convertwordxmltotext, wordml(body)), std::make_pair(OSErr(0), text));  // single-file form
  for (const std::string& damaged : {docx("<w:document"), docx(""), std::string("PK\x03\x04 cut"),
                                     std::string("<html><body><p>x</p></body></html>")}) {
    EXPECT_EQ(convert(convertwordxmltotext, damaged), std::make_pair(OSErr(kNothingConverted), damaged));
  }
}

TEST_F(GlueConvert, TemporaryPackagePathsLieInAPrivateFolder) {
  Handle posix = nullptr, hfs = nullptr;
  ASSERT_EQ(InitCocoaBundles(), 0);  // the load seeds the generator from the clock
  srandom(7);
  const long first = random();
  srandom(7);
  ASSERT_EQ(TempRTFDPathNameHFS(&posix, 0x08000100), noErr);
  ASSERT_EQ(TempRTFDPathNameHFS(&hfs, 0), noErr);
  ASSERT_NE(posix, nullptr);
  ASSERT_NE(hfs, nullptr);
  const std::string path(*posix, size_t(GetHandleSize(posix)));
  char name[32];
  std::snprintf(name, sizeof name, "/%8lu.rtfd", static_cast<unsigned long>(first));
  EXPECT_TRUE(path.ends_with(name)) << path;
  EXPECT_EQ(path.find('\0'), std::string::npos);
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);
  EXPECT_FALSE(std::filesystem::exists(path));  // only named, not written
  const std::string hfspath(*hfs, size_t(GetHandleSize(hfs)));
  EXPECT_NE(hfspath.find(':'), std::string::npos) << hfspath;
  EXPECT_EQ(hfspath.find('/'), std::string::npos) << hfspath;
  EXPECT_TRUE(hfspath.ends_with(".rtfd")) << hfspath;
  EXPECT_NE(hfspath.substr(hfspath.rfind(':')), std::string(name).replace(0, 1, ":"));  // a new name
  DisposeHandle(posix);
  DisposeHandle(hfs);
}

TEST_F(GlueConvert, WithoutTheGlueNothingIsTouched) {
  setenv("KV_GLUE_DIR", "", 1);
  EXPECT_EQ(convert(converthtmltotext, "<p>x</p>"), std::make_pair(OSErr(211), std::string("<p>x</p>")));
  EXPECT_EQ(convert(convertpdftotext, "%PDF"), std::make_pair(OSErr(211), std::string("%PDF")));
  Handle path = reinterpret_cast<Handle>(1);
  EXPECT_EQ(TempRTFDPathNameHFS(&path, 0), 211);
  EXPECT_EQ(path, nullptr);
  unsetenv("KV_GLUE_DIR");
}

}  // namespace
