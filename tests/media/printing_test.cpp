// Printing below the commands: the session made on first use, PDF destinations, settings and
// their limits, status errors, margins, the field page loop and print jobs, checked against PDF
// files read back with poppler.
#include "fields/fieldprint.h"
#include "media/mediaroutes.h"
#include "media/printing/printerproperties.h"
#include "media/printing/printinstall.h"
#include "media/printing/printjobs.h"
#include "media/printing/printsession.h"
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/print/pageport.h"
#include "script/errorroutes.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "tests/support/guiapplication.h"
#include "tests/support/installedprogram.h"
#include "tests/support/tempdir.h"
#include "values/conversions.h"
#include "values/fred.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What a command writes; empty when it fails.
std::string commandoutput(const std::string& command) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  // Callers get the same empty text for a pipe that could not be opened as for a command that
  // failed.
  if (pipe == nullptr) return {};
  std::string out;
  char buffer[512];
  // Appending by the count read keeps zero bytes and a last, partly filled buffer right.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  // A nonzero exit discards whatever was already written, which is how pdfpages tells an
  // unreadable file from one with pages.
  return pclose(pipe) == 0 ? out : std::string();
}

// The page count poppler reads in a PDF file; -1 when it cannot read one.
int pdfpages(const std::string& path) {
  // The quotes keep a path with spaces one argument for the shell.
  const std::string out = commandoutput("pdfinfo '" + path + "'");
  const size_t at = out.find("Pages:");
  // "Pages:" is six characters; atoi skips the blanks that follow it.
  return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 6);
}

// Uses the value up: its contents are disposed after the conversion, so a caller must not read it
// again.
std::string valuetext(fred* value) {
  Str255 text;
  fredtostring(value, text);
  disposfred(value);
  return std::string(PascalView(text));
}

// Reads a property as text; an error is recorded as a test failure, and the zeroed value is still
// converted so that the test goes on.
std::string printerword(SInt16 word, SInt16 modifier = 0) {
  fred value{};
  EXPECT_EQ(printervalue(word, modifier, &value), 0);
  return valuetext(&value);
}

// The print state and mainglobals outlive a test, so every test here starts by releasing the one
// and resetting the other. result() gives the message that the last call left in the result text.
class Printing : public ::testing::Test {
 protected:
  // Runs once for the tests of this fixture and once more for FieldPages, which inherits it.
  static void SetUpTestSuite() {
    EnsureGuiApplication();
    OpenApplicationResources();
  }
  void SetUp() override {
    // Without these releases, copies or ranges set by one test would show in the next, and the
    // first test's count of 0 prepared sessions would depend on the order of the tests.
    MyReleasePageFormat();
    MyReleasePrintSettings();
    MyReleasePrintSession();
    mainglobals.printdialogflags = kNoPrintDialogs;
    mainglobals.printjoboptions = 0;
    mainglobals.batchprintstate = 0;
    mainglobals.resulttext = NewHandle(0);
  }
  void TearDown() override {
    // Ends a job that a failed assertion left open, while the result text still exists; with no
    // job open it does nothing.
    closebatchprintsession(0);
    DisposeHandle(mainglobals.resulttext);
    mainglobals.resulttext = nullptr;
  }
  std::string result() const {
    return std::string(*mainglobals.resulttext, size_t(GetHandleSize(mainglobals.resulttext)));
  }
  TempDir dir_;
};

TEST_F(Printing, TheFirstPropertyReadMakesTheSessionAndLaterOnesReuseIt) {
  EXPECT_EQ(printprepared(), 0u);
  EXPECT_EQ(printerword(tkprintcopies), "1");
  EXPECT_EQ(printprepared(), 1u);
  ASSERT_EQ(setprintcopies(3), 0);
  EXPECT_EQ(printerword(tkprintcopies), "3");  // the same settings, not fresh ones
  // Dropping the settings drops the 3 copies with them, so the next read makes new ones with the
  // default of 1.
  MyReleasePrintSettings();
  EXPECT_EQ(printerword(tkprintcopies), "1");
}

TEST_F(Printing, RangesAndCopiesAreKeptInsideTheirLimits) {
  // First is held between 1 and 32000, then a last below it is raised to it: 5,2 reads 5,5 and
  // 40000,1 reads 32000,32000. A last of 0 with a first of 0 is the exception and reads as the
  // whole range.
  struct {
    SInt32 first, last;
    const char* reads;
  } ranges[] = {{0, 0, "1,32000"}, {5, 2, "5,5"}, {-3, 40000, "1,32000"}, {2, 7, "2,7"}, {40000, 1, "32000,32000"}};
  for (const auto& r : ranges) {
    ASSERT_EQ(setprintrange(r.first, r.last), 0);
    EXPECT_EQ(printerword(tkprintrange), r.reads) << r.first << "," << r.last;
  }
  // The first pair names the type, and the braced ones after it take theirs from it.
  for (const auto& [count, reads] : {std::pair{0, "1"}, {-5, "1"}, {100000, "32000"}, {7, "7"}}) {
    ASSERT_EQ(setprintcopies(count), 0);
    EXPECT_EQ(printerword(tkprintcopies), reads) << count;
  }
}

TEST_F(Printing, PaperSizesReadInPointsInchesAndNames) {
  // Points lose their fraction, so 612.9 reads 612. Inches are points over 72 with two decimals:
  // 612 / 72 = 8.50. A name fits in either orientation and up to 2 points off on a side: 614x794
  // is still US Letter, while 615 is 3 points off and reads Custom.
  struct {
    double width, height;
    SInt16 modifier;
    const char* reads;
  } cases[] = {
      {612, 792, 0, "612x792"},        {612.9, 792.2, 0, "612x792"},   {612, 792, tkinches, "8.50x11.00"},
      {1224, 1584, tkinches, "17.00x22.00"}, {612, 792, tkname, "US Letter"}, {611, 793, tkname, "US Letter"},
      {792, 612, tkname, "US Letter"}, {614, 794, tkname, "US Letter"}, {615, 792, tkname, "Custom"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(papersizetext(c.width, c.height, c.modifier), c.reads) << c.width << "x" << c.height;
  }
}

TEST_F(Printing, PaperSizesAreChosenByTheirText) {
  for (const char* text : {"612x792", "8.50x11.00", "612X792", "us letter"}) {
    Str255 asked;
    // Another size is set before each text, so a text that was ignored could not pass on the size
    // the round before left.
    SetPascal(asked, "595x842");
    ASSERT_EQ(setpapersize(asked), 0);
    SetPascal(asked, text);
    ASSERT_EQ(setpapersize(asked), 0);
    EXPECT_EQ(printerword(tkpapersize), "612x792") << text;
  }
  Str255 unknown;
  SetPascal(unknown, "Napkin");
  // An unknown name is no error to the caller: the call returns 0, leaves its message in the
  // result text and keeps the paper chosen before.
  ASSERT_EQ(setpapersize(unknown), 0);
  EXPECT_EQ(result(), "no such paper size");
  EXPECT_EQ(printerword(tkpapersize), "612x792");
}

TEST_F(Printing, StatusesBecomeScriptErrorsWithTheStatusText) {
  // 128 and -128 both give error 62 and leave no text. -30872 has an error number of its own, 217;
  // the other failures listed share 135, and their text carries the status.
  struct {
    OSStatus status;
    short error;
    const char* text;
  } cases[] = {{0, 0, ""}, {-30872, 217, "printing error -30872"}, {128, 62, ""}, {-128, 62, ""},
               {-30870, 135, "printing error -30870"}, {-1, 135, "printing error -1"}};
  for (const auto& c : cases) {
    // Emptied for each case, or the message of -30872 would still stand when 128 is expected to
    // leave none.
    SetHandleSize(mainglobals.resulttext, 0);
    EXPECT_EQ(printstatuserror(c.status), c.error) << c.status;
    EXPECT_EQ(result(), c.text) << c.status;
  }
}

TEST_F(Printing, PdfDestinationsFromNamesAndPaths) {
  // The test writes to printstate() directly, without a property read that would make the session
  // first.
  ensureprintsession();
  const std::string home = std::getenv("HOME");
  // A bare name lands on the Desktop, a full path stays as it is and ~ becomes the home folder. A
  // missing folder gives error 186 with a status of 0, so the error alone tells of the failure.
  struct {
    std::string path;
    short error;
    std::string posix;
  } cases[] = {
      {"report.pdf", 0, home + "/Desktop/report.pdf"},
      {dir_.file("a.pdf"), 0, dir_.file("a.pdf")},
      {"~/b.pdf", 0, home + "/b.pdf"},
      {"/no/such/folder/c.pdf", 186, ""},
  };
  for (const auto& c : cases) {
    Str255 path;
    SetPascal(path, c.path);
    // Starting from 1 shows that the call itself writes the 0, also when it returns an error.
    OSStatus status = 1;
    // Reset for each case, so that kToFile can only come from this call.
    printstate().settings.destination = kToPrinter;
    EXPECT_EQ(MySetPrintingToFile(path, &status), c.error) << c.path;
    EXPECT_EQ(status, 0);
    if (c.error != 0) continue;
    EXPECT_EQ(printstate().settings.destination, kToFile);
    EXPECT_EQ(printstate().settings.path, c.posix);
  }
}

TEST_F(Printing, MarginsStayBetweenTheUnprintableInsetAndHalfTheSheet) {
  const Rect letter{0, 0, 792, 612};
  // Margins are listed top, bottom, left, right. The largest is half the sheet less 18 points: 792
  // / 2 - 18 = 378 and 612 / 2 - 18 = 288. The smallest is the gap between page and sheet, so a
  // page that starts 18 points in raises a left margin of 0 to 18.
  struct {
    Rect page;
    printmargins asked, clamped;
  } cases[] = {
      {letter, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {letter, {999, 999, 999, 999}, {378, 378, 288, 288}},
      {Rect{0, 18, 792, 612}, {0, 0, 0, 0}, {0, 0, 18, 0}},
      {letter, {0, 0, 400, 0}, {0, 0, 288, 0}},
      {Rect{10, 0, 782, 612}, {500, 0, 0, 0}, {378, 10, 0, 0}},
  };
  for (const auto& c : cases) {
    printmargins m = c.asked;
    ValidateMargins(&letter, &c.page, &m);
    EXPECT_EQ(m.top, c.clamped.top);
    EXPECT_EQ(m.bottom, c.clamped.bottom);
    EXPECT_EQ(m.left, c.clamped.left);
    EXPECT_EQ(m.right, c.clamped.right);
  }
  // A sheet narrower than 36 points: the unprintable inset wins over the negative largest value.
  const Rect narrow{0, 0, 100, 30}, inset{0, 2, 100, 28};
  // Half of 30 less 18 is -3, below the inset of 2 on the left, and the inset is what remains.
  printmargins m{0, 0, 0, 0};
  ValidateMargins(&narrow, &inset, &m);
  EXPECT_EQ(m.left, 2);
  Rect page{};
  // Edges come out as whole points: 10.4 becomes 10 and 30.5 becomes 31. Top and bottom take 31
  // points together, so the page is 792 - 31 = 761 high and ends at 771.
  const printmargins uneven{10.4, 20.6, 30.5, 0};
  CalculatePageRect(&letter, &page, &uneven);
  EXPECT_EQ(page.top, 10);
  EXPECT_EQ(page.left, 31);
  EXPECT_EQ(page.bottom, 10 + (792 - 31));
  EXPECT_EQ(page.right, 31 + (612 - 31));
}

// Takes a text through the whole route, from text record to finished PDF, and counts the pages
// that poppler finds in it.
class FieldPages : public Printing {
 protected:
  // A text of five pages at the format's page height, printed into a PDF file.
  int printed(UInt32 first, UInt32 last) {
    const LongRect r{0, 0, 0, 200};
    TXHandle rec = nullptr;
    EXPECT_EQ(TXNew(&r, &r, 0, &rec), noErr);
    std::string text = "line";
    // One line and 49 more make 50, which at ten lines a page fill five pages.
    for (int i = 1; i < 50; ++i) text += "\rline";
    Handle h = nullptr;
    PtrToHand(text.data(), &h, Size(text.size()));
    TXUseText(h, rec);
    TXCalText(rec);
    ensureprintsession();
    const SInt32 tenth = TXGetHeight(0, 10, rec);
    // The page is one point higher than ten lines, so the tenth fits whole and the eleventh goes
    // to the next page.
    printstate().format = printpageformat{200, double(tenth) + 1, 0, 0, 0, 0, kPortrait};
    printstate().hasformat = true;
    // Written straight into the settings, since setprintrange would pin the values: a first page
    // of 0 would become 1 and 0xFFFFFFFF would not get through.
    printstate().settings.firstpage = first;
    printstate().settings.lastpage = last;
    printstate().settings.destination = kToFile;
    printstate().settings.path = dir_.file("field.pdf");
    EXPECT_EQ(beginprintingdocument(), 0);
    const fieldprintjob job{rec, fourcc("TEXT")};
    EXPECT_EQ(DoPrint(&job), 0);
    // The document has to be ended before pdfpages reads it, as a file still being written does
    // not open.
    EXPECT_EQ(endprintingdocument(), 0);
    TXDispose(rec);
    return pdfpages(dir_.file("field.pdf"));
  }
};

TEST_F(FieldPages, TheSettingsRangeIsCutToTheTextsPages) {
  KV_REQUIRE_PROGRAM("pdfinfo", "poppler-utils");
  EXPECT_EQ(printed(1, 0xFFFFFFFF), 5);
  // The last page is cut from 10 to 5, which leaves pages 3, 4 and 5.
  EXPECT_EQ(printed(3, 10), 3);
  EXPECT_EQ(printed(2, 2), 1);
  // A first page of 0 prints nothing; the document still ends as a readable file.
  EXPECT_EQ(printed(0, 10), 1);
}

TEST_F(Printing, ASecondJobIsRefusedAndAFailedOneLeavesNoJob) {
  KV_REQUIRE_PROGRAM("pdfinfo", "poppler-utils");
  Str255 path;
  SetPascal(path, dir_.file("job.pdf"));
  mainglobals.printdialogflags = kNoPrintDialogs;
  ASSERT_EQ(openbatchprintsession(kToFile, path), 0);
  // The refusal leaves the first job open, as the flag below shows, and that job can still be
  // closed normally.
  EXPECT_EQ(openbatchprintsession(kToFile, path), 223);
  EXPECT_NE(mainglobals.batchprintstate & kBatchPrintOpen, 0u);
  EXPECT_EQ(closebatchprintsession(0), 0);
  EXPECT_EQ(mainglobals.batchprintstate, 0u);
  EXPECT_EQ(mainglobals.printdialogflags, kNoPrintDialogs);
  // Nothing was printed between opening and closing, yet the file holds one page.
  EXPECT_EQ(pdfpages(dir_.file("job.pdf")), 1);
  EXPECT_EQ(closebatchprintsession(0), 0);  // no job: nothing to do

  // A flag other than the one SetUp sets, so the check below shows that a failed opening keeps the
  // caller's flags and not just the usual ones.
  mainglobals.printdialogflags = kPageSetupDone;
  SetPascal(path, "/no/such/folder/job.pdf");
  EXPECT_EQ(openbatchprintsession(kToFile, path), 186);
  EXPECT_EQ(mainglobals.batchprintstate, 0u);
  EXPECT_EQ(mainglobals.printdialogflags, kPageSetupDone);
  // The destination is back at the printer, so a later print does not aim at the file that failed.
  EXPECT_EQ(printstate().settings.destination, kToPrinter);
}

// A script error ends an open job the way close print job does: the document is a readable file.
TEST_F(Printing, TheScriptErrorPathClosesAnOpenJob) {
  KV_REQUIRE_PROGRAM("pdfinfo", "poppler-utils");
  // Fills the hook that is called below in place of a real script error.
  installprinting();
  ASSERT_NE(errorhooks.closebatchprint, nullptr);
  Str255 path;
  SetPascal(path, dir_.file("broken.pdf"));
  // Two flags at once, to see that closing the job brings both back.
  mainglobals.printdialogflags = kPageSetupDone | kNoPrintDialogs;
  ASSERT_EQ(openbatchprintsession(kToFile, path), 0);
  EXPECT_EQ(pdfpages(dir_.file("broken.pdf")), -1);  // still being written
  errorhooks.closebatchprint();
  EXPECT_EQ(mainglobals.batchprintstate, 0u);
  EXPECT_EQ(mainglobals.printdialogflags, kPageSetupDone | kNoPrintDialogs);
  EXPECT_EQ(pdfpages(dir_.file("broken.pdf")), 1);
}

// A document printing to the file at path, its first page begun on a 200 by 60 point sheet with
// no margins; null when it cannot be had.
printdocument* smallpage(const std::string& path) {
  printsettings settings;
  settings.destination = kToFile;
  settings.path = path;
  printdocument* document = nullptr;
  if (beginprintdocument(settings, printpageformat{200, 60, 0, 0, 0, 0, kPortrait}, &document) != 0) return nullptr;
  if (beginprintpage(document) != 0) {
    // The caller gets null and so has no document to end; it has to be given up here.
    abandonprintdocument(document);
    return nullptr;
  }
  return document;
}

}  // namespace

// Text in the or mode reaches the PDF as text in every face (outlined and shadowed ones too),
// clipped or not; text in other modes reaches it as the port's pixels.
TEST(PagePort, TextWithAFontFormIsTextAndTheRestIsPixels) {
  KV_REQUIRE_PROGRAM("pdftotext", "poppler-utils");
  EnsureGuiApplication();
  struct textcase {
    const char* name;
    SInt16 mode;
    Style face;
    Rect clip;
    bool astext;
  };
  // The narrow clip ends at 30 while the text starts at 10, so it cuts through the word; the PDF
  // must hold all six letters even so.
  const Rect all{0, 0, 60, 200}, half{0, 0, 60, 30};
  const textcase cases[] = {
      {"plain", srcOr, 0, all, true},
      {"bold italic", srcOr, bold | italic, all, true},
      {"condensed", srcOr, condense, all, true},
      {"clipped", srcOr, 0, half, true},
      {"copy mode", srcCopy, 0, all, false},
      {"outline face", srcOr, outline, all, true},
      {"shadowed bold", srcOr, shadow | bold, all, true},
      {"exclusive or", srcXor, 0, all, false},
  };
  TempDir dir;
  for (const textcase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("text.pdf");
    printdocument* document = smallpage(path);
    ASSERT_NE(document, nullptr);
    // Port and page rectangle are the same size, so one unit of the port is one point on paper.
    pageport* port = newpageport(document, all, printrect{0, 0, 60, 200});
    ASSERT_NE(port, nullptr);
    // The old port is put back before the page port is disposed of, or the current port would be
    // one that no longer exists.
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(pageportgraf(port));
    ClipRect(&c.clip);
    TextMode(c.mode);
    TextFace(c.face);
    MoveTo(10, 30);
    // The first byte is the length, 6, of a Pascal string.
    DrawString(reinterpret_cast<ConstStr255Param>("\x06MMMMMM"));
    Point pen{};
    GetPen(&pen);
    SetPort(saved);
    // The pen has to move on in every mode, whether the letters went out as text or as pixels.
    EXPECT_GT(pen.h, 10);
    // The port goes before the document it draws on is ended.
    disposepageport(port);
    ASSERT_EQ(endprintdocument(document), 0);
    // Glyphs set closer than their width come back one a line: the letters alone count.
    std::string text = commandoutput("pdftotext '" + path + "' -");
    std::erase_if(text, [](char ch) { return std::isspace(UInt8(ch)); });
    EXPECT_EQ(text.find("MMMMMM") != std::string::npos, c.astext);
    const std::string images = commandoutput("pdfimages -list '" + path + "'");
    // The list opens with two heading lines, so more than two line ends mean at least one image.
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n') > 2, !c.astext);
  }
}

// A picture replayed onto the page: what has no form there (an inverted band) comes as pixels
// at the printer's resolution (a PDF file prints as for 600 dpi), the rest as paths.
TEST(PagePort, PixelsOfAReplayedPictureAreAsFineAsThePrinter) {
  KV_REQUIRE_PROGRAM("pdfimages", "poppler-utils");
  EnsureGuiApplication();
  const Rect frame{0, 0, 60, 200}, band{20, 40, 40, 160};
  // Inverting needs the pixels already there, so the black frame is painted first; the band is 120
  // points wide and 20 high.
  PicHandle picture = RecordOffscreenPicture(frame, 32, [&] {
    PaintRect(&frame);
    InvertRect(&band);
  });
  ASSERT_NE(picture, nullptr);

  TempDir dir;
  const std::string path = dir.file("fine.pdf");
  printdocument* document = smallpage(path);
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(drawpictureonpage(document, picture, frame, printrect{0, 0, 60, 200}));
  ASSERT_EQ(endprintdocument(document), 0);
  KillPicture(picture);
  // Columns: page num type width height color comp bpc enc interp object ID x-ppi y-ppi …
  std::istringstream rows(commandoutput("pdfimages -list '" + path + "'"));
  std::vector<std::vector<std::string>> images;
  for (std::string line; std::getline(rows, line);) {
    std::istringstream fields(line);
    std::vector<std::string> row;
    for (std::string field; fields >> field;) row.push_back(field);
    // Heading lines do not start with a digit. The column count is checked because columns 3 and
    // 12 are read below.
    if (row.size() > 13 && std::isdigit(UInt8(row[0][0]))) images.push_back(row);
  }
  ASSERT_EQ(images.size(), 1u);
  EXPECT_GE(std::stoi(images[0][12]), 600);
  // The band's 120 points at 600 dots an inch are 120 * 600 / 72 = 1000 pixels.
  EXPECT_GE(std::stoi(images[0][3]), 120 * 600 / 72);
}
