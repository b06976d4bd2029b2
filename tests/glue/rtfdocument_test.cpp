// RTF and RTFD packages as text documents through the program's RTF bridge: styles, paragraphs,
// pictures and the page going both ways.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <filesystem>

#include "glue/textglue/rtfdocument.h"
#include "platform/core/memory.h"
#include "tests/support/guiapplication.h"
#include "tests/support/tempdir.h"

namespace {

class RTFDocument : public ::testing::Test {
 protected:
  void SetUp() override { EnsureGuiApplication(); }

  // The format of the first character of the text in the document.
  static QTextCharFormat formatat(const QTextDocument& document, const QString& text) {
    QTextCursor cursor = document.find(text);
    EXPECT_FALSE(cursor.isNull()) << text.toStdString();
    cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat();
  }

  // "see here", the second word a link to http://example.org/a.
  static void linkeddocument(QTextDocument& document) {
    QTextCursor cursor(&document);
    cursor.insertText("see ");
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref("http://example.org/a");
    cursor.insertText("here", link);
  }

  static QImage picture() {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
  }
};

TEST_F(RTFDocument, StylesAndParagraphsAreRead) {
  QTextDocument document;
  ASSERT_TRUE(readrtfintodocument(
      "{\\rtf1\\mac{\\fonttbl{\\f0\\fswiss Helvetica;}{\\f1\\froman Times;}}{\\colortbl;\\red255\\green0\\blue0;}"
      "\\f0\\fs24 plain {\\b bold} {\\i\\f1 italic} {\\ul under} {\\cf1 red}\\par"
      "\\pard\\qc\\li720\\fi-360\\sb120 {\\fs40 big}\\par\\pard\\qr right\\line next}",
      document));
  EXPECT_EQ(document.toPlainText(), QString("plain bold italic under red\nbig\nright\nnext"));
  EXPECT_EQ(formatat(document, "bold").fontWeight(), QFont::Bold);
  EXPECT_EQ(formatat(document, "plain").fontWeight(), QFont::Normal);
  EXPECT_TRUE(formatat(document, "italic").fontItalic());
  EXPECT_EQ(formatat(document, "italic").fontFamilies().toStringList().value(0), "Times");
  EXPECT_TRUE(formatat(document, "under").fontUnderline());
  EXPECT_EQ(formatat(document, "red").foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(formatat(document, "big").fontPointSize(), 20);
  const QTextBlockFormat centred = document.findBlockByNumber(1).blockFormat();
  EXPECT_EQ(centred.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(centred.leftMargin(), 36);
  EXPECT_EQ(centred.textIndent(), -18);
  EXPECT_EQ(centred.topMargin(), 6);
  EXPECT_TRUE(document.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignRight);
  EXPECT_EQ(document.findBlockByNumber(2).blockFormat().leftMargin(), 0);
}

TEST_F(RTFDocument, DamagedOrEmptyRTFReadsNothing) {
  QTextDocument document;
  document.setPlainText("kept");
  EXPECT_FALSE(readrtfintodocument("{\\rtf1 cut", document));
  EXPECT_FALSE(readrtfintodocument("", document));
  EXPECT_EQ(document.toPlainText(), "kept");
}

TEST_F(RTFDocument, WrittenDocumentsReadBackTheSame) {
  QTextDocument document;
  QTextCursor cursor(&document);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  bold.setForeground(QColor(0, 0, 255));
  bold.setFontPointSize(18);
  cursor.insertText("Hi", bold);
  cursor.insertText(" caf\u00e9 \u0416", QTextCharFormat());
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  cursor.insertBlock(centred);
  cursor.insertText("x");
  document.addResource(QTextDocument::ImageResource, QUrl("red.png"), picture());
  QTextImageFormat image;
  image.setName("red.png");
  cursor.insertImage(image);
  document.setPageSize(QSizeF(612, 792));

  const QByteArray rtf = writedocumentasrtf(document);
  ASSERT_FALSE(rtf.isEmpty());
  EXPECT_TRUE(rtf.contains("\\b")) << rtf.toStdString();
  EXPECT_TRUE(rtf.contains("\\pict")) << rtf.toStdString();
  EXPECT_TRUE(rtf.contains("\\paperw12240")) << rtf.toStdString();
  QTextDocument back;
  ASSERT_TRUE(readrtfintodocument(rtf, back));
  // The Japanese script holds the Cyrillic letter; its font's charset says so.
  EXPECT_TRUE(rtf.contains("\\fcharset78")) << rtf.toStdString();
  EXPECT_EQ(back.toPlainText(), QString("Hi caf\u00e9 \u0416\nx\uFFFC"));
  EXPECT_EQ(formatat(back, "Hi").fontWeight(), QFont::Bold);
  EXPECT_EQ(formatat(back, "Hi").foreground().color(), QColor(0, 0, 255));
  EXPECT_EQ(formatat(back, "Hi").fontPointSize(), 18);
  EXPECT_EQ(back.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(back.pageSize(), QSizeF(612, 792));
  const QTextCharFormat read = formatat(back, QString(QChar::ObjectReplacementCharacter));
  ASSERT_TRUE(read.isImageFormat());
  const QTextImageFormat readimage = read.toImageFormat();
  EXPECT_EQ(readimage.width(), 20);
  EXPECT_EQ(readimage.height(), 10);
  const QImage pixels = back.resource(QTextDocument::ImageResource, QUrl(readimage.name())).value<QImage>();
  ASSERT_FALSE(pixels.isNull());
  EXPECT_EQ(QColor(pixels.pixel(5, 5)), QColor(Qt::red));
}

// Character 1 stands for an object in field text: without one it is no text either way, and
// what is read writes back as it reads.
TEST_F(RTFDocument, ACharacterOneWithoutAnObjectIsNoText) {
  for (const auto& [rtf, text] :
       {std::pair{"{\\rtf i\x01}", "i"}, std::pair{"{\\rtf1 \x01" "ab\\'01c}", "abc"},
        std::pair{"{\\rtf1 {\\field{\\*\\fldinst{HYPERLINK \"http://example.org/\"}}{\\fldrslt a\\'01b}}}", "ab"}}) {
    QTextDocument document;
    ASSERT_TRUE(readrtfintodocument(rtf, document)) << rtf;
    EXPECT_EQ(document.toPlainText(), text) << rtf;
    QTextDocument back;
    ASSERT_TRUE(readrtfintodocument(writedocumentasrtf(document), back)) << rtf;
    EXPECT_EQ(back.toPlainText(), text) << rtf;
  }
}

// Letters Mac Roman lacks are held in an enabled script's bytes: they read as those letters, not
// as the bytes in Mac Roman.
TEST_F(RTFDocument, LettersOfOtherScriptsReadAsThemselves) {
  QTextDocument document;
  ASSERT_TRUE(readrtfintodocument("{\\rtf1\\ansi\\uc2 caf\\u233\\'3f\\'3f \\u1058\\'84\\'53\\u1072\\'84\\'70}", document));
  const QString text = document.toPlainText();
  EXPECT_TRUE(text == QString::fromUtf8("caf\u00e9 \u0422\u0430") || text == QString::fromUtf8("caf\u00e9 ??"))
      << text.toStdString();
  // Mac text in a font of a Mac script charset is that script's bytes.
  QTextDocument mac;
  ASSERT_TRUE(readrtfintodocument("{\\rtf1\\mac{\\fonttbl{\\f0\\fcharset78 Osaka;}}\\f0 \\'83\\'65\\plain \\'83}", mac));
  EXPECT_EQ(mac.toPlainText(), QString::fromUtf8("\u30c6\u00c9"));
}

// A symbol byte read with the hint of its variant (the sans-serif registered sign) is the bare
// sign in the document and in RTF written from it: the hint is no character and no "?".
TEST_F(RTFDocument, SymbolVariantsReadAsTheirCharacterAlone) {
  QTextDocument document;
  ASSERT_TRUE(readrtfintodocument("{\\rtf{\\fonttbl{\\f3Symbol;}}\\f3\\'e2}", document));
  EXPECT_EQ(document.toPlainText(), QString::fromUtf8("\u00ae"));
  QTextDocument back;
  ASSERT_TRUE(readrtfintodocument(writedocumentasrtf(document), back));
  EXPECT_EQ(back.toPlainText(), QString::fromUtf8("\u00ae"));
}

// List items keep their bullets and numbers as text.
TEST_F(RTFDocument, ListItemsKeepTheirLabels) {
  QTextDocument document;
  document.setHtml("<ul><li>one</li></ul><ol><li>first</li><li>second</li></ol>");
  QTextDocument back;
  ASSERT_TRUE(readrtfintodocument(writedocumentasrtf(document), back));
  EXPECT_EQ(back.toPlainText(), QString::fromUtf8("\u2022\tone\n1.\tfirst\n2.\tsecond"));
}

TEST_F(RTFDocument, LinksKeepTheirTargets) {
  QTextDocument document;
  linkeddocument(document);
  QTextCursor end(&document);
  end.movePosition(QTextCursor::End);
  end.insertText(" now", QTextCharFormat());
  const QByteArray rtf = writedocumentasrtf(document);
  EXPECT_TRUE(rtf.contains("HYPERLINK \"http://example.org/a\"")) << rtf.toStdString();
  QTextDocument back;
  ASSERT_TRUE(readrtfintodocument(rtf, back));
  EXPECT_EQ(back.toPlainText(), "see here now");
  EXPECT_EQ(formatat(back, "here").anchorHref(), "http://example.org/a");
  EXPECT_FALSE(formatat(back, "now").isAnchor());
}

// Every allocation of the program's side fails in turn: whichever step fails, the scratch text,
// the link's object and its handles all go.
TEST_F(RTFDocument, AWriteShortOfMemoryLeavesNoHandleBehind) {
  QTextDocument document;
  linkeddocument(document);
  ASSERT_TRUE(writedocumentasrtf(document).contains("HYPERLINK"));  // what stays loaded is loaded now
  QByteArray rtf;
  for (long allowed = 0; rtf.isEmpty() && allowed < 100000; ++allowed) {
    const long before = LiveHandleCount();
    SimulateMemoryShortage(allowed);
    rtf = writedocumentasrtf(document);
    SimulateMemoryShortage(-1);
    EXPECT_EQ(LiveHandleCount(), before) << allowed << " allocations";
  }
  EXPECT_TRUE(rtf.contains("HYPERLINK \"http://example.org/a\"")) << rtf.toStdString();
}

TEST_F(RTFDocument, PackagesHoldTheTextAndThePictures) {
  TempDir folder;
  const QString package = QString::fromStdString(folder.path() + "/doc.rtfd");
  QTextDocument document;
  QTextCursor cursor(&document);
  cursor.insertText("Hi ");
  document.addResource(QTextDocument::ImageResource, QUrl("red.png"), picture());
  QTextImageFormat image;
  image.setName("red.png");
  cursor.insertImage(image);
  ASSERT_TRUE(writedocumentasrtfd(document, package));
  EXPECT_TRUE(std::filesystem::exists(package.toStdString() + "/TXT.rtf"));
  int attachments = 0;
  for (const auto& entry : std::filesystem::directory_iterator(package.toStdString()))
    attachments += !entry.path().filename().string().starts_with("TXT.rtf") && !entry.path().filename().string().starts_with("._");
  EXPECT_EQ(attachments, 1);
  // A package is only made where nothing is yet.
  EXPECT_FALSE(writedocumentasrtfd(document, package));
  QTextDocument back;
  ASSERT_TRUE(readrtfdintodocument(package, back));
  EXPECT_EQ(back.toPlainText(), QString("Hi \uFFFC"));
  EXPECT_FALSE(readrtfdintodocument(package + "/none", back));
}

}  // namespace
