// The scrap over the toolkit's clipboard: flavors in put order, the text other programs see, and
// other programs' text offered as Unicode.
#include "platform/gui/scrap.h"

#include "drawsupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class Scrap : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  void SetUp() override {
    ASSERT_EQ(GetCurrentScrap(&scrap_), noErr);
    ASSERT_EQ(ClearCurrentScrap(), noErr);
  }
  std::string read(ScrapFlavorType type, OSStatus expected = noErr) {
    Size size = -1;
    EXPECT_EQ(GetScrapFlavorSize(scrap_, type, &size), expected);
    if (expected != noErr) return {};
    std::string bytes(std::size_t(size), '\0');
    EXPECT_EQ(GetScrapFlavorData(scrap_, type, &size, bytes.data()), noErr);
    return bytes;
  }
  ScrapRef scrap_ = nullptr;
};

TEST_F(Scrap, FlavorsKeepTheirOrderAndTextIsPlainTextToo) {
  ASSERT_EQ(PutScrapFlavor(scrap_, fourcc("TEXT"), 0, 6, "d\x88j\x88\ra"), noErr);
  ASSERT_EQ(PutScrapFlavor(scrap_, fourcc("styl"), 0, 2, "\0\0"), noErr);
  ASSERT_EQ(PutScrapFlavor(scrap_, fourcc("RTF "), 0, 3, "rtf"), noErr);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->formats(), (QStringList{"application/x-kestravox-TEXT", "text/plain",
                                          "application/x-kestravox-styl", "application/x-kestravox-RTF%20",
                                          "text/rtf"}));
  EXPECT_EQ(data->text(), QString::fromUtf8("dàjà\na"));
  EXPECT_EQ(read(fourcc("TEXT")), std::string("d\x88j\x88\ra"));
  EXPECT_EQ(read(fourcc("styl")), std::string(2, '\0'));
  EXPECT_EQ(read(fourcc("utxt"), noTypeErr), "");
  ScrapFlavorFlags flags = 7;
  EXPECT_EQ(GetScrapFlavorFlags(scrap_, fourcc("RTF "), &flags), noErr);
  EXPECT_EQ(flags, 0u);
  Size two = 2;
  char buffer[2];
  EXPECT_EQ(GetScrapFlavorData(scrap_, fourcc("TEXT"), &two, buffer), noErr);
  EXPECT_EQ(std::string(buffer, 2), "d\x88");
  ASSERT_EQ(ClearCurrentScrap(), noErr);
  EXPECT_EQ(GetScrapFlavorFlags(scrap_, fourcc("TEXT"), &flags), noTypeErr);
}

TEST_F(Scrap, CodesOutsideLettersAndDigitsAreEscaped) {
  EXPECT_EQ(ScrapFlavorMimeType(fourcc("WE* ")), "application/x-kestravox-WE%2A%20");
  EXPECT_EQ(ScrapFlavorMimeType(fourcc("..- ")), "application/x-kestravox-%2E%2E%2D%20");
  ASSERT_EQ(PutScrapFlavor(scrap_, fourcc("WE* "), 0, 1, "x"), noErr);
  EXPECT_EQ(read(fourcc("WE* ")), "x");
}

TEST_F(Scrap, AnotherProgramsTextIsOfferedAsUnicodeAndMacRoman) {
  auto* data = new QMimeData;
  data->setText(QString::fromUtf8("déjà\r\nvu\n→"));
  QGuiApplication::clipboard()->setMimeData(data);
  EXPECT_EQ(read(fourcc("TEXT")), "d\x8Ej\x88\rvu\r?");
  EXPECT_EQ(read(fourcc("utxt")), std::string("\0d\0\xE9\0j\0\xE0\0\r\0v\0u\0\r\x21\x92", 18));
  // A type of ours that does not name four bytes is not ours.
  auto* odd = new QMimeData;
  odd->setData("application/x-kestravox-TOOLONG", "x");
  odd->setText("t");
  QGuiApplication::clipboard()->setMimeData(odd);
  EXPECT_EQ(read(fourcc("utxt")), std::string("\0t", 2));
}

// Any program can offer our own types: text of our type from another program ends its lines with
// returns, as its plain text does; ours stays as put.
TEST_F(Scrap, OurTextTypeFromAnotherProgramEndsLinesWithReturns) {
  auto* data = new QMimeData;
  data->setData("application/x-kestravox-TEXT", "ab\ncd\r\ne");
  QGuiApplication::clipboard()->setMimeData(data);
  EXPECT_EQ(read(fourcc("TEXT")), "ab\rcd\re");
  ASSERT_EQ(PutScrapFlavor(scrap_, fourcc("TEXT"), 0, 3, "a\nb"), noErr);
  EXPECT_EQ(read(fourcc("TEXT")), "a\nb");
}

// Other programs name RTF text/rtf or application/rtf; either is the RTF flavor, and text/rtf
// wins when both are there.
TEST_F(Scrap, AnotherProgramsRtfIsOfferedUnderEitherName) {
  const struct {
    std::vector<std::pair<const char*, const char*>> formats;
    std::string rtf;
  } cases[] = {
      {{{"application/rtf", "{\\rtf1 app}"}}, "{\\rtf1 app}"},
      {{{"text/rtf", "{\\rtf1 text}"}}, "{\\rtf1 text}"},
      {{{"application/rtf", "{\\rtf1 app}"}, {"text/rtf", "{\\rtf1 text}"}}, "{\\rtf1 text}"},
  };
  for (const auto& c : cases) {
    auto* data = new QMimeData;
    for (const auto& [mime, bytes] : c.formats) data->setData(mime, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_EQ(read(fourcc("RTF ")), c.rtf);
  }
}

// HTML alone gets a `TEXT` form of the converter's making, right after it; beside plain text, or
// with no converter, the page stays `HTML` only.
TEST_F(Scrap, AnotherProgramsHtmlAlonePastesAsTheConvertersText) {
  std::vector<std::string> handed;
  static std::vector<std::string>* seen = nullptr;
  seen = &handed;
  const auto types = [this] {
    UInt32 count = 8;
    ScrapFlavorType list[8];
    EXPECT_EQ(GetScrapFlavorTypes(scrap_, &count, list), noErr);
    return std::vector<ScrapFlavorType>(list, list + count);
  };
  const auto offer = [](std::vector<std::pair<const char*, const char*>> formats) {
    auto* data = new QMimeData;
    for (const auto& [mime, bytes] : formats) data->setData(mime, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
  };
  SetScrapHtmlText([](const std::string& html, std::string* text) {
    seen->push_back(html);
    *text = "Hi\rthere";
    return html != "<bad>";
  });
  offer({{"text/html", "<p>Hi</p><p>there</p>"}});
  EXPECT_EQ(types(), (std::vector<ScrapFlavorType>{fourcc("HTML"), fourcc("TEXT")}));
  EXPECT_EQ(read(fourcc("TEXT")), "Hi\rthere");
  EXPECT_EQ(read(fourcc("HTML")), "<p>Hi</p><p>there</p>");
  EXPECT_EQ(read(fourcc("utxt"), noTypeErr), "");
  EXPECT_EQ(handed, std::vector<std::string>{"<p>Hi</p><p>there</p>"});  // converted once

  offer({{"text/html", "<bad>"}});
  EXPECT_EQ(types(), std::vector<ScrapFlavorType>{fourcc("HTML")});
  offer({{"text/html", "<b>page</b>"}, {"text/plain", "plain"}});
  EXPECT_EQ(read(fourcc("TEXT")), "plain");
  SetScrapHtmlText(nullptr);
  offer({{"text/html", "<p>Hi</p>"}});
  EXPECT_EQ(read(fourcc("TEXT"), noTypeErr), "");
  EXPECT_EQ(handed.size(), 2u);  // the page beside plain text was never converted
}

TEST_F(Scrap, BadArgumentsAreRefused) {
  EXPECT_EQ(PutScrapFlavor(nullptr, fourcc("TEXT"), 0, 1, "x"), paramErr);
  EXPECT_EQ(PutScrapFlavor(scrap_, fourcc("TEXT"), 0, -1, "x"), paramErr);
  EXPECT_EQ(PutScrapFlavor(scrap_, fourcc("TEXT"), 0, 1, nullptr), paramErr);
  EXPECT_EQ(PutScrapFlavor(scrap_, fourcc("TEXT"), 0, 0, nullptr), noErr);
  EXPECT_EQ(read(fourcc("TEXT")), "");
}

}  // namespace
