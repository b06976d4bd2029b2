// Documents in handles turned into their plain text, into one another and into RTFD packages
// through the glue, as dropped files, field text and export are; PDFs, Word XML packages and web
// archives made at test time.
#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "externals/glueconvert.h"
#include "externals/gluetable.h"
#include "fields/rtf/rtfpackage.h"
#include "platform/core/memory.h"
#include "platform/core/plist.h"
#include "shell/globals.h"
#include "system/handletext.h"
#include "system/pathforms.h"
#include "tests/support/documentfixtures.h"
#include "tests/support/guiapplication.h"
#include "tests/support/pdffixture.h"
#include "tests/support/tempdir.h"

namespace {

// Runs documents held in handles through the glue's conversions and checks the status and the
// bytes that come back. A conversion replaces the handle's contents, so convert can return both
// together, and a refused document shows as kNothingConverted beside its own unchanged bytes.
// Conversions that make a package leave the package's path in the handle, and the test or
// packageattachments removes the folder. The loaded glue is state shared by the whole process, and
// some tests make its load fail on purpose through KV_GLUE_DIR, so GlueConvert forgets it before
// and after each test.
std::string pdfofpages(const std::vector<QString>& pages) { return PdfOfPages(pages).toStdString(); }

// Takes the length from the handle and not from a NUL, so zero bytes, such as the one that ends a
// package's path, stay in the string.
std::string handlebytes(Handle h) { return std::string(*h, size_t(GetHandleSize(h))); }

// The attachments (not the text, not sidecars) of the package the handle names, its path ended by
// a NUL that the handle keeps; the package goes.
int packageattachments(Handle path) {
  const std::string bytes = handlebytes(path);
  EXPECT_EQ(bytes.back(), '\0');
  const std::string package = bytes.substr(0, bytes.size() - 1);
  EXPECT_TRUE(std::filesystem::exists(package + "/" + std::string(kPackageTextName))) << package;
  int count = 0;
  // With an error code, the iterator of a folder that cannot be read is an end iterator, so the
  // count stays 0 instead of an exception ending the test.
  std::error_code missing;
  for (const auto& entry : std::filesystem::directory_iterator(package, missing)) {
    const std::string name = entry.path().filename().string();
    count += name != kPackageTextName && !name.starts_with("._");
  }
  std::filesystem::remove_all(package, missing);
  return count;
}

class GlueConvert : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    if (mainglobals.gluetable == nullptr) mainglobals.gluetable = NewHandleClear(sizeof(CocoaGlueTable));
    ForgetCocoaBundlesForTesting();
  }
  // A failed load is kept for the run: the glue is forgotten again for whatever runs next.
  void TearDown() override { ForgetCocoaBundlesForTesting(); }
  // The status and the handle's bytes after the conversion.
  static std::pair<OSErr, std::string> convert(OSErr (*conversion)(Handle), std::string_view bytes) {
    Handle h = nullptr;
    PtrToHand(bytes.data(), &h, Size(bytes.size()));
    const OSErr err = conversion(h);
    // These conversions take the handle by value, so the new text has to arrive in the same
    // handle; it is read by size and keeps any NUL.
    std::string after(*h, size_t(GetHandleSize(h)));
    DisposeHandle(h);
    return {err, after};
  }
};

TEST_F(GlueConvert, HtmlTextHasMacRomanAndCarriageReturns) {
  // A carriage return and line feed together become one carriage return, and a line feed alone
  // becomes one too, which puts a, b, c and d on four lines.
  EXPECT_EQ(convert(converthtmltotext, "<pre>a\r\nb\nc\rd</pre>"), std::make_pair(OSErr(0), std::string("a\rb\rc\rd")));
  // The three Cyrillic letters have no place in MacRoman and give three question marks; é goes
  // from C3 A9 to the one byte 8E.
  EXPECT_EQ(convert(converthtmltotext, "<p>\xD0\x96\xD1\x83\xD0\xBA caf\xC3\xA9</p>"),
            std::make_pair(OSErr(0), std::string("??? caf\x8E")));
  EXPECT_EQ(convert(converthtmltotext, "<p></p>"), std::make_pair(OSErr(0), std::string()));
  // Nothing to convert: the handle is left as it was, and the answer says so.
  EXPECT_EQ(convert(converthtmltotext, ""), std::make_pair(OSErr(kNothingConverted), std::string()));
}

// Another program's page on the clipboard: its text, or nothing when there is none to be had.
TEST_F(GlueConvert, TheClipboardsHtmlIsReadAsThePagesText) {
  std::string text = "left";
  EXPECT_TRUE(htmlclipboardtext("<p>Hi <b>there</b></p><p>caf\xC3\xA9</p>", &text));
  EXPECT_EQ(text, "Hi there\rcaf\x8E");
  text = "left";
  EXPECT_FALSE(htmlclipboardtext("", &text));
  EXPECT_EQ(text, "left");
  // The glue is already loaded here, so it has to be forgotten before the empty folder setting can
  // have an effect.
  ForgetCocoaBundlesForTesting();
  setenv("KV_GLUE_DIR", "", 1);
  EXPECT_FALSE(htmlclipboardtext("<p>Hi</p>", &text));
  unsetenv("KV_GLUE_DIR");
}

TEST_F(GlueConvert, PdfTextJoinsItsPages) {
  EXPECT_EQ(convert(convertpdftotext, pdfofpages({"Hello", "World"})), std::make_pair(OSErr(0), std::string("HelloWorld")));
  EXPECT_EQ(convert(convertpdftotext, "no PDF at all"), std::make_pair(OSErr(kNothingConverted), std::string("no PDF at all")));
}

// The bytes go to the member that fits the type: data for a data value, text otherwise. Dicts and
// arrays are made with empty bytes, and a dict gets its entries from the caller.
PlistValue plistof(PlistType type, const std::string& bytes = {}) {
  PlistValue value;
  value.type = type;
  (type == PlistType::data ? value.data : value.text) = bytes;
  return value;
}

// A web archive of one page (as an XML property list, which the reader takes beside the binary one).
std::string webarchive(const std::string& mime, const std::string& encoding, const std::string& page) {
  PlistValue main = plistof(PlistType::dict);
  main.entries = {{"WebResourceData", plistof(PlistType::data, page)},
                  {"WebResourceMIMEType", plistof(PlistType::string, mime)},
                  {"WebResourceTextEncodingName", plistof(PlistType::string, encoding)},
                  {"WebResourceURL", plistof(PlistType::string, "file:///page.html")}};
  PlistValue root = plistof(PlistType::dict);
  root.entries = {{"WebMainResource", main}, {"WebSubresources", plistof(PlistType::array)}};
  return WritePlistXml(root);
}

TEST_F(GlueConvert, WebArchivesGiveTheirPagesText) {
  EXPECT_EQ(convert(convertwebarchivetotext, webarchive("text/html", "UTF-8", "<p>Hi <img src=\"x.png\"></p><p>caf\xC3\xA9</p>")),
            std::make_pair(OSErr(0), std::string("Hi ?\rcaf\x8E")));  // a picture stands as one character
  // Here é is the single byte E9, and it reaches 8E only when the encoding named in the archive is
  // used.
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
  // The two runs of the first paragraph join, and w:tab and w:br give a tab and a carriage return.
  // The paragraph of deleted text and field code leaves only its line end, hence the double \r. In
  // the table, paragraphs of one cell join with a blank (1 one), cells part with tabs, so the
  // empty middle cell shows as two tabs before 3, and each row ends its line. The last paragraph
  // gets no line end.
  const std::string text = "Hi there\ra\tb\rc\r\r1 one\t\t3\r4\r? end";
  EXPECT_EQ(convert(convertwordxmltotext, docx(wordml(body))), std::make_pair(OSErr(0), text));
  EXPECT_EQ(convert(convertwordxmltotext, wordml(body)), std::make_pair(OSErr(0), text));  // single-file form
  // The four inputs are a package with cut XML, one with an empty document, a ZIP signature with
  // no archive behind it, and well-formed markup that is not Word's. Each must come back byte for
  // byte.
  for (const std::string& damaged : {docx("<w:document"), docx(""), std::string("PK\x03\x04 cut"),
                                     std::string("<html><body><p>x</p></body></html>")}) {
    EXPECT_EQ(convert(convertwordxmltotext, damaged), std::make_pair(OSErr(kNothingConverted), damaged));
  }
}

TEST_F(GlueConvert, RtfTextHasMacRomanAndCarriageReturns) {
  // Both \par and \line end a line with a carriage return, and the escaped E9 of \ansi text
  // becomes 8E in MacRoman.
  EXPECT_EQ(convert(convertrtftotext, "{\\rtf1\\ansi a\\par b\\line caf\\'e9}"), std::make_pair(OSErr(0), std::string("a\rb\rcaf\x8E")));
  EXPECT_EQ(convert(convertrtftotext, "{\\rtf1 }"), std::make_pair(OSErr(0), std::string()));
  EXPECT_EQ(convert(convertrtftotext, "{\\rtf1 cut"), std::make_pair(OSErr(kNothingConverted), std::string("{\\rtf1 cut")));
}

TEST_F(GlueConvert, RtfAndHtmlConvertBothWays) {
  const auto [err, html] = convert(convertrtftohtml, "{\\rtf1 {\\b Hi} there}");
  ASSERT_EQ(err, 0);
  EXPECT_NE(html.find("font-weight:700"), std::string::npos) << html;
  EXPECT_NE(html.find(">Hi<"), std::string::npos) << html;
  EXPECT_EQ(convert(convertrtftohtml, "<p>no RTF</p>"), std::make_pair(OSErr(kNothingConverted), std::string("<p>no RTF</p>")));

  Handle h = nullptr;
  PtrToHand("<p><b>Hi</b> caf\xC3\xA9</p>", &h, 18);
  // Passed by address, unlike the conversions that convert runs, so h may come back as another
  // handle; it is read and disposed only after the call.
  ASSERT_EQ(converthtmltortf(&h), 0);
  const std::string rtf = handlebytes(h);
  EXPECT_TRUE(rtf.starts_with("{\\rtf1")) << rtf;
  EXPECT_NE(rtf.find("{\\b Hi}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("caf\\'8e"), std::string::npos) << rtf;
  DisposeHandle(h);
}

TEST_F(GlueConvert, HtmlPackagesTakePicturesFromBesideTheirBaseOnly) {
  TempDir folder;
  QImage picture(8, 4, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(QString::fromStdString(folder.file("x.png"))));
  // Only the first picture lies beside the base. The second is remote, and the count of 1 below
  // shows that it adds nothing to the package.
  const std::string page = "<p>Hi <img src=\"x.png\"><img src=\"http://127.0.0.1:9/y.png\"></p>";
  Handle html = nullptr, base = nullptr;
  PtrToHand(page.data(), &html, Size(page.size()));
  PtrToHand(folder.path().data(), &base, Size(folder.path().size()));
  ASSERT_EQ(converthtmlandbasetortfd(html, base), 0);
  EXPECT_EQ(packageattachments(html), 1);
  EXPECT_EQ(handlebytes(base), folder.path());
  DisposeHandle(html);
  PtrToHand(page.data(), &html, Size(page.size()));
  ASSERT_EQ(converthtmltortfd(html), 0);
  EXPECT_EQ(packageattachments(html), 0);  // without a base nothing beside the page is read
  DisposeHandle(html);
  DisposeHandle(base);
}

TEST_F(GlueConvert, PicturesGoInlineIntoHtmlAndComeBack) {
  const QByteArray png = pngof(Qt::green, 6, 3);
  const std::string rtf = "{\\rtf1 a {\\pict\\pngblip\\picw6\\pich3 " + png.toHex().toStdString() + "} b}";
  const auto [err, html] = convert(convertrtftohtml, rtf);
  ASSERT_EQ(err, 0);
  // The answer is one handle with no folder for pictures, so the PNG travels inside the page as
  // base64 and becomes a \pict group again on the way back.
  EXPECT_NE(html.find("src=\"data:image/png;base64,"), std::string::npos) << html;
  Handle h = nullptr;
  PtrToHand(html.data(), &h, Size(html.size()));
  ASSERT_EQ(converthtmltortf(&h), 0);
  EXPECT_NE(handlebytes(h).find("{\\pict"), std::string::npos) << handlebytes(h);
  DisposeHandle(h);
}

TEST_F(GlueConvert, PackagesGiveTheirHtml) {
  Handle path = nullptr;
  PtrToHand("<p>Hi <i>you</i></p>", &path, 20);
  ASSERT_EQ(converthtmltortfd(path), 0);
  const std::string bytes = handlebytes(path);
  // The path is kept without its NUL, because the next conversion overwrites the handle with HTML
  // and the folder must still be removed.
  const std::string package = bytes.substr(0, bytes.size() - 1);
  ASSERT_EQ(convertrtfdtohtml(path), 0);  // the path result goes on as it came, with its NUL
  EXPECT_NE(handlebytes(path).find("font-style:italic"), std::string::npos) << handlebytes(path);
  std::filesystem::remove_all(package);
  EXPECT_EQ(convert(convertrtfdtohtml, package), std::make_pair(OSErr(kNothingConverted), package));
  EXPECT_EQ(convert(convertrtfdtohtml, "/no\xFF/utf8"), std::make_pair(OSErr(kNothingConverted), std::string("/no\xFF/utf8")));
}

TEST_F(GlueConvert, PdfsBecomeRtfOfTheirText) {
  const auto [err, rtf] = convert(convertpdftortf, pdfofpages({"Hello", "World"}));
  ASSERT_EQ(err, 0);
  EXPECT_TRUE(rtf.starts_with("{\\rtf1")) << rtf;
  EXPECT_NE(rtf.find("HelloWorld"), std::string::npos) << rtf;
  const auto [blankerr, blank] = convert(convertpdftortf, pdfofpages({""}));
  EXPECT_EQ(blankerr, 0);
  EXPECT_TRUE(blank.starts_with("{\\rtf1")) << blank;
  EXPECT_EQ(convert(convertpdftortf, "%PDF-1.4 damaged"), std::make_pair(OSErr(kNothingConverted), std::string("%PDF-1.4 damaged")));

  TempDir folder;
  const std::string file = folder.file("two pages.pdf");
  {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    const std::string pdf = pdfofpages({"Hello", "World"});
    std::fwrite(pdf.data(), 1, pdf.size(), out);
    std::fclose(out);
  }
  Handle path = nullptr;
  PtrToHand(file.data(), &path, Size(file.size()));
  ASSERT_EQ(posixutf2hfs(path), 0);
  ASSERT_EQ(convertpdftortfd(path), 0);
  const std::string bytes = handlebytes(path);
  const std::string package = bytes.substr(0, bytes.size() - 1);
  std::FILE* in = std::fopen((package + "/TXT.rtf").c_str(), "rb");
  ASSERT_NE(in, nullptr);
  char text[4096] = {};
  std::fread(text, 1, sizeof text - 1, in);
  std::fclose(in);
  EXPECT_NE(std::string(text).find("HelloWorld"), std::string::npos) << text;
  std::filesystem::remove_all(package);
  // A missing file: nothing converted, the path left in its POSIX form.
  EXPECT_EQ(convert(convertpdftortfd, "Disk:no such.pdf"), std::make_pair(OSErr(kNothingConverted), std::string("/no such.pdf")));
  DisposeHandle(path);
}

TEST_F(GlueConvert, TemporaryPackagePathsLieInAPrivateFolder) {
  Handle posix = nullptr, hfs = nullptr;
  ASSERT_EQ(InitCocoaBundles(), 0);  // the load seeds the generator from the clock
  srandom(7);
  const long first = random();
  // The first number has been drawn; setting the same seed again makes the next name use that
  // number, so the test can foretell it.
  srandom(7);
  // With 0x08000100 the path comes with slashes, and with 0 it comes with colons, as the checks
  // below show.
  ASSERT_EQ(TempRTFDPathNameHFS(&posix, 0x08000100), noErr);
  ASSERT_EQ(TempRTFDPathNameHFS(&hfs, 0), noErr);
  ASSERT_NE(posix, nullptr);
  ASSERT_NE(hfs, nullptr);
  const std::string path(*posix, size_t(GetHandleSize(posix)));
  char name[32];
  // Numbers under eight digits are padded on the left with blanks, so 1234567 would have one blank
  // between the slash and its first digit.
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
  // The slash of the first name is made a colon so that the two compare alike; they differ only if
  // the second call drew another number.
  EXPECT_NE(hfspath.substr(hfspath.rfind(':')), std::string(name).replace(0, 1, ":"));  // a new name
  DisposeHandle(posix);
  DisposeHandle(hfs);
}

TEST_F(GlueConvert, RtfAndWordXmlConvertBothWays) {
  const auto [err, docx] = convert(convertrtftowordxml, "{\\rtf1\\ansi {\\b Hi} there}");
  ASSERT_EQ(err, 0);
  const std::string xml = zipmember(docx, "word/document.xml");
  // One run holds both the bold and the text.
  const size_t bold = xml.find("<w:b/>"), text = xml.find(">Hi</w:t>");
  ASSERT_NE(bold, std::string::npos) << xml;
  ASSERT_NE(text, std::string::npos) << xml;
  // If the text came before the mark, the length would wrap round and the piece would reach the
  // end of the XML, where a closing run tag makes the check fail.
  EXPECT_EQ(xml.substr(bold, text - bold).find("</w:r>"), std::string::npos) << xml;
  const auto [back, rtf] = convert(convertwordxmltortf, docx);
  ASSERT_EQ(back, 0);
  EXPECT_NE(rtf.find("{\\b Hi}"), std::string::npos) << rtf;
  EXPECT_EQ(convert(convertwordxmltortf, "no Word XML"), std::make_pair(OSErr(kNothingConverted), std::string("no Word XML")));
  EXPECT_EQ(convert(convertrtftowordxml, "no RTF"), std::make_pair(OSErr(kNothingConverted), std::string("no RTF")));

  Handle path = nullptr;
  PtrToHand(docx.data(), &path, Size(docx.size()));
  ASSERT_EQ(convertwordxmltortfd(path), 0);
  const std::string package = withoutnuls(handlebytes(path));
  ASSERT_TRUE(sethandletext(path, package));
  ASSERT_EQ(convertrtfdtowordxml(path), 0);
  EXPECT_NE(zipmember(handlebytes(path), "word/document.xml").find("<w:b/>"), std::string::npos);
  std::filesystem::remove_all(package);
  DisposeHandle(path);
}

TEST_F(GlueConvert, WebArchivesBecomePackagesOfTheirPictures) {
  const QByteArray png = pngof(Qt::blue, 8, 4);
  // The page names the picture by a relative name and the archive holds it under a full URL; the
  // one attachment counted below shows that the two are matched.
  const std::string archive = webarchiveof("<p>Hi <img src=\"x.png\"></p>", {{"file:///x.png", "image/png", png.toStdString()}});
  Handle h = nullptr;
  PtrToHand(archive.data(), &h, Size(archive.size()));
  ASSERT_EQ(convertwebarchivedatatortfd(h), 0);
  EXPECT_EQ(packageattachments(h), 1);
  DisposeHandle(h);

  // By its file's HFS path; a file that is no web archive gives no package.
  TempDir folder;
  // The handle starts each pass as an HFS path. For the real archive it ends as the package's
  // path, and for the other file as the POSIX path, so the path is rewritten even when nothing is
  // converted.
  for (const auto& [name, bytes, status] : {std::tuple{"page.webarchive", archive, OSErr(0)},
                                            std::tuple{"other.webarchive", std::string("<p>no archive</p>"), OSErr(kNothingConverted)}}) {
    std::ofstream(folder.file(name), std::ios::binary) << bytes;
    Handle path = newhandlewith(folder.file(name));
    ASSERT_EQ(posixutf2hfs(path), 0);
    EXPECT_EQ(convertwebarchivetortfd(path), status) << name;
    if (status == 0) EXPECT_EQ(packageattachments(path), 1);
    else EXPECT_EQ(handlebytes(path), folder.file(name)) << "the path in its POSIX form";
    DisposeHandle(path);
  }

  // RTF to a web archive, which comes back as its page.
  const auto [err, written] = convert(convertrtftowebarchive, "{\\rtf1\\ansi {\\b Hi} there}");
  ASSERT_EQ(err, 0);
  EXPECT_TRUE(written.starts_with("bplist00"));
  EXPECT_EQ(convert(convertwebarchivetotext, written), std::make_pair(OSErr(0), std::string("Hi there")));
}

TEST_F(GlueConvert, WordGoesThroughTheOfficeSuite) {
  const std::string rtf = "{\\rtf1\\ansi {\\b Hi} there\\par}";
  const std::string compound = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 not really Word";
  // Copied, since the pointer getenv returns may not survive the setenv that follows.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // With an empty PATH the office suite is not found, and the input has to come back untouched.
  setenv("PATH", "", 1);
  EXPECT_EQ(convert(convertwordtortf, compound), std::make_pair(OSErr(kNothingConverted), compound));
  EXPECT_EQ(convert(convertwordtotext, compound), std::make_pair(OSErr(kNothingConverted), compound));
  EXPECT_EQ(convert(convertrtftoword, rtf), std::make_pair(OSErr(kNothingConverted), rtf));
  setenv("PATH", path.c_str(), 1);
  const auto [err, word] = convert(convertrtftoword, rtf);
  // A missing suite gives the same status as the empty PATH did, so the round trip is skipped and
  // not failed.
  if (err == kNothingConverted) GTEST_SKIP() << "the office suite is not installed";
  ASSERT_EQ(err, 0);
  EXPECT_EQ(convert(convertwordtotext, word), std::make_pair(OSErr(0), std::string("Hi there")));
  const auto [back, rtfagain] = convert(convertwordtortf, word);
  ASSERT_EQ(back, 0);
  EXPECT_NE(rtfagain.find("\\b"), std::string::npos);
  EXPECT_NE(rtfagain.find("Hi"), std::string::npos);
}

TEST_F(GlueConvert, WithoutTheGlueNothingIsTouched) {
  setenv("KV_GLUE_DIR", "", 1);
  for (OSErr (*conversion)(Handle) :
       {converthtmltotext, convertpdftotext, convertrtftotext, convertrtftohtml, convertrtfdtohtml, convertpdftortf,
        converthtmltortfd, convertpdftortfd, convertwordtotext, convertwordtortf, convertwordxmltortf, convertrtftoword,
        convertrtftowordxml, convertrtftowebarchive, convertrtfdtoword, convertrtfdtowordxml, convertrtfdtowebarchive,
        convertwordtortfd, convertwordxmltortfd, convertwebarchivedatatortfd, convertwebarchivetortfd}) {
    // 211 comes before any work on the bytes: even conversions that otherwise turn an HFS path
    // into its POSIX form leave Disk:x as it is.
    EXPECT_EQ(convert(conversion, "Disk:x"), std::make_pair(OSErr(211), std::string("Disk:x")));
  }
  Handle html = nullptr, base = nullptr;
  PtrToHand("<p>x</p>", &html, 8);
  PtrToHand("/tmp", &base, 4);
  Handle before = html;
  EXPECT_EQ(converthtmltortf(&html), 211);
  EXPECT_EQ(html, before);
  EXPECT_EQ(converthtmlandbasetortfd(html, base), 211);
  EXPECT_EQ(std::string(*html, size_t(GetHandleSize(html))), "<p>x</p>");
  DisposeHandle(html);
  DisposeHandle(base);
  // A start value of 1 can only become null if the function clears its output when it fails.
  Handle path = reinterpret_cast<Handle>(1);
  EXPECT_EQ(TempRTFDPathNameHFS(&path, 0), 211);
  EXPECT_EQ(path, nullptr);
  unsetenv("KV_GLUE_DIR");
}

}  // namespace
