// Drops received in a program session: what a "mouseDrop" handler's ending makes of a drop into a
// field, new fields made by drops in the pointer tool, and dropped pictures.
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/drag/dragstate.h"
#include "exchange/drag/spotdrag.h"
#include "exchange/drag/textdrag.h"
#include "externals/glueconvert.h"
#include "fields/fieldediting.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/events.h"
#include "platform/gui/imagefiles.h"
#include "render/pictures/pictinfo.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txundo.h"
#include "textengine/txrecord.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "system/handletext.h"
#include "store/objectrecords.h"
#include "textengine/objects/objectaccess.h"
#include "tests/exchange/clipboardsession.h"
#include "tests/support/dragdriver.h"
#include "tests/support/documentfixtures.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/guiapplication.h"
#include "tests/support/pdffixture.h"
#include "tests/support/tempdir.h"

namespace {

// The shared fixture with scripts for its field and card.
fixtureproject dropproject(const std::string& fieldscript, const std::string& cardscript = "") {
  fixtureproject p = notesproject();
  fixturecard& card = p.windows[0].cards[0];
  card.spots[0].script = fieldscript;
  card.script = cardscript;
  return p;
}

Point global(SInt16 h, SInt16 v) { return Point{SInt16(v + 100), SInt16(h + 100)}; }

void usetool(SInt16 tool) {
  mainglobals.current.tool = tool;
  putwind(mainglobals.current.window, &mainglobals.current);
}

// Drops the text at the end of the field's text.
bool droptext(const std::string& text) {
  return sendforeigndrag({{{"text/plain", text}}, {}}, {{global(60, 70), 0}}, true);
}

std::string mousedrop(const std::string& body) { return "on mouseDrop n\r" + body + "\rend mouseDrop"; }

}  // namespace

TEST(DropReceiving, TheMouseDropHandlersEndingDecidesTheDefault) {
  const std::string logged = "global log\r  put \"after\" into log";
  const struct Case {
    const char* name;
    std::string script;
    bool accepted;
    std::string text;
    std::string log;
  } cases[] = {
      {"no handler", "", true, "one two three X", ""},
      {"ignore", mousedrop("ignore drop\r" + logged), true, "one two three", ""},
      {"refuse", mousedrop("refuse"), false, "one two three", ""},
      {"accept ends the handler", mousedrop("accept\r" + logged), true, "one two three X", ""},
      {"a true result takes it over", mousedrop("return true"), true, "one two three", ""},
      {"a false result leaves the default", mousedrop("return false"), true, "one two three X", ""},
      {"the offset is passed", mousedrop("global log\r  put n into log"), true, "one two three X", "13"},
      {"a script error refuses", mousedrop("put 1 into"), false, "one two three", ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(openclipproject(dropproject(c.script))) << c.name;
    dragsenabled on;
    EXPECT_EQ(droptext("X"), c.accepted) << c.name;
    EXPECT_EQ(ask("fieldtext 1"), c.text) << c.name;
    EXPECT_EQ(takelog(), c.log) << c.name;
    EXPECT_EQ(mainglobals.dropreceiving, 0) << c.name;
    EXPECT_EQ(mainglobals.dropverdict, 0) << c.name;
  }
}

TEST(DropReceiving, AHandlerThatDeletesItsFieldRefusesTheDrop) {
  ASSERT_TRUE(openclipproject(dropproject(mousedrop("delete me"))));
  dragsenabled on;
  EXPECT_FALSE(droptext("X"));
  EXPECT_EQ(countof<spot>(currentwindow().cardspots), 0);
}

TEST(DropReceiving, ThePointerToolMakesAFieldPerItemAndUnderLockMessagesSendsNothing) {
  TempDir dir;
  const std::vector<std::string> files = {typedfile(dir, "a.txt", "TEXT", "line one\r\nline two"),
                                          typedfile(dir, "b.txt", "TEXT", "b")};
  for (const bool locked : {false, true}) {
    ASSERT_TRUE(openclipproject(dropproject("", mousedrop("global log\r  put \"card\" into log"))));
    dragsenabled on;
    usetool(601);
    mainglobals.lockmessages = locked;
    EXPECT_TRUE(sendforeigndrag({{}, files}, {{global(150, 120), 0}}, true));
    EXPECT_EQ(takelog(), locked ? "" : "card");
    Handle spots = currentwindow().cardspots;
    ASSERT_EQ(countof<spot>(spots), 3);
    const spot* s = recordsof<spot>(spots);
    for (int i : {1, 2}) {
      const Rect& r = s[i].rect;
      EXPECT_EQ(s[i].spotclass, classfield);
      EXPECT_EQ(s[i].type, 301);
      EXPECT_NE(s[i].id, s[0].id);
      EXPECT_GE(r.right - r.left, 200);
      EXPECT_GE(r.bottom - r.top, 100);
    }
    EXPECT_EQ(s[2].rect.left - s[1].rect.left, 10);
    EXPECT_EQ(s[2].rect.top - s[1].rect.top, 10);
    EXPECT_EQ(ask("fieldtext 2"), "line one\rline two");
  }
}

TEST(DropReceiving, AToolThatTakesNoDropsRefusesIt) {
  ASSERT_TRUE(openclipproject(dropproject("")));
  dragsenabled on;
  usetool(602);
  EXPECT_FALSE(droptext("X"));
  EXPECT_EQ(ask("fieldtext 1"), "one two three");
}

namespace {

// Drags the selection [start, end) of the open field "Notes" to the end of its text, with the
// keys at the drop.
void dragselection(SInt32 start, SInt32 end, UInt16 keys) {
  Handle spots = currentwindow().cardspots;
  // A drop of an earlier test leaves its field open in its own window, and a field opens only
  // while none is.
  putdownfield();
  ASSERT_EQ(putupfield(currentwindow().window, spots, 0), 0);
  ASSERT_EQ(mainglobals.openfieldwindow, static_cast<void*>(currentwindow().window));
  TXFeatureFlag(featureUndo, 1, mainglobals.openfieldrec);
  TXSetSelection(start, end, mainglobals.openfieldrec);
  mainglobals.theevent = EventRecord{mouseDown, 0, 0, Point{28, 27}, 0};
  SetDragRouteForTesting({{global(60, 70), keys}}, true);
  DragText(&recordsof<spot>(spots)[0]);
  SetDragRouteForTesting({}, false);
}

std::string opentext() {
  TXHandle rec = mainglobals.openfieldrec;
  Handle text = TXGetText(rec);
  return std::string(*text, std::size_t(TXGetTextLength(rec)));
}

}  // namespace

TEST(DropReceiving, AWordDraggedInItsFieldMovesWithItsSpaceAndOneUndoRestoresIt) {
  const struct Case {
    const char* name;
    SInt32 start, end;
    UInt16 keys;
    std::string text;
  } cases[] = {
      {"a move", 0, 3, 0, "two three one"},
      {"option copies", 0, 3, optionKey, "one two three one"},
      {"onto its own selection", 8, 13, 0, "one two three"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(openclipproject(dropproject("")));
    dragsenabled on;
    dragselection(c.start, c.end, c.keys);
    ASSERT_NE(mainglobals.openfieldrec, nullptr) << c.name;
    EXPECT_EQ(opentext(), c.text) << c.name;
    if (c.keys == 0 && c.start == 0) {
      EXPECT_EQ(TXUndo(mainglobals.openfieldrec), noErr);
      EXPECT_EQ(opentext(), "one two three");
    }
    putdownfield();
  }
}

TEST(DropReceiving, APointerToolCopyInItsWindowLandsWhereItWasDraggedSelected) {
  for (const UInt16 keys : {UInt16(0), UInt16(optionKey)}) {
    ASSERT_TRUE(openclipproject(dropproject("")));
    dragsenabled on;
    usetool(601);
    selectonly(currentwindow().cardspots, 0);
    objread d = firstcardspot();
    mainglobals.theevent = EventRecord{mouseDown, 0, 0, Point{30, 30}, 0};
    const EventRecord down{mouseDown, 0, 0, global(30, 30), 0};
    SetDragRouteForTesting({{global(60, 60), keys}, {global(80, 90), keys}}, true);
    mainglobals.dropflag = 0;
    PickSpot(&down, &d);
    SetDragRouteForTesting({}, false);
    Handle spots = currentwindow().cardspots;
    if (keys == 0) {
      EXPECT_EQ(countof<spot>(spots), 1);  // moving inside the window is the tool's own drag
      continue;
    }
    ASSERT_EQ(countof<spot>(spots), 2);
    const spot* s = recordsof<spot>(spots);
    EXPECT_EQ(s[1].rect.left - s[0].rect.left, 50);
    EXPECT_EQ(s[1].rect.top - s[0].rect.top, 60);
    EXPECT_NE(s[1].id, s[0].id);
    EXPECT_EQ(s[0].hilite, 0);
    EXPECT_EQ(s[1].hilite, 1);
    EXPECT_EQ(mainglobals.dropflag, 1);
    EXPECT_EQ(ask("fieldtext 2"), "one two three");
  }
}

namespace {

// A picture of the size as PNG bytes.
std::string pngbytes(SInt16 width, SInt16 height) {
  const Rect frame{0, 0, height, width};
  PicHandle picture = OpenPicture(&frame);
  PaintRect(&frame);
  ClosePicture();
  std::string bytes;
  ExportPictureData(picture, "png", &bytes);
  KillPicture(picture);
  return bytes;
}

// The notes project with a picture graphic that takes drops at 100,20 to 160,120 (card).
fixtureproject pictureproject(const std::string& graphicscript) {
  fixtureproject p = dropproject("");
  fixturespot graphic{};
  graphic.style = 100;
  graphic.spotclass = classgraphic;
  graphic.name = "Frame";
  graphic.script = graphicscript;
  graphic.rect = Rect{100, 20, 160, 120};
  graphic.flags |= 0x20000;
  p.windows[0].cards[0].spots.push_back(graphic);
  p.windows[0].cards[0].spots[0].flags |= 0x4000000;  // the field allows objects
  return p;
}

Rect pictureframe(const spot& s) {
  PictInfo info{};
  return readpictinfo(s.alts, &info) ? info.imageRect : Rect{};
}

}  // namespace

TEST(DropReceiving, APictureDroppedOnAPictureGraphicBecomesItsPictureAfterMouseDrop) {
  for (const bool refuse : {false, true}) {
    ASSERT_TRUE(openclipproject(pictureproject(mousedrop(refuse ? "refuse" : "global log\r  put \"dropped\" into log"))));
    const std::string png = pngbytes(30, 20);
    ASSERT_FALSE(png.empty());
    dragsenabled on;
    EXPECT_EQ(sendforeigndrag({{{"image/png", png}}, {}}, {{global(70, 130), 0}}, true), !refuse);
    EXPECT_EQ(takelog(), refuse ? "" : "dropped");
    const Rect frame = pictureframe(recordsof<spot>(currentwindow().cardspots)[1]);
    EXPECT_EQ(frame.right - frame.left, refuse ? 0 : 30);
    EXPECT_EQ(frame.bottom - frame.top, refuse ? 0 : 20);
  }
}

TEST(DropReceiving, PictureFilesEmbedInFieldsOneAtATimeAndMakeGraphicsInThePointerTool) {
  TempDir dir;
  // Browse: one picture file is embedded at the drop offset; two at once are refused.
  ASSERT_TRUE(openclipproject(pictureproject("")));
  const std::string png = pngbytes(30, 20);
  ASSERT_FALSE(png.empty());
  const std::vector<std::string> files = {typedfile(dir, "a.png", "PNGf", png), typedfile(dir, "b.png", "PNGf", png)};
  {
    dragsenabled on;
    EXPECT_FALSE(sendforeigndrag({{}, files}, {{global(60, 70), 0}}, true));
    EXPECT_EQ(ask("fieldtext 1"), "one two three");
    EXPECT_TRUE(sendforeigndrag({{}, {files[0]}}, {{global(60, 70), 0}}, true));
    ASSERT_NE(mainglobals.openfieldrec, nullptr);
    EXPECT_EQ(TXGetTextLength(mainglobals.openfieldrec), 14);  // the object's place in the text
    putdownfield();
  }
  // An RTFD package's attachment arrives as an object of the field, beside its text.
  {
    ASSERT_TRUE(openclipproject(pictureproject("")));
    std::filesystem::create_directory(dir.file("pic.rtfd"));
    std::ofstream(dir.file("pic.rtfd/pic.png"), std::ios::binary) << png;
    std::ofstream(dir.file("pic.rtfd/TXT.rtf"), std::ios::binary)
        << "{\\rtf1\\mac x{{\\NeXTGraphic pic.png \\width600 \\height400}\xAC}y}";
    dragsenabled on;
    EXPECT_TRUE(sendforeigndrag({{}, {dir.file("pic.rtfd")}}, {{global(60, 70), 0}}, true));
    ASSERT_NE(mainglobals.openfieldrec, nullptr);
    const SInt32 length = TXGetTextLength(mainglobals.openfieldrec);
    int objects = 0;
    for (SInt32 at = 0; at < length; ++at) {
      TXObjectHandle object = nullptr;
      if (TXGetObjectAtOffset(at, &object, mainglobals.openfieldrec) == noErr && object != nullptr) ++objects;
    }
    EXPECT_EQ(objects, 1);
    EXPECT_EQ(ask("fieldtext 1").substr(0, 15), "one two three x");
    putdownfield();
  }
  // The pointer tool: a graphic of the picture's size per file, each 10 pixels on from the last.
  ASSERT_TRUE(openclipproject(pictureproject("")));
  dragsenabled on;
  usetool(601);
  EXPECT_TRUE(sendforeigndrag({{}, files}, {{global(250, 150), 0}}, true));
  Handle spots = currentwindow().cardspots;
  ASSERT_EQ(countof<spot>(spots), 4);
  const spot* s = recordsof<spot>(spots);
  for (int i : {2, 3}) {
    EXPECT_EQ(s[i].spotclass, classgraphic);
    EXPECT_EQ(s[i].type, 100);
    EXPECT_EQ(pictureframe(s[i]).right - pictureframe(s[i]).left, 30);
  }
  const SInt16 pen = mainglobals.paint.penwidth;
  EXPECT_EQ(s[2].rect.left, 250 - 15 - pen);
  EXPECT_EQ(s[2].rect.top, 150 - 10 - mainglobals.paint.penheight);
  EXPECT_EQ(s[3].rect.left - s[2].rect.left, 10);
  EXPECT_EQ(s[3].rect.top - s[2].rect.top, 10);
}

namespace {

constexpr const char* kBoldCafe = "{\\rtf1\\ansi {\\b bold} caf\\'e9}";

// A file without a stored type (its kind comes from its name) holding the bytes; its path.
std::string untypedfile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

}  // namespace

// Rich text dropped at the end of a field: RTF from a flavor (under either name other programs
// give it), an RTF file or an RTFD package through the RTF reader; with control the RTF's source
// text; HTML, Word XML and web archive files without a stored type converted with their styles,
// never through the RTF reader; a PDF file as its text.
TEST(DropReceiving, RichTextArrivesReadConvertedOrAsItsSource) {
  EnsureGuiApplication();  // for the PDF writer
  TempDir dir;
  std::filesystem::create_directory(dir.file("doc.rtfd"));
  untypedfile(dir.file("doc.rtfd/TXT.rtf"), kBoldCafe);
  const struct Case {
    const char* name;
    foreigndrag drag;
    UInt16 keys;
    std::string text;
    std::string style;  // of the fourth word
  } cases[] = {
      {"text/rtf", {{{"text/rtf", kBoldCafe}}, {}}, 0, "one two three bold caf\x8E", "bold"},
      {"application/rtf", {{{"application/rtf", kBoldCafe}}, {}}, 0, "one two three bold caf\x8E", "bold"},
      {"an RTF flavor with control", {{{"text/rtf", kBoldCafe}}, {}}, controlKey,
       std::string("one two three") + kBoldCafe, "plain"},
      {"an RTF file", {{}, {untypedfile(dir.file("a.rtf"), kBoldCafe)}}, 0, "one two three bold caf\x8E", "bold"},
      {"an RTF file with control", {{}, {dir.file("a.rtf")}}, controlKey, std::string("one two three") + kBoldCafe,
       "plain"},
      {"an RTFD package", {{}, {dir.file("doc.rtfd")}}, 0, "one two three bold caf\x8E", "bold"},
      {"an HTML file", {{}, {untypedfile(dir.file("page.html"), "<p><b>Hello</b> page</p>")}}, 0,
       "one two three Hello page", "bold"},
      {"a PDF file", {{}, {untypedfile(dir.file("page.pdf"), PdfOfPages({"Hello"}).toStdString())}}, 0, "one two three Hello", "plain"},
      {"a Word XML file",
       {{}, {untypedfile(dir.file("doc.docx"), docx(wordml("<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Hello</w:t></w:r></w:p>")))}},
       0, "one two three Hello", "bold"},
      {"a web archive", {{}, {untypedfile(dir.file("page.webarchive"), webarchiveof("<p><b>Hello</b> page</p>", {}))}}, 0,
       "one two three Hello page", "bold"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(openclipproject(dropproject(""))) << c.name;
    dragsenabled on;
    EXPECT_TRUE(sendforeigndrag(c.drag, {{global(60, 70), c.keys}}, true)) << c.name;
    EXPECT_EQ(ask("fieldtext 1"), c.text) << c.name;
    EXPECT_EQ(ask("wordstyle 1, 4"), c.style) << c.name;
  }
}

// A Word document (made by the office suite from RTF) arrives through its RTFD package, styled.
TEST(DropReceiving, WordDocumentsArriveThroughTheOfficeSuite) {
  ASSERT_TRUE(openclipproject(dropproject("")));
  Handle word = newhandlewith("{\\rtf1\\ansi {\\b Hello} page\\par}");
  const OSErr made = convertrtftoword(word);
  const std::string bytes(*word, size_t(GetHandleSize(word)));
  DisposeHandle(word);
  if (made == kNothingConverted) GTEST_SKIP() << "the office suite is not installed";
  ASSERT_EQ(made, 0);
  TempDir dir;
  dragsenabled on;
  EXPECT_TRUE(sendforeigndrag({{}, {untypedfile(dir.file("letter.doc"), bytes)}}, {{global(60, 70), 0}}, true));
  const std::string text = ask("fieldtext 1");
  EXPECT_TRUE(text.starts_with("one two three") && text.find("Hello page") != std::string::npos) << text;
  EXPECT_EQ(ask("charstyle 1, " + std::to_string(text.find("Hello") + 1)), "bold");
}
