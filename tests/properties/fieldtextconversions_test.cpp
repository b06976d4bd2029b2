// Field text from HTML and PDF documents through the glue and the RTF reader, over records of
// their own and PDFs written at test time.
#include <gtest/gtest.h>

#include "externals/gluetable.h"
#include "fields/typedcontent.h"
#include "platform/core/memory.h"
#include "properties/fieldtextconversions.h"
#include "shell/globals.h"
#include "tests/support/guiapplication.h"
#include "tests/support/pdffixture.h"
#include "tests/textengine/textsupport.h"
#include "textengine/txrecord.h"

namespace {

constexpr SInt16 kContentPDF = 23;

class FieldTextConversions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  void SetUp() override {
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
  TXGetRunInfo(0, &run, rec);
  EXPECT_EQ(run.runStyle.tsFace & 1, 1);
  TXGetRunInfo(3, &run, rec);
  EXPECT_EQ(run.runStyle.tsFace & 1, 0);
}

TEST_F(FieldTextConversions, PdfsComeAsTheirTextAndDamagedOnesNotAtAll) {
  ASSERT_TRUE(convertedcontent(kContentPDF));
  EXPECT_FALSE(convertedcontent(kContentRTF));
  ASSERT_EQ(readconvertedcontent(PdfOfPages({"Hello", "World"}).toStdString(), kContentPDF, rec), 0);
  EXPECT_EQ(rec.text(), "HelloWorld");
  EXPECT_EQ(readconvertedcontent("%PDF-1.4 damaged", kContentPDF, rec), 191);
  EXPECT_EQ(rec.text(), "HelloWorld");
  // Without the PDF signature the data is read as RTF.
  ASSERT_EQ(readconvertedcontent("{\\rtf1 {\\b rich}}", kContentPDF, rec), 0);
  EXPECT_EQ(rec.text(), "rich");
}

}  // namespace
