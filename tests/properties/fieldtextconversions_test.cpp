// Field text from HTML, Word XML, web archive, Word and PDF documents through the glue and the RTF
// reader, over records of their own and documents made at test time.
#include <gtest/gtest.h>

#include "externals/gluetable.h"
#include "fields/typedcontent.h"
#include "platform/core/memory.h"
#include "properties/fieldtextconversions.h"
#include "shell/globals.h"
#include "tests/support/documentfixtures.h"
#include "tests/support/guiapplication.h"
#include "tests/support/pdffixture.h"
#include "tests/textengine/textsupport.h"
#include "textengine/txrecord.h"

namespace {

// Hands document bytes and a content code to readconvertedcontent, then reads the text and run
// styles back out of one text record. Setup must have the glue table in mainglobals before
// InitCocoaBundles runs, and it fills the record with "old" so that a read has something to
// replace. The tests also pin what a failed conversion leaves behind and when data falls through
// to the RTF reader.
class FieldTextConversions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  void SetUp() override {
    // The handle is not released here, so a later test finds it already made and keeps using it.
    if (mainglobals.gluetable == nullptr) mainglobals.gluetable = NewHandleClear(sizeof(CocoaGlueTable));
    ASSERT_EQ(InitCocoaBundles(), 0);
    rec.setText("old");
  }
  CurrentWorld world;
  TestRecord rec;
};

TEST_F(FieldTextConversions, HtmlComesWithItsStyles) {
  ASSERT_TRUE(convertedcontent(kContentHTML));
  ASSERT_EQ(readconvertedcontent("<p><b>Hi</b> you</p><p>next</p>", kContentHTML, rec), 0);
  EXPECT_EQ(rec.text(), "Hi you\rnext");
  TXRunInfo run{};
  // In "Hi you" offset 0 lies in the bold run and offset 3 is the "y" after it; bit 0 of tsFace is
  // bold.
  TXGetRunInfo(0, &run, rec);
  EXPECT_EQ(run.runStyle.tsFace & 1, 1);
  TXGetRunInfo(3, &run, rec);
  EXPECT_EQ(run.runStyle.tsFace & 1, 0);
}

TEST_F(FieldTextConversions, WordXmlAndWebArchivesComeWithTheirStyles) {
  // Without xml:space="preserve" the leading blank of " you" could be dropped, giving "Hiyou".
  const std::string run = "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Hi</w:t></w:r><w:r><w:t xml:space=\"preserve\"> you</w:t></w:r></w:p>";
  for (const auto& [code, bytes] : {std::pair{SInt16(kContentDocx), docx(wordml(run))},
                                    std::pair{SInt16(kContentWebArchive), webarchiveof("<p><b>Hi</b> you</p>", {})}}) {
    ASSERT_TRUE(convertedcontent(code));
    ASSERT_EQ(readconvertedcontent(bytes, code, rec), 0) << code;
    EXPECT_EQ(rec.text(), "Hi you") << code;
    TXRunInfo style{};
    TXGetRunInfo(0, &style, rec);
    EXPECT_EQ(style.runStyle.tsFace & 1, 1) << code;
    TXGetRunInfo(3, &style, rec);
    EXPECT_EQ(style.runStyle.tsFace & 1, 0) << code;
  }
  // What the glue cannot convert is read as RTF.
  ASSERT_TRUE(convertedcontent(kContentDoc));
  ASSERT_EQ(readconvertedcontent("{\\rtf1 {\\b rich}}", kContentDoc, rec), 0);
  EXPECT_EQ(rec.text(), "rich");
}

TEST_F(FieldTextConversions, PdfsComeAsTheirTextAndDamagedOnesNotAtAll) {
  ASSERT_TRUE(convertedcontent(kContentPDF));
  EXPECT_FALSE(convertedcontent(kContentRTF));
  // The texts of the two pages are joined with nothing between them.
  ASSERT_EQ(readconvertedcontent(PdfOfPages({"Hello", "World"}).toStdString(), kContentPDF, rec), 0);
  EXPECT_EQ(rec.text(), "HelloWorld");
  // Data that has the signature but cannot be opened gives 191 and leaves the record's earlier
  // text in place.
  EXPECT_EQ(readconvertedcontent("%PDF-1.4 damaged", kContentPDF, rec), 191);
  EXPECT_EQ(rec.text(), "HelloWorld");
  // Without the PDF signature the data is read as RTF.
  ASSERT_EQ(readconvertedcontent("{\\rtf1 {\\b rich}}", kContentPDF, rec), 0);
  EXPECT_EQ(rec.text(), "rich");
}

}  // namespace
