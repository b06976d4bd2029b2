// textglue's document readers and writers on the toolkit's text document: Word XML packages and
// single files, web archives, and binary Word through the office suite; fixtures made at test time.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "glue/textglue/documentpictures.h"
#include "glue/textglue/documenttext.h"
#include "glue/textglue/htmldocument.h"
#include "glue/textglue/officeconvert.h"
#include "glue/textglue/webarchive.h"
#include "glue/textglue/wordxmlreader.h"
#include "glue/textglue/wordxmlwriter.h"
#include "platform/core/plist.h"
#include "tests/support/guiapplication.h"
#include "tests/support/tempdir.h"
#include "tests/support/documentfixtures.h"

namespace {

// Builds documents and packages at test time, passes them through the readers and writers, and
// compares text, formats and picture bytes. Bytes travel as std::string in the fixture helpers and
// as QByteArray in the readers, hence the two small converters. The helper formatat finds a piece
// of text and returns the format there, so a test can check a run without knowing its position.
// The tests of the office converter change PATH for the whole process and put it back afterwards.
QByteArray bytesof(const std::string& text) { return QByteArray(text.data(), qsizetype(text.size())); }
std::string stringof(const QByteArray& bytes) { return bytes.toStdString(); }

// The character format of the first character of the text in the document.
QTextCharFormat formatat(const QTextDocument& document, const QString& text) {
  QTextCursor cursor = document.find(text);
  EXPECT_FALSE(cursor.isNull()) << text.toStdString();
  // charFormat gives the format of the character before the cursor, so the cursor goes one past
  // the start of the match. At the start itself it could report the run before.
  cursor.setPosition(cursor.selectionStart() + 1);
  return cursor.charFormat();
}

class TextDocuments : public ::testing::Test {
 protected:
  void SetUp() override { EnsureGuiApplication(); }
};

TEST_F(TextDocuments, WordXmlKeepsRunsParagraphsAndPictures) {
  QTextDocument document;
  document.setPageSize(QSizeF(612, 792));
  QTextFrameFormat margins = document.rootFrame()->frameFormat();
  margins.setLeftMargin(72);
  document.rootFrame()->setFrameFormat(margins);
  document.addResource(QTextDocument::ImageResource, QUrl("x.png"), pngof(Qt::red));
  QTextCursor cursor(&document);
  QTextCharFormat bold, styled;
  bold.setFontWeight(QFont::Bold);
  styled.setFontItalic(true);
  styled.setFontUnderline(true);
  styled.setFontPointSize(14);
  styled.setForeground(QColor(255, 0, 0));
  styled.setFontFamilies({"Liberation Serif"});
  cursor.insertText("Hi", bold);
  cursor.insertText(" there\tnext" + QString(QChar::LineSeparator) + "line", styled);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  cursor.insertBlock(centred);
  QTextImageFormat picture;
  picture.setName("x.png");
  picture.setWidth(30);
  picture.setHeight(20);
  cursor.insertImage(picture);

  const std::string package = stringof(writewordxml(document));
  const std::string xml = zipmember(package, "word/document.xml");
  EXPECT_NE(xml.find("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Hi</w:t></w:r>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<w:tab/>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<w:br/>"), std::string::npos) << xml;
  // Page sizes are written in twentieths of a point: 612 * 20 = 12240 and 792 * 20 = 15840.
  EXPECT_NE(xml.find("<w:pgSz w:w=\"12240\" w:h=\"15840\"/>"), std::string::npos) << xml;
  EXPECT_EQ(bytesof(zipmember(package, "word/media/image1.png")), pngof(Qt::red));

  QTextDocument back;
  ASSERT_TRUE(readwordxml(bytesof(package), back));
  // The text has a newline both for the line break inside the first paragraph and for that
  // paragraph's end, and one object replacement character for the picture.
  EXPECT_EQ(documenttext(back), QString("Hi there\tnext\nline\n") + QChar::ObjectReplacementCharacter);
  EXPECT_EQ(formatat(back, "Hi").fontWeight(), QFont::Bold);
  EXPECT_FALSE(formatat(back, "there").fontWeight() == QFont::Bold);
  const QTextCharFormat read = formatat(back, "there");
  EXPECT_TRUE(read.fontItalic());
  EXPECT_TRUE(read.fontUnderline());
  EXPECT_EQ(read.fontPointSize(), 14);
  EXPECT_EQ(read.foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(read.fontFamilies().toStringList(), QStringList{"Liberation Serif"});
  EXPECT_EQ(back.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(back.pageSize(), QSizeF(612, 792));
  EXPECT_EQ(back.rootFrame()->frameFormat().leftMargin(), 72);
  QTextCursor image(&back);
  image.movePosition(QTextCursor::End);
  // The picture is the last character, so at the end of the document the cursor's format is the
  // picture's. toImageFormat gives an invalid format for anything else, which the assertion
  // catches.
  const QTextImageFormat pictureback = image.charFormat().toImageFormat();
  ASSERT_TRUE(pictureback.isValid());
  EXPECT_EQ(pictureback.width(), 30);
  EXPECT_EQ(back.resource(QTextDocument::ImageResource, QUrl(pictureback.name())).toByteArray(), pngof(Qt::red));
}

// The package flat in one XML file, as another writer made it: its parts and relationships are
// read as from the zip, its picture too.
TEST_F(TextDocuments, AFlatPackageKeepsItsPictures) {
  QFile file(QStringLiteral(KV_FIXTURE_TEXTFORMATS "/wordflatpackage.xml"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QTextDocument document;
  ASSERT_TRUE(readwordxml(file.readAll(), document));
  EXPECT_EQ(documenttext(document), QString("Hello ") + QChar::ObjectReplacementCharacter);
  QTextCursor cursor(&document);
  cursor.movePosition(QTextCursor::End);
  const QTextImageFormat picture = cursor.charFormat().toImageFormat();
  ASSERT_TRUE(picture.isValid());
  const QImage image = QImage::fromData(document.resource(QTextDocument::ImageResource, QUrl(picture.name())).toByteArray());
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(4, 4));
  EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(TextDocuments, WordXmlReaderTakesWhatWordWrites) {
  struct readcase {
    const char* name;
    std::string bytes;
    QString text;
  };
  // The element w:tab is a tab stop inside w:tabs but a tab character inside a run. The bold here
  // belongs to the paragraph mark, so stop must come out without a tab and without bold.
  const std::string tabstop =
      "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs><w:rPr><w:b/></w:rPr></w:pPr>"
      "<w:r><w:t>stop</w:t></w:r></w:p>";
  // The first cell's two paragraphs are joined by a space, the empty second cell leaves two tabs
  // side by side, and each row ends in a line break: 1 one, tab, tab, 3, then 4, then end.
  const std::string table =
      "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>1</w:t></w:r></w:p><w:p><w:r><w:t>one</w:t></w:r></w:p></w:tc>"
      "<w:tc><w:p/></w:tc><w:tc><w:p><w:r><w:t>3</w:t></w:r></w:p></w:tc></w:tr>"
      "<w:tr><w:tc><w:p><w:r><w:t>4</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p><w:r><w:t>end</w:t></w:r></w:p>";
  const std::string single =
      "<?xml version=\"1.0\"?><w:wordDocument xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\" "
      "xmlns:v=\"urn:schemas-microsoft-com:vml\"><w:body><w:p><w:r><w:rPr><w:i/></w:rPr><w:t>old</w:t></w:r>"
      "<w:r><w:pict><w:binData w:name=\"wordml://1.png\">" + pngof(Qt::blue).toBase64().toStdString() +
      "</w:binData><v:shape><v:imagedata src=\"wordml://1.png\"/></v:shape></w:pict></w:r></w:p></w:body></w:wordDocument>";
  const std::string external =
      "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"127000\" cy=\"254000\"/><a:graphic><a:graphicData>"
      "<a:blip r:embed=\"rId7\"/></a:graphicData></a:graphic></wp:inline></w:drawing><w:t>x</w:t></w:r></w:p>";
  const std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                           "<Relationship Id=\"rId7\" Target=\"/etc/hostname\" TargetMode=\"External\"/></Relationships>";
  // A symbol font's character is its byte's in the symbol encoding (B9 not equal, B7 the bullet),
  // others (a control byte's too) themselves.
  const std::string symbols =
      "<w:p><w:r><w:t>a</w:t><w:sym w:font=\"Symbol\" w:char=\"F0B9\"/><w:sym w:font=\"Symbol\" w:char=\"F0B7\"/>"
      "<w:sym w:font=\"Arial\" w:char=\"2022\"/><w:sym w:font=\"Wingdings\" w:char=\"F018\"/>"
      "<w:sym w:char=\"zz\"/><w:t>b</w:t></w:r></w:p>";
  // The first two rows are read again by index below for their formats, so new rows belong after
  // them. In the symbols row F0B9 becomes U+2260 and F0B7 becomes U+2022, the Arial and Wingdings
  // codes stay as they are, and zz, which is no hexadecimal number, adds nothing.
  const readcase cases[] = {
      {"a tab stop is no tab, the paragraph mark's format no run's", docx(wordml(tabstop)), "stop"},
      {"symbols", docx(wordml(symbols)), QString::fromUtf8("a\u2260\u2022\u2022\uF018b")},
      {"tables are tab-separated lines", docx(wordml(table)), "1 one\t\t3\n4\nend"},
      {"single-file form with its own pictures", single, QString("old") + QChar::ObjectReplacementCharacter},
      {"external pictures are not read", docx(wordml(external), {{"word/_rels/document.xml.rels", rels}}), "x"},
  };
  for (const readcase& c : cases) {
    QTextDocument document;
    ASSERT_TRUE(readwordxml(bytesof(c.bytes), document)) << c.name;
    EXPECT_EQ(documenttext(document), c.text) << c.name;
  }
  QTextDocument tabs;
  readwordxml(bytesof(cases[0].bytes), tabs);
  EXPECT_NE(formatat(tabs, "stop").fontWeight(), QFont::Bold);
  QTextDocument symbolic;
  readwordxml(bytesof(cases[1].bytes), symbolic);
  EXPECT_EQ(formatat(symbolic, "\u2260").fontFamilies().toStringList(), QStringList{"Symbol"});
  QTextDocument old;
  readwordxml(bytesof(single), old);
  EXPECT_TRUE(formatat(old, "old").fontItalic());
  EXPECT_EQ(old.resource(QTextDocument::ImageResource, QUrl("1.png")).toByteArray(), pngof(Qt::blue));

  // Each entry is broken in its own way: a cut tag, an empty document part, a zip signature with
  // no archive behind it, markup that is not Word's, and a zip without the document part. The
  // reader has to return false for all of them.
  for (const std::string& damaged : {docx("<w:document"), docx(""), std::string("PK\x03\x04 cut"),
                                     std::string("<html><body><p>x</p></body></html>"), zipof({{"other.xml", "<x/>"}})}) {
    QTextDocument document;
    EXPECT_FALSE(readwordxml(bytesof(damaged), document));
  }
}

// A relationship's target names a member of the package: one that reads as a file URL must not
// pull a file off the disk into the document.
TEST_F(TextDocuments, WordXmlReadsNoFileBesideThePackage) {
  TempDir folder;
  const std::string secret = folder.file("secret.png");
  // The file really exists and is closed at the end of this statement, so the test cannot pass
  // merely because there was nothing to read.
  std::ofstream(secret, std::ios::binary) << stringof(pngof(Qt::green));
  const std::string drawing =
      "<w:p><w:r><w:drawing><wp:inline><a:graphic><a:graphicData><a:blip r:embed=\"rId1\"/></a:graphicData>"
      "</a:graphic></wp:inline></w:drawing><w:t>x</w:t></w:r></w:p>";
  // No TargetMode is given, unlike in the external picture case above, so the refusal has to rest
  // on the target itself.
  const std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                           "<Relationship Id=\"rId1\" Target=\"file://" + secret + "\"/></Relationships>";
  QTextDocument document;
  ASSERT_TRUE(readwordxml(bytesof(docx(wordml(drawing), {{"word/_rels/document.xml.rels", rels}})), document));
  EXPECT_EQ(documenttext(document), "x");
  EXPECT_TRUE(picturenames(document).isEmpty());
}

TEST_F(TextDocuments, WebArchivesShowOnlyTheirOwnResources) {
  TempDir folder;
  const std::string secret = folder.file("secret.png");
  std::ofstream(secret, std::ios::binary) << stringof(pngof(Qt::green));
  // The page names three resources: a stylesheet and a picture by relative address, which resolve
  // against the page's own address to the two archive entries, and a picture on disk that the
  // archive does not hold.
  const std::string archive =
      webarchiveof("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"s.css\"></head><body><p>Hi <img src=\"x.png\">"
                   "<img src=\"file://" + secret + "\"></p></body></html>",
                   {{"http://example.org/x.png", "image/png", stringof(pngof(Qt::red))},
                    {"http://example.org/s.css", "text/css", "p { font-weight: bold }"}},
                   "http://example.org/");
  htmldocument document;
  ASSERT_TRUE(readwebarchive(bytesof(archive), document));
  // Both pictures keep their place in the text; what differs is their bytes, the first found under
  // x.png and the second giving an invalid value.
  EXPECT_EQ(documenttext(document), QString("Hi ") + QChar::ObjectReplacementCharacter + QChar::ObjectReplacementCharacter);
  // Nothing in the markup is bold, so the weight can only come from the archived stylesheet.
  EXPECT_EQ(formatat(document, "Hi").fontWeight(), QFont::Bold);
  EXPECT_EQ(document.resource(QTextDocument::ImageResource, QUrl("x.png")).toByteArray(), pngof(Qt::red));
  EXPECT_FALSE(document.resource(QTextDocument::ImageResource, QUrl("file://" + QString::fromStdString(secret))).isValid());

  // Written and read back: the binary form, the picture a subresource of the page.
  const QByteArray written = writewebarchive(document);
  ASSERT_TRUE(written.startsWith("bplist00"));
  htmldocument back;
  ASSERT_TRUE(readwebarchive(written, back));
  EXPECT_TRUE(documenttext(back).startsWith("Hi "));
  EXPECT_EQ(back.resource(QTextDocument::ImageResource, QUrl("x.png")).toByteArray(), pngof(Qt::red));

  // Refused are text that is no property list, a binary header with no proper content, and a
  // well-formed list whose root is a string where an archive has a dictionary.
  for (const std::string& other : {std::string("<p>no archive</p>"), std::string("bplist00 cut"),
                                   std::string("<plist><string>a string</string></plist>")}) {
    htmldocument nothing;
    EXPECT_FALSE(readwebarchive(bytesof(other), nothing));
  }
}

// A converter that fails part way may leave its output behind; the next import filter's run, which
// the suite reports as a success even when it writes nothing, must not pass that remnant off as
// the document.
TEST_F(TextDocuments, AFailedConverterRunLeavesNoOutputForTheNext) {
  TempDir bin;
  const std::string converter = bin.file("soffice");
  // The script plays the converter. Its loop remembers the previous argument to pick the value
  // after --outdir. Asked for the MS Word 97 filter, it writes half a document and exits 1; for
  // any other filter it writes nothing and exits 0. The temporary stream closes with the
  // statement, which matters because Linux will not run a file still open for writing.
  std::ofstream(converter) << "#!/bin/sh\n"
                              "for a; do case \"$prev\" in --outdir) out=\"$a\";; esac; prev=\"$a\"; done\n"
                              "case \"$*\" in *'--infilter=MS Word 97'*) mkdir -p \"$out\"; "
                              "echo 'half a document' > \"$out/document.rtf\"; exit 1;; esac\n"
                              "exit 0\n";
  std::filesystem::permissions(converter, std::filesystem::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The old PATH stays behind the new folder, since the script itself needs mkdir from it.
  setenv("PATH", (bin.path() + ":" + path).c_str(), 1);
  // The input begins with the compound file signature because other bytes are not handed over for
  // this conversion. The space after the signature also ends the last hex escape, which would
  // otherwise take in the c of compound.
  const std::optional<QByteArray> rtf =
      officeconvert("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 compound file", officeconversion::wordtortf);
  setenv("PATH", path.c_str(), 1);
  EXPECT_FALSE(rtf) << rtf.value_or("").toStdString();
}

TEST_F(TextDocuments, BinaryWordGoesThroughTheOfficeSuite) {
  const QByteArray rtf = "{\\rtf1\\ansi {\\b Hi} there\\par}";
  EXPECT_FALSE(officeconvert("plain bytes", officeconversion::wordtortf)) << "only Word documents are handed over";
  EXPECT_FALSE(officeconvert("plain bytes", officeconversion::rtftoword)) << "only RTF is handed over";
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", "", 1);
  EXPECT_FALSE(officeconvert(rtf, officeconversion::rtftoword)) << "no office suite, nothing converted";
  setenv("PATH", path.c_str(), 1);
  // From here on a real suite is needed, and an empty result ends the test as skipped. The Word
  // bytes made here feed both conversions below, so no binary fixture is needed.
  const std::optional<QByteArray> word = officeconvert(rtf, officeconversion::rtftoword);
  if (!word) GTEST_SKIP() << "the office suite is not installed";
  // Read only as Word, never as the plain text the suite would make of anything else.
  EXPECT_FALSE(officeconvert("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 no compound file", officeconversion::wordtortf));
  EXPECT_TRUE(word->startsWith("\xD0\xCF\x11\xE0"));
  const std::optional<QByteArray> text = officeconvert(*word, officeconversion::wordtotext);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->trimmed(), "Hi there");
  const std::optional<QByteArray> back = officeconvert(*word, officeconversion::wordtortf);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->startsWith("{\\rtf"));
  // The suite writes RTF in its own way, so only the bold control word and the text are looked
  // for, not the whole input.
  EXPECT_TRUE(back->contains("\\b") && back->contains("Hi"));
}

}  // namespace
