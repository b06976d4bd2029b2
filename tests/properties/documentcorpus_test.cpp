// Documents made by other programs at test time, from the two checked-in samplers in
// documentcorpus/: the word processor (soffice) writes the HTML sampler as RTF, .docx, Word 97,
// HTML, PDF and WordprocessingML 2003, and pandoc the Markdown sampler as RTF, .docx and HTML.
// Each is set as a field's text in a program session and read back through the field's UTF-8
// export; its words are compared with the word processor's own text export of the same file
// (pdftotext's for the PDF), both with every character Mac Roman lacks made "?" (what a field can
// hold). Then the formatting of the sampler's words is read from the field: styles, fonts, sizes,
// alignments and indents. Colours are not: a field names only its palette's colours, which a
// document's 8-bit channels do not meet; nor are tab stops, which a field does not keep. Without a
// tool its documents are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/macroman.h"
#include "tests/scripts/goldenfixtures.h"
#include "tests/scripts/scriptsession.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

struct Made {
  const char* name;    // the file made, in the corpus folder
  const char* tool;    // "soffice" or "pandoc"
  const char* format;  // what the tool is asked for
  const char* source;  // what it is made of
  // The sampler's words whose formatting the made file itself does not hold ("*": none of them).
  const char* unheld = "";
};

// The word similarity every kind reaches at least.
constexpr double kLeast = 0.97;

// The kinds of the corpus.
const Made kMade[] = {
    {"lo-rtf.rtf", "soffice", "rtf", "sampler.html"},
    {"lo-docx.docx", "soffice", "docx", "sampler.html"},
    {"lo-doc.doc", "soffice", "doc", "sampler.html"},
    {"lo-html.html", "soffice", "html", "sampler.html"},
    // Read as its text alone.
    {"lo-pdf.pdf", "soffice", "pdf:writer_pdf_Export", "sampler.html", "*"},
    // The single-file WordprocessingML form (which the word processor writes only of a text
    // document, not of a web page), read by the .docx reader by its content. Its writer runs
    // "small large" into one word.
    {"lo-xml.docx", "soffice", "xml:MS Word 2003 XML", "lo-docx.docx", "small large"},
    {"pd-rtf.rtf", "pandoc", "rtf", "sampler.md"},
    {"pd-docx.docx", "pandoc", "docx", "sampler.md"},
    {"pd-html.html", "pandoc", "html", "sampler.md"},
};

// The formatting of the samplers, keyed by their words: the expression (% the chunk: the word, a
// part of it, or its line) and what it gives.
struct Format {
  const char* word;
  const char* part;  // "" the word itself, "line" its line, else a chunk of the word ("char 3")
  const char* expression;
  const char* expected;
  bool htmlonly;  // the Markdown sampler has no such formatting
};

const Format kFormats[] = {
    {"bold", "", "the textStyle of %", "bold", false},
    {"italic", "", "the textStyle of %", "italic", false},
    {"underlined", "", "the textStyle of %", "underline", true},
    {"struck", "", "the strikeThrough of %", "true", false},
    {"mc2", "char 3", "the verticalShift of % > 0", "true", false},
    {"H2O.", "char 2", "the verticalShift of % < 0", "true", false},
    {"Times", "", "the textFont of %", "Times", true},
    {"Arial", "", "the textFont of %", "Helvetica", true},
    {"Courier", "", "the textFont of %", "Courier", true},
    {"small", "", "the textSize of %", "8", true},
    {"large", "", "the textSize of %", "18", true},
    {"centred", "line", "the textAlign of %", "center", true},
    {"right.", "line", "the textAlign of %", "right", true},
    {"justified", "line", "the textAlign of %", "full", true},
    {"item", "line", "the leftIndent of % > 0", "true", false},
};

// Whether the made file holds the formatting of the sampler's word.
bool holds(const Made& m, const std::string& word) {
  std::istringstream unheld(m.unheld);
  return std::string(m.unheld) != "*" && std::find(std::istream_iterator<std::string>(unheld),
                                                   std::istream_iterator<std::string>(), word) ==
                                             std::istream_iterator<std::string>();
}

bool has(const char* tool) { return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0; }

bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

std::string readfile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A byte-order mark is no word of the text.
std::vector<std::string> foldedwords(std::string utf8) {
  if (utf8.starts_with("\xEF\xBB\xBF")) utf8.erase(0, 3);
  std::istringstream in(MacRomanToUTF8(UTF8ToMacRomanLossy(utf8)));
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Twice the longest common run of words (in order, gaps allowed) over both counts.
double similarity(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.empty() && b.empty()) return 1;
  std::vector<std::size_t> row(b.size() + 1, 0), next(b.size() + 1, 0);
  for (const std::string& word : a) {
    for (std::size_t j = 0; j < b.size(); ++j) next[j + 1] = word == b[j] ? row[j] + 1 : std::max(next[j], row[j + 1]);
    std::swap(row, next);
  }
  return 2.0 * double(row[b.size()]) / double(a.size() + b.size());
}

class DocumentCorpus : public ::testing::TestWithParam<Made> {
 protected:
  // The word processor over the corpus folder with a profile of its own; a run that hands its
  // work to an instance still ending makes nothing, so it is tried again.
  static void office(const std::string& arguments, const std::string& output) {
    const std::string here = folder->path();
    for (int attempt = 0; attempt < 3 && !fs::exists(fs::path(here) / output); ++attempt)
      run("cd " + here + " && soffice -env:UserInstallation=file://" + here + "/profile --headless " + arguments);
  }

  // Makes one document of the corpus and its reference text, once a process: each test runs in
  // a process of its own, so only the document it reads (and what that is made of) is made.
  static void make(const Made& m) {
    const fs::path here = fs::path(folder->path()), made = here / m.name;
    if (fs::exists(made)) return;
    for (const Made& source : kMade)
      if (std::string(source.name) == m.source) make(source);
    if (std::string(m.tool) == "pandoc" && has("pandoc")) {
      run("cd " + here.string() + " && pandoc -s -t " + m.format + " -o " + m.name + " " + m.source);
    } else if (std::string(m.tool) == "soffice" && has("soffice")) {
      const std::string format = m.format, source = fs::path(m.source).stem().string();
      const std::string filter = std::string(m.source).ends_with(".html") ? "--infilter='HTML (StarWriter)' " : "";
      // Written into a folder of its own: HTML made of the HTML sampler would replace it.
      const std::string output = "made/" + source + "." + format.substr(0, format.find(':'));
      office(filter + "--convert-to '" + format + "' --outdir made " + m.source, output);
      std::error_code missing;
      fs::rename(here / output, made, missing);
    }
    if (!fs::exists(made)) return;
    // The reference: the word processor's text export, pdftotext's for a PDF.
    const std::string stem = made.stem().string();
    if (made.extension() == ".pdf") run("pdftotext -enc UTF-8 " + made.string() + " " + (here / (stem + ".txt")).string());
    else office("--convert-to 'txt:Text (encoded):UTF8' " + std::string(m.name), stem + ".txt");
  }

  static void SetUpTestSuite() {
    folder = std::make_unique<TempDir>();
    const fs::path here = fs::path(folder->path());
    const fs::path sources = fs::path(KV_DOCUMENT_CORPUS);
    fs::copy_file(sources / "sampler.html", here / "sampler.html");
    fs::copy_file(sources / "sampler.md", here / "sampler.md");
    session = std::make_unique<scriptsession>("", true);
    ASSERT_TRUE(session->ready());
    // Each paragraph keeps its own format where the field allows objects.
    ASSERT_TRUE(session->setscript(
        "on load path\r  set the allowObjects of card field \"Styled\" to true\r"
        "  set the text of card field \"Styled\" to file path\r"
        "  export text of card field \"Styled\" to utf8 file \"" +
        (here / "out.txt").string() +
        "\"\rend load\r"
        "on probe w, piece, formula\r  put card field \"Styled\" into t\r"
        "  put 0 into found\r  repeat with n = 1 to the number of words of t\r"
        "    if word n of t is w then\r      put n into found\r      exit repeat\r    end if\r  end repeat\r"
        "  if found = 0 then return \"(no word)\"\r"
        "  if piece is \"line\" then put \"line\" && the number of lines of (word 1 to found of t) into chunk\r"
        "  else if piece is empty then put \"word\" && found into chunk\r"
        "  else put piece && \"of word\" && found into chunk\r"
        "  put chunk && \"of card field\" && quote & \"Styled\" & quote into spot\r"
        "  put spot into char offset(\"%\", formula) of formula\r"
        "  return value(formula)\rend probe\r"));
    fixtureproject project;
    ASSERT_TRUE(goldenfixture("putfields", &project));
    ASSERT_EQ(session->openproject(project, "corpus.kv45"), 0);
  }
  static void TearDownTestSuite() {
    session.reset();
    folder.reset();
  }

  static std::unique_ptr<TempDir> folder;
  static std::unique_ptr<scriptsession> session;
};

std::unique_ptr<TempDir> DocumentCorpus::folder;
std::unique_ptr<scriptsession> DocumentCorpus::session;

TEST_P(DocumentCorpus, ReadsTheWordsAndFormatsOfOtherProgramsDocuments) {
  const Made& m = GetParam();
  make(m);
  const fs::path here = fs::path(folder->path()), made = here / m.name,
                 reference = here / (made.stem().string() + ".txt");
  if (!fs::exists(made) || !fs::exists(reference)) GTEST_SKIP() << m.tool << " made no " << m.name;
  fs::remove(here / "out.txt");
  ASSERT_EQ(session->send("load \"" + made.string() + "\""), 0);
  const double reached = similarity(foldedwords(readfile(here / "out.txt")), foldedwords(readfile(reference)));
  RecordProperty("similarity", std::to_string(reached));
  std::printf("%s: word similarity %.3f\n", m.name, reached);
  EXPECT_GE(reached, kLeast) << readfile(here / "out.txt");

  // The formatting of the sampler's words, where the made file holds it.
  const bool markdown = std::string(m.source) == "sampler.md";
  int probed = 0;
  for (const Format& f : kFormats) {
    if ((markdown && f.htmlonly) || !holds(m, f.word)) continue;
    ++probed;
    ASSERT_EQ(session->send(std::string("probe \"") + f.word + "\", \"" + f.part + "\", \"" + f.expression + "\""), 0);
    EXPECT_EQ(session->result(), f.expected) << f.expression << " of \"" << f.word << "\"";
  }
  std::printf("%s: %d formats compared\n", m.name, probed);
}

INSTANTIATE_TEST_SUITE_P(Corpus, DocumentCorpus, ::testing::ValuesIn(kMade),
                         [](const ::testing::TestParamInfo<Made>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

}  // namespace
