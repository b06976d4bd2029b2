// Plain text of PDF and HTML documents through textglue, over PDFs written at test time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glue/glueexports.h"
#include "platform/core/gluelibrary.h"
#include "tests/support/guiapplication.h"
#include "tests/support/pdffixture.h"

namespace {

class PlainText : public ::testing::Test {
 protected:
  void SetUp() override { EnsureGuiApplication(); }
  using conversion = decltype(&CreateRawTextFromPDFData);
  // Both conversions are bound with the PDF export's type, so the HTML export must keep the same
  // parameters and result. An unknown name gives null, which the tests assert against before
  // calling.
  static conversion exported(const char* name) {
    return reinterpret_cast<conversion>(GlueLibrarySymbol(LoadGlueLibrary("textglue"), name));
  }
  // The conversion's text, or "(none)" when it gives nothing.
  static std::u16string text(conversion convert, const QByteArray& bytes) {
    GlueRef result = convert(reinterpret_cast<const uint8_t*>(bytes.constData()), uint32_t(bytes.size()));
    // The marker keeps a null result apart from an empty string, which is what a readable document
    // without text gives.
    if (result == nullptr) return u"(none)";
    // The units belong to the result, so they are copied before it is released.
    std::u16string units(reinterpret_cast<const char16_t*>(GlueStringUnits(result)), size_t(GlueStringLength(result)));
    GlueRelease(result);
    return units;
  }
};

TEST_F(PlainText, PdfPagesAreJoinedWithNothingBetween) {
  const conversion pdf = exported("CreateRawTextFromPDFData");
  ASSERT_NE(pdf, nullptr);
  EXPECT_EQ(text(pdf, PdfOfPages({"Hello", "World"})), u"HelloWorld");
  EXPECT_EQ(text(pdf, PdfOfPages({"One", "", "Three"})), u"OneThree");
  EXPECT_EQ(text(pdf, PdfOfPages({""})), u"");
  // A PDF header alone is not enough: bytes that do not parse give null, unlike the blank page
  // above.
  EXPECT_EQ(text(pdf, QByteArray("%PDF-1.4 not really")), u"(none)");
  const QByteArray document = PdfOfPages({"Hello"});
  EXPECT_EQ(pdf(reinterpret_cast<const uint8_t*>(document.constData()), 0), nullptr);
  EXPECT_EQ(pdf(nullptr, 10), nullptr);
}

TEST_F(PlainText, HtmlGivesItsTextInItsOwnEncoding) {
  const conversion html = exported("CreateRawTextFromHTML");
  ASSERT_NE(html, nullptr);
  // The paragraph break becomes a single newline, with none after the last paragraph.
  EXPECT_EQ(text(html, QByteArray("<p>Hi <b>there</b></p><p>x</p>")), u"Hi there\nx");
  EXPECT_EQ(text(html, QByteArray("<pre>a\nb</pre>")), u"a\nb");
  // The byte E9 is read by the declared charset; the next case declares none and its bytes are
  // read as UTF-8.
  EXPECT_EQ(text(html, QByteArray("<meta charset=\"iso-8859-1\"><p>caf\xe9</p>")), u"caf\u00e9");
  EXPECT_EQ(text(html, QByteArray("<p>caf\xc3\xa9</p>")), u"caf\u00e9");
  // Only the leading "a" is pinned down, so whatever stands in for the image is left open.
  EXPECT_EQ(text(html, QByteArray("<p>a<img src=\"/etc/hostname\">b</p>")).find(u"a"), 0u);
  EXPECT_EQ(html(reinterpret_cast<const uint8_t*>("x"), 0), nullptr);
}

}  // namespace
