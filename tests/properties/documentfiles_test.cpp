// Other programs' documents through `set the text of card field … to file` and `set the rtfText`
// in a program session, each read back through the field's UTF-8 text export: they arrive whole
// and in the right letters, or fail with an error and leave the field's text as it was.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "tests/scripts/goldenfixtures.h"
#include "tests/scripts/scriptsession.h"
#include "tests/support/documentfixtures.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/guiapplication.h"
#include "tests/support/pdffixture.h"
#include "platform/core/textencoding.h"
#include "textengine/txfonts.h"

namespace {

// One document and what the field shows after it: its UTF-8 export with returns as line feeds,
// the statement's result and, where a probe is given, that expression's value afterwards. The
// statement reads "F", the file holding the bytes; "<dir>" in it is the session's folder.
struct Case {
  // Also becomes the test's name with punctuation and spaces turned into underscores, so two names
  // must differ in their letters or digits.
  std::string name;
  // Empty when the statement carries its own text; then no file is written.
  std::string file;
  // May hold zero bytes, as the UTF-16 and Word documents do, so it is written by its size.
  std::string bytes;
  // Compared after a byte-order mark and closing line ends are removed, so it must not end in a
  // line feed.
  std::string expected;
  // What sending the load handler returns; 0 means that the statement succeeded.
  short error = 0;
  // The F between quotes is replaced by the file's name when the script is built.
  std::string statement = "set the text of card field \"Styled\" to file \"F\"";
  // The field's allowObjects setting, made before the statement runs.
  bool objects = false;
  // With an empty probe no handler is written and nothing beyond the text is checked.
  std::string probe = {}, probed = {};
  // Filled in at the end of cases(); until then it is 0 for all of them.
  std::size_t index = 0;  // its place among the cases: the number of its load and probe handlers
};

// GoogleTest finds this by argument lookup and prints the name instead of the document's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Put in the field before each statement: after a failure it must still be there, and after an
// empty document it must be gone.
constexpr const char* kOldText = "old text";
// The error that the unreadable documents are expected to give.
constexpr short kNotReadable = 191;

// Little-endian UTF-16 after its byte-order mark, as converters write it.
std::string utf16(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  // The low byte goes first: U+0159 becomes 59 01. Adding the bytes as a list keeps the zero high
  // byte of plain letters, which a C string would end at.
  for (char16_t unit : text) bytes += {char(unit & 0xFF), char(unit >> 8)};
  return bytes;
}

// The value is pasted in as a script expression, so literal text needs its own quotes, while the
// bare word empty stands for no text.
std::string rtfText(const std::string& value) {
  return "set the rtfText of card field \"Styled\" to " + value;
}

// Called twice, once to make the parameters and once to write the script. Both calls must give the
// same cases in the same order, since a test finds its handlers by index.
std::vector<Case> cases() {
  // The toolkit makes the PDF; the parameters are made before any test runs.
  StartGuiApplication();
  // The signature of a compound file and zeros up to 8 + 504 = 512 bytes: a header with no
  // document behind it. The length 8 is explicit, as is the count of zeros.
  const std::string ole = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0');
  const std::string html = "<html><body><p>source</p></body></html>";
  // The default statement by name, for cases that must fill this field in order to reach the ones
  // after it.
  const std::string loadF = Case{}.statement;
  const std::string link = "{\\rtf1\\ansi a {\\field{\\*\\fldinst HYPERLINK \"http://x.org/\"}{\\fldrslt{\\ul link text}}} b\\par}";
  // Words 2 to 4 ask for Courier New, Arial and Courier. The field must answer Courier, Helvetica
  // and Courier, just as for the .docx and RTF versions of the same line.
  const std::string fonts =
      "<html><body><p>plain <span style=\"font-family:'Courier New'\">mono</span> <span "
      "style=\"font-family:Arial\">sans</span> <span style=\"font-family:Courier\">cour</span></p></body></html>";
  // An empty font leaves the run without properties. The preserve attribute keeps spaces at the
  // ends of the text, without which "plain " and "mono" could join into one word.
  const auto run = [](const std::string& font, const std::string& text) {
    const std::string properties = font.empty() ? "" : "<w:rPr><w:rFonts w:ascii=\"" + font + "\"/></w:rPr>";
    return "<w:r>" + properties + "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
  };
  // The spaces sit in runs of their own, so that each named font covers exactly one word.
  const std::string fontRuns = "<w:p>" + run("", "plain ") + run("Courier New", "mono") + run("", " ") +
                               run("Arial", "sans") + run("", " ") + run("Courier", "cour") + "</w:p>";
  // A plain space run comes first, so every effect starts a new word and the words can be counted:
  // after "a", the first effect is word 2.
  const auto effect = [](const std::string& property, const std::string& text) {
    return "<w:r><w:t xml:space=\"preserve\"> </w:t></w:r><w:r><w:rPr>" + property + "</w:rPr><w:t>" + text + "</w:t></w:r>";
  };
  // Gives the same six words as the HTML case, so that one probe and one expected answer serve
  // both.
  const std::string effectRuns = "<w:p><w:r><w:t>a</w:t></w:r>" + effect("<w:strike/>", "b") +
                                 effect("<w:dstrike/>", "c") + effect("<w:vertAlign w:val=\"superscript\"/>", "d") +
                                 effect("<w:vertAlign w:val=\"subscript\"/>", "e") + effect("<w:strike/>", "f") + "</w:p>";
  // Which of words 2 to 6 are struck (c by dstrike), then whether word 4 is raised, 5 lowered and
  // 2 neither.
  const auto ofWord = [](const std::string& property, int word) {
    // Builds a script expression, to be evaluated in the session after the document is loaded.
    return "the " + property + " of word " + std::to_string(word) + " of card field \"Styled\"";
  };
  std::string effectsOfWords;
  // Adds five values, each with a comma behind it: for b to f these are true, true, false, false,
  // true.
  for (int word = 2; word <= 6; ++word) effectsOfWords += ofWord("strikeThrough", word) + " & comma & ";
  // The three comparisons are joined without commas, which is why the expected answer ends in
  // "truetruetrue". The parentheses keep each comparison whole between the joins.
  effectsOfWords += "(" + ofWord("verticalShift", 4) + " > 0) & (" + ofWord("verticalShift", 5) + " < 0) & (" +
                    ofWord("verticalShift", 2) + " = 0)";
  const std::string shiftedRTF = "{\\rtf1\\ansi a {\\strike b} {\\super c}}";
  // Loads the document, exports it in the given format and loads the export over it. The probe
  // therefore sees just what survived the trip. The returns make three script lines of it, and
  // both uses of <dir> are replaced later.
  const auto roundTrip = [&](const std::string& format, const std::string& name) {
    const std::string path = "<dir>/" + name;
    return loadF + "\r  export text of card field \"Styled\" to " + format + " file \"" + path +
           "\"\r  set the text of card field \"Styled\" to file \"" + path + "\"";
  };
  // Word 1 is asked as well, so that a shift spreading over the whole line would be caught.
  const std::string shiftsOfWords = ofWord("strikeThrough", 2) + " & comma & (" + ofWord("verticalShift", 3) +
                                    " > 0) & comma & (" + ofWord("verticalShift", 1) + " = 0)";
  // Emphasis is based on Strong and adds italic, so its word must come out as "bold,italic" while
  // the Strong word is just "bold".
  const std::string styles =
      "<?xml version=\"1.0\"?><w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:style w:type=\"character\" w:styleId=\"Strong\"><w:rPr><w:b/></w:rPr></w:style>"
      "<w:style w:type=\"character\" w:styleId=\"Emphasis\"><w:basedOn w:val=\"Strong\"/><w:rPr><w:i/></w:rPr></w:style>"
      "</w:styles>";
  // The runs name their styles and carry no formatting of their own, so whatever the probe finds
  // came from the styles part.
  const std::string styledRuns = "<w:p><w:r><w:t xml:space=\"preserve\">plain </w:t></w:r>"
                                 "<w:r><w:rPr><w:rStyle w:val=\"Strong\"/></w:rPr><w:t xml:space=\"preserve\">strong </w:t></w:r>"
                                 "<w:r><w:rPr><w:rStyle w:val=\"Emphasis\"/></w:rPr><w:t>em</w:t></w:r></w:p>";
  // List 1 numbers its first level as "1." and its second as "a)"; list 2 has a bullet from a
  // symbol font's private range, expected as the ordinary bullet character.
  const std::string numbering =
      "<?xml version=\"1.0\"?><w:numbering xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/>"
      "<w:lvlText w:val=\"%1.\"/></w:lvl><w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"lowerLetter\"/>"
      "<w:lvlText w:val=\"%2)\"/></w:lvl></w:abstractNum>"
      "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/>"
      "<w:lvlText w:val=\"\xEF\x82\xB7\"/></w:lvl></w:abstractNum>"
      "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num><w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>"
      "</w:numbering>";
  // Levels count from 0, so level 1 is the second one, lettered in list 1.
  const auto listed = [](const std::string& list, int level, const std::string& text) {
    return "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"" + std::to_string(level) + "\"/><w:numId w:val=\"" + list +
           "\"/></w:numPr></w:pPr><w:r><w:t>" + text + "</w:t></w:r></w:p>";
  };
  // The sub-item stands between "two" and "three" to show that the outer count goes on: 1., 2.,
  // a), 3.
  const std::string listParagraphs = listed("1", 0, "one") + listed("1", 0, "two") + listed("1", 1, "sub") +
                                     listed("1", 0, "three") + listed("2", 0, "dot");
  // Paragraph formats from a paragraph style (through its base), the paragraph's own w:pPr and a
  // list level's.
  const std::string paragraphStyles =
      "<?xml version=\"1.0\"?><w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:style w:type=\"paragraph\" w:styleId=\"Base\"><w:pPr><w:jc w:val=\"center\"/></w:pPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Centred\"><w:basedOn w:val=\"Base\"/></w:style></w:styles>";
  // The indent belongs to the list level alone: 1440 twentieths of a point, read back as 72
  // points.
  const std::string indentedLevel =
      "<?xml version=\"1.0\"?><w:numbering xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/>"
      "<w:pPr><w:ind w:left=\"1440\"/></w:pPr></w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/>"
      "</w:num></w:numbering>";
  const std::string formattedParagraphs =
      "<w:p><w:pPr><w:pStyle w:val=\"Centred\"/></w:pPr><w:r><w:t>one</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:spacing w:before=\"120\"/><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr><w:r><w:t>two</w:t></w:r></w:p>" +
      listed("1", 0, "three");
  const auto ofLine = [](const std::string& property, int line) {
    return "the " + property + " of line " + std::to_string(line) + " of card field \"Styled\"";
  };
  // With the paragraphs above this evaluates to "center,36,-18,6,72".
  const std::string paragraphFormats = ofLine("textAlign", 1) + " & comma & " + ofLine("leftIndent", 2) + " & comma & " +
                                       ofLine("firstLineIndent", 2) + " & comma & " + ofLine("spaceBefore", 2) +
                                       " & comma & " + ofLine("leftIndent", 3);
  // Asks for words 2 to 4 and leaves out word 1, so each font sample must start with one plain
  // word.
  const std::string fontsOfWords =
      "the textFont of word 2 of card field \"Styled\" & comma & the textFont of word 3 of card field \"Styled\" & "
      "comma & the textFont of word 4 of card field \"Styled\"";
  // Made once and used under two names, so that both the extension and the signature are tried on
  // the same bytes.
  const std::string pdf = PdfOfPages({"Hello PDF world"}).toStdString();
  // Japanese, and the Cyrillic its character set holds, arrive where an installed font enables
  // its script, else as "?".
  const bool kanji = _TXIsScriptEnabled(smJapanese);
  // One question mark for each of the two characters, not for each byte.
  const std::string japanese = kanji ? "\xE6\x97\xA5\xE6\x9C\xAC" : "??";
  const std::string katakanaTe = kanji ? "\xE3\x83\x86" : "?";
  // Fields are given by position, and those left off keep their defaults. In the surrogate case
  // the signed numbers wrap: 65536 - 10179 = 55357 and 65536 - 8694 = 56842, which are the halves
  // of one character, so a single "?" is expected. Cases that depend on the Japanese script use
  // the strings chosen above, so they hold with and without such a font.
  std::vector<Case> all = {
      // A stray closing brace after the document ends it.
      {"stray brace", "a.rtf", "{\\rtf1 hello}}", "hello"},
      {"stray brace as rtfText", "", "", "hello", 0, rtfText("\"{\\rtf1 hello}}\"")},
      // Unicode characters with their fallbacks skipped, in Mac Roman, an enabled script or "?".
      {"unicode words", "u.rtf",
       "{\\rtf1\\ansi\\ansicpg1252\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f7\\fnil\\fcharset2 OpenSymbol;}}"
       "\\f0 1 caf\\u233?\\par 2 x\\u8364?y\\par 3 \\u26085?\\u26412?\\par{\\uc0 4 caf\\u233 \\par}"
       "{\\f7 5 \\u8226\\'95}\\par}",
       "1 caf\xC3\xA9\n2 x\xE2\x82\xAC" "y\n3 " + japanese + "\n4 caf\xC3\xA9\n5 \xE2\x80\xA2"},
      {"surrogate pair", "s.rtf", "{\\rtf1\\ansi a\\u-10179?\\u-8694?b}", "a?b"},
      // Bytes in the font's charset, else the document's code page.
      {"code page 1250", "cp.rtf", "{\\rtf1\\ansi\\ansicpg1250 \\'9e\\'e8\\'f8\\'b9\\'e9\\par}", "????\xC3\xA9"},
      {"cyrillic charset", "cy.rtf",
       "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'d2\\'e0\\'e1\\'eb\\'e8\\'f6\\'ff \\'f0\\par}",
       kanji ? "\xD0\xA2\xD0\xB0\xD0\xB1\xD0\xBB\xD0\xB8\xD1\x86\xD1\x8F \xD1\x80" : "??????? ?"},
      {"shift-jis charset", "sj.rtf",
       "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Gothic;}}\\f0 \\'93\\'fa\\'96\\'7b\\'83e}", japanese + katakanaTe},
      {"dos code page", "pc.rtf", "{\\rtf1\\pc caf\\'82}", "caf\xC3\xA9"},
      // A picture that does not decode is left out, and the text kept.
      {"damaged png", "p.rtf", "{\\rtf1\\ansi {\\pict\\pngblip\\picw10\\pich10 89504e470d0a1a0a0000000d49484452ffff}after}",
       "after", 0, loadF, true},
      {"damaged jpeg", "j.rtf", "{\\rtf1\\ansi {\\pict\\jpegblip\\picw10\\pich10 ffd8ffe000104a464946}after}", "after", 0,
       loadF, true},
      // A link's text stays, in its own properties.
      {"link as text", "l.rtf", link, "a link text b", 0, loadF, false, "the textStyle of char 3 of card field \"Styled\"",
       "underline"},
      {"link object", "l.rtf", link, "a link text b", 0, loadF, true, "the textStyle of char 3 of card field \"Styled\"",
       "underline"},
      {"escaped bytes in a link", "le.rtf",
       "{\\rtf1\\ansi a {\\field{\\*\\fldinst HYPERLINK \"http://x.org/\"}{\\fldrslt caf\\'e9 \\'ac}} b\\par}",
       "a caf\xC3\xA9 \xC2\xAC b", 0, loadF, true},
      {"other field's result", "f.rtf", "{\\rtf1 page {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}}", "page 7"},
      // Font names map to the same families from every reader.
      {"html fonts", "fonts.html", fonts, "plain mono sans cour", 0, loadF, false, fontsOfWords, "Courier,Helvetica,Courier"},
      {"docx fonts", "fonts.docx", docx(wordml(fontRuns)), "plain mono sans cour", 0, loadF, false, fontsOfWords,
       "Courier,Helvetica,Courier"},
      {"full and postscript font names", "names.rtf",
       "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}{\\f1 Helvetica-Bold;}{\\f2 DejaVu Sans Bold;}{\\f3 DejaVuSans-Oblique;}}"
       "\\f0 plain \\f1 a \\f2 b \\f3 c}",
       "plain a b c", 0, loadF, false, fontsOfWords, "Helvetica,DejaVu Sans,DejaVu Sans"},
      {"rtf font names", "fonts.rtf",
       "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}{\\f1 Courier New;}{\\f2 Arial;}{\\f3 Courier;}}\\f0 plain \\f1 mono \\f2 sans \\f3 cour}",
       "plain mono sans cour", 0, loadF, false, fontsOfWords, "Courier,Helvetica,Courier"},
      // Strike, super- and subscript from HTML and Word XML.
      {"html strike and shifts", "s.html",
       "<html><body><p>a <s>b</s> <del>c</del> <sup>d</sup> <sub>e</sub> "
       "<span style=\"text-decoration:line-through\">f</span></p></body></html>",
       "a b c d e f", 0, loadF, false, effectsOfWords, "true,true,false,false,true,truetruetrue"},
      {"docx strike and shifts", "s.docx", docx(wordml(effectRuns)), "a b c d e f", 0, loadF, false, effectsOfWords,
       "true,true,false,false,true,truetruetrue"},
      {"html strike element", "k.html", "<html><body><p>a <strike>b</strike> c</p></body></html>", "a b c", 0, loadF,
       false, ofWord("strikeThrough", 2) + " & comma & " + ofWord("strikeThrough", 3), "true,false"},
      {"docx raised and lowered positions", "pos.docx",
       docx(wordml("<w:p><w:r><w:t>a</w:t></w:r>" + effect("<w:position w:val=\"6\"/>", "b") +
                   effect("<w:position w:val=\"-6\"/>", "c") + "</w:p>")),
       "a b c", 0, loadF, false, "(" + ofWord("verticalShift", 2) + " > 0) & (" + ofWord("verticalShift", 3) + " < 0)",
       "truetrue"},
      // Strike and shifts survive the HTML and Word XML exports, read back.
      {"html export of strike and shifts", "e.rtf", shiftedRTF, "a b c", 0, roundTrip("html", "roundtrip.html"), false,
       shiftsOfWords, "true,true,true"},
      {"word xml export of strike and shifts", "e.rtf", shiftedRTF, "a b c", 0, roundTrip("word_xml", "roundtrip.docx"),
       false, shiftsOfWords, "true,true,true"},
      // Character styles apply under a run's own properties.
      {"docx character styles", "st.docx", docx(wordml(styledRuns), {{"word/styles.xml", styles}}), "plain strong em", 0,
       loadF, false, "the textStyle of word 2 of card field \"Styled\" & comma & the textStyle of word 3 of card field \"Styled\"",
       "bold,bold,italic"},
      // List numbers and bullets open their paragraphs.
      {"docx lists", "li.docx", docx(wordml(listParagraphs), {{"word/numbering.xml", numbering}}),
       "1.\tone\n2.\ttwo\na)\tsub\n3.\tthree\n\xE2\x80\xA2\tdot"},
      {"docx paragraph formats", "pf.docx",
       docx(wordml(formattedParagraphs), {{"word/styles.xml", paragraphStyles}, {"word/numbering.xml", indentedLevel}}),
       "one\ntwo\n1.\tthree", 0, loadF, true, paragraphFormats, "center,36,-18,6,72"},
      {"html list indent", "ul.html", "<html><body><p>a</p><ul><li>b</li></ul></body></html>", "a\n\xE2\x80\xA2\tb", 0,
       loadF, true, ofLine("leftIndent", 1) + " & comma & " + ofLine("leftIndent", 2), "0,40"},
      // A document without text empties the field.
      {"empty rtf", "e.rtf", "{\\rtf1}", ""},
      {"empty html", "e.html", "<html><body></body></html>", ""},
      {"empty docx", "e.docx", docx(wordml("<w:p/>")), ""},
      {"docx of an empty table", "t.docx",
       docx(wordml("<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>")), ""},
      {"empty rtfText", "", "", "", 0, rtfText("empty")},
      // What cannot be read is an error, and the field keeps its text.
      {"half a Word file", "half.doc", ole, kOldText, kNotReadable},
      {"html named a web archive", "page.webarchive", html, kOldText, kNotReadable},
      {"html read as pdf", "page.html", html, kOldText, kNotReadable,
       "set the text of card field \"Styled\" to pdf file \"F\""},
      {"rtfText without a header", "", "", kOldText, kNotReadable, rtfText("\"hello world\"")},
      // A PDF is converted by its extension, or by its signature when it is read as text.
      {"pdf by its extension", "hello.pdf", pdf, "Hello PDF world"},
      {"pdf named as text", "hello.txt", pdf, "Hello PDF world"},
      // Unicode text takes "?" only for what the engine cannot hold.
      {"utf8 file", "m.txt", "caf\xC3\xA9 \xE2\x82\xAC 5 \xC5\x99\n", "caf\xC3\xA9 \xE2\x82\xAC 5 ?", 0,
       "set the text of card field \"Styled\" to utf8 file \"F\""},
      {"utf8 text file", "m.txt", "caf\xC3\xA9 \xE2\x82\xAC 5 \xC5\x99\n", "caf\xC3\xA9 \xE2\x82\xAC 5 ?"},
      {"utf16 file", "u16.txt", utf16(u"caf\u00E9 \u0159\n"), "caf\xC3\xA9 ?", 0,
       "set the text of card field \"Styled\" to utxt file \"F\""},
      {"utf16 text file", "u16.txt", utf16(u"caf\u00E9 \u0159\n"), "caf\xC3\xA9 ?"},
      // CR LF pairs and line feeds become returns, a byte-order mark goes, in every form.
      {"ascii utf8 line ends", "a.txt", "one\r\ntwo\nthree\r\n", "one\ntwo\nthree", 0,
       "set the text of card field \"Styled\" to utf8 file \"F\""},
      {"utf8 line ends", "e.txt", "\xEF\xBB\xBF" "caf\xC3\xA9\r\n\r\nx\ny", "caf\xC3\xA9\n\nx\ny", 0,
       "set the text of card field \"Styled\" to utf8 file \"F\""},
      {"utf16 line ends", "l16.txt", utf16(u"caf\u00E9\r\nx\ny\r"), "caf\xC3\xA9\nx\ny"},
      {"mac roman line ends", "r.txt", "a\r\nb\nc\x8E", "a\nb\nc\xC3\xA9"},
  };
  // Numbered by place after the list is complete, so that cases can be added or moved without
  // renumbering.
  for (std::size_t i = 0; i < all.size(); ++i) all[i].index = i;
  return all;
}

// All cases share one session and one field, so each load handler sets the field up afresh and no
// case relies on the one before.
class DocumentFiles : public ::testing::TestWithParam<Case> {
 protected:
  // Writes one script with a load handler for each case and a probe handler where one is wanted,
  // then opens the project. The tests merely send the handlers' names.
  static void SetUpTestSuite() {
    // Comes first, because the output path and the <dir> replacement both ask the session for its
    // folder.
    session = std::make_unique<scriptsession>("", true);
    ASSERT_TRUE(session->ready());
    std::string script = "on exported\r  export text of card field \"Styled\" to utf8 file \"" + outpath() +
                         "\"\rend exported\r";
    for (const Case& c : cases()) {
      std::string statement = c.statement;
      // The quotes are part of the search so that no other F matches; at + 1 steps over the first
      // one and just the letter is replaced, giving file "a.rtf". Statements with their own text
      // have no match and stay as they are.
      if (const std::size_t at = statement.find("\"F\""); at != std::string::npos)
        statement.replace(at + 1, 1, c.file);
      // Searches again from the start after each replacement, since a round trip names the folder
      // twice.
      for (std::size_t at = statement.find("<dir>"); at != std::string::npos; at = statement.find("<dir>"))
        statement.replace(at, 5, session->folder());
      const std::string n = std::to_string(c.index);
      // The order matters: allowObjects is set before any text arrives, and the old text goes in
      // before the statement under test, which may stop the handler with an error.
      script += "on load" + n + "\r  set the allowObjects of card field \"Styled\" to " +
                (c.objects ? "true" : "false") + "\r  set the text of card field \"Styled\" to \"" + kOldText +
                "\"\r  " + statement + "\rend load" + n + "\r";
      if (!c.probe.empty()) script += "on probe" + n + "\r  return " + c.probe + "\rend probe" + n + "\r";
    }
    ASSERT_TRUE(session->setscript(script));
    fixtureproject project;
    ASSERT_TRUE(goldenfixture("putfields", &project));
    // The opened project supplies the card field that the handlers name.
    ASSERT_EQ(session->openproject(project, "documents.kv45"), 0);
  }
  // Ends the session when the suite does, instead of leaving it to the destruction of statics at
  // exit.
  static void TearDownTestSuite() { session.reset(); }

  // Needs a live session, so it cannot be called before the suite is set up or after it ends.
  static std::string outpath() { return session->folder() + "/out.txt"; }

  // Has the field exported to a file and reads that back, evening out line ends. It expects the
  // export itself to succeed, also after a case whose load failed.
  static std::string exported() {
    const std::string out = outpath();
    // Otherwise an export that wrote nothing would pass off the text of an earlier case as this
    // one's.
    std::filesystem::remove(out);
    EXPECT_EQ(session->send("exported"), 0);
    // Binary, so that returns arrive as they were written and are turned into line feeds below.
    std::ifstream in(out, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The mark belongs to the file's encoding and not to the field's text.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    // After this the line feeds at the end are dropped, so "one\ntwo\n" and "one\ntwo" compare
    // equal and closing blank lines are not tested.
    for (char& ch : text)
      if (ch == '\r') ch = '\n';
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

  static std::unique_ptr<scriptsession> session;
};

std::unique_ptr<scriptsession> DocumentFiles::session;

// Writes the document, runs its load handler, asks the probe and last compares the exported text.
// The checks are expectations, so a wrong error code does not hide what arrived in the field.
TEST_P(DocumentFiles, ArriveWholeOrFailWithAnError) {
  const Case& c = GetParam();
  // Several cases share a file name, such as l.rtf or m.txt, so the file is truncated and written
  // anew before its handler reads it.
  if (!c.file.empty())
    std::ofstream(std::filesystem::path(session->folder()) / c.file, std::ios::binary | std::ios::trunc)
        .write(c.bytes.data(), std::streamsize(c.bytes.size()));
  // A failing case needs both this code and, further down, the old text.
  EXPECT_EQ(session->send("load" + std::to_string(c.index)), c.error);
  if (!c.probe.empty()) {
    // The probe runs on the loaded field itself, so its answer does not depend on the text export.
    EXPECT_EQ(session->send("probe" + std::to_string(c.index)), 0);
    EXPECT_EQ(session->result(), c.probed) << c.probe;
  }
  // A failure shows the start of what arrived: raw documents are long.
  const std::string got = exported();
  EXPECT_TRUE(got == c.expected) << ::testing::PrintToString(got.substr(0, 120)) << " is not "
                                 << ::testing::PrintToString(c.expected);
}

// The cases are made while tests are being registered, before SetUpTestSuite makes its own equal
// list.
INSTANTIATE_TEST_SUITE_P(Documents, DocumentFiles, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           // GoogleTest takes just letters, digits and underscores here: "dos code
                           // page" becomes "dos_code_page". The cast is needed because isalnum is
                           // undefined for negative char values.
                           for (char ch : info.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

}  // namespace
