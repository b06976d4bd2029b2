// The fixture projects of golden scripts. Every level's script puts the messages it handles with
// the level's number or letter, so a transcript shows each message where it arrived.
#include "tests/scripts/goldenfixtures.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "platform/core/atomcontainer.h"
#include "platform/core/controltemplates.h"
#include "platform/core/dialogtemplates.h"
#include "platform/core/menutemplates.h"
#include "store/objectrecords.h"
#include "values/objectpredicates.h"

namespace {

// Handlers that put "<message> <label>" (or the message alone when the label is empty).
std::string putting(const std::vector<std::string>& messages, const std::string& label = "") {
  std::string script;
  for (const std::string& m : messages)
    script += "on " + m + "\r  put \"" + m + (label.empty() ? "" : " " + label) + "\"\rend " + m + "\r";
  return script;
}

const std::vector<std::string> kCardMessages{"openCard", "closeCard"};
const std::vector<std::string> kBackgroundMessages{"openBackground", "closeBackground"};

// One 300 by 200 window: cards 1 and 2 on background A of the window's size, card 3 on background
// B, 200 by 200 with a minimum window size of 400 by 300.
fixtureproject cardchanges() {
  fixtureproject p;
  p.script = putting({"startUp", "openProject", "closeProject"});
  fixturewindow& w = addwindow(p, "Main", putting({"openWindow", "closeWindow"}));
  w.rect = Rect{60, 60, 260, 360};
  const size_t a = addbackground(w, "A");
  w.backgrounds[a].script = putting(kBackgroundMessages, "A");
  const size_t b = addbackground(w, "B");
  w.backgrounds[b].script = putting(kBackgroundMessages, "B");
  w.backgrounds[b].cardwidth = 200;
  w.backgrounds[b].cardheight = 200;
  w.backgrounds[b].userprops = {{"minimumSize", "400,300"}};
  for (const auto& [background, number] : {std::pair{a, "1"}, std::pair{a, "2"}, std::pair{b, "3"}})
    addcard(w, background, "").script = putting(kCardMessages, number);
  // Card 1's "closeCard" goes to card 3 once when the global detour is true.
  w.cards[0].script = putting({"openCard"}, "1") +
                      "on closeCard\r  put \"closeCard 1\"\r  global detour\r  if detour is true then\r"
                      "    put false into detour\r    go card 3\r  end if\rend closeCard\r";
  return p;
}

// Another project for going from one to another: one window, one card, each level putting its
// messages with "q".
fixtureproject otherproject() {
  fixtureproject p;
  p.script = putting({"openProject", "closeProject"}, "q");
  fixturewindow& w = addwindow(p, "Main", putting({"openWindow", "closeWindow"}, "q"));
  const size_t only = addbackground(w, "Only");
  w.backgrounds[only].script = putting(kBackgroundMessages, "q");
  addcard(w, only, "").script = putting(kCardMessages, "q");
  return p;
}

// One 300 by 200 window: card 1 on background "Full" of the window's size, card 2 on background
// "Small", 200 by 100, so that the window shows margins beside and below it.
fixtureproject smallcard() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 260, 360};
  addcard(w, addbackground(w, "Full"), "One");
  const size_t small = addbackground(w, "Small");
  w.backgrounds[small].cardwidth = 200;
  w.backgrounds[small].cardheight = 100;
  addcard(w, small, "Two");
  return p;
}

// One 300 by 200 window whose card shows filled rectangles: "Under" (index 35) and "Over"
// (index 210) overlapping at 60..100 both ways, "Hidden" (index 185) invisible within "Over", and
// an invisible card rectangle over the background's "Back" (index 35).
fixtureproject overlaps() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 260, 360};
  const size_t back = addbackground(w, "Plain", {filledrect("Back", Rect{20, 200, 100, 280}, 35)});
  fixturespot hidden = filledrect("Hidden", Rect{110, 110, 130, 130}, 185);
  fixturespot cover = filledrect("Cover", Rect{40, 220, 80, 260}, 185);
  hidden.flags &= ~UInt32(1);
  cover.flags &= ~UInt32(1);
  addcard(w, back, "One",
          {filledrect("Under", Rect{20, 20, 100, 100}, 35), filledrect("Over", Rect{60, 60, 140, 140}, 210), hidden, cover});
  return p;
}

// One card whose button "Hello" (10,10,40,110) puts the mouse messages it handles.
fixtureproject onebutton() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  addcard(w, addbackground(w, "Plain"), "One", {button("Hello", putting({"mouseDown", "mouseUp"}))});
  return p;
}

// One 300 by 200 window whose card shows picture graphics: "Tiles" (10,10,60,110), 100 by 50,
// repeating a 30 by 20 picture red in its top-left 15 by 10 and blue elsewhere; the oval "Lens"
// (80,10,120,50) magnifying twice a 40 by 40 picture with a red centre (10..30 both ways) in
// blue; "Glass" (80,130,120,170), a blue picture at opacity 50 with the alpha ink 256; the text
// field "Note" (140,10,170,100), which holds no picture.
fixtureproject pictures() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 260, 360};
  fixturepicture tile = embeddedpicture(fixturepicturebytes(30, 20, [](int h, int v) {
    return h < 15 && v < 10 ? 0xFF0000u : 0x0000FFu;
  }));
  tile.info.aspect = aspectrepeat;
  fixturespot tiles = picturegraphic(100, "Tiles", tile);
  tiles.rect = Rect{10, 10, 60, 110};
  fixturepicture centred = embeddedpicture(fixturepicturebytes(40, 40, [](int h, int v) {
    return h >= 10 && h < 30 && v >= 10 && v < 30 ? 0xFF0000u : 0x0000FFu;
  }));
  centred.info.magnify = 2.0f;
  centred.info.flags |= pictflagmagnify;
  fixturespot lens = picturegraphic(102, "Lens", centred);
  lens.rect = Rect{80, 10, 120, 50};
  fixturepicture blue = embeddedpicture(fixturepicturebytes(40, 40, 0x0000FF));
  blue.info.transparency = 50;
  blue.info.flags |= pictflagtransparency;
  fixturespot glass = picturegraphic(100, "Glass", blue);
  glass.rect = Rect{80, 130, 120, 170};
  glass.ink = 256;
  fixturespot note = textfield("Note", "no picture here");
  note.rect = Rect{140, 10, 170, 100};
  addcard(w, addbackground(w, "Plain"), "One", {tiles, lens, glass, note});
  return p;
}

// One card whose unlocked field "Notes" (10,10,40,110) puts its opening and closing messages and
// whose card puts its mouse messages.
fixtureproject onefield() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  fixturespot notes = textfield("Notes", "hello");
  notes.script = putting({"openField", "closeField", "leaveField"});
  addcard(w, addbackground(w, "Plain"), "One", {notes}).script = putting({"mouseDown", "mouseUp"}, "card");
  return p;
}

// One card whose unlocked field "Notes" (10,10,40,110), holding "hello" and taking drops, judges
// the drops it is given by their text: "refuse", "ignore" and "mine" end its handler so; any other
// text goes on to the default insertion at the drop point.
fixtureproject dropfield() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  fixturespot notes = textfield("Notes", "hello");
  notes.script =
      "on mouseDrop n\r  get dragData(1, \"TEXT\")\r  put \"mouseDrop\" && n && it\r"
      "  if it is \"refuse\" then refuse\r  if it is \"ignore\" then ignore drop\r"
      "  if it is \"mine\" then return true\rend mouseDrop\r";
  notes.flags |= 0x20000;  // allowDrop
  notes.rect = Rect{10, 10, 140, 290};  // room below the text for drops at its end
  addcard(w, addbackground(w, "Plain"), "One", {notes});
  return p;
}

// One card whose empty unlocked field "Pictures" (10,10,140,290) takes drops and embedded objects
// and puts what "newFieldObject" tells it.
fixtureproject dropobjects() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  fixturespot pictures = textfield("Pictures", "");
  pictures.script = "on newFieldObject n, which, what, called\r  put n & comma & which & comma & what & comma & called\r"
                    "end newFieldObject\r";
  pictures.flags |= 0x20000 | 0x4000000;  // allowDrop, allowObjects
  pictures.rect = Rect{10, 10, 140, 290};
  addcard(w, addbackground(w, "Plain"), "One", {pictures});
  return p;
}

// One 300 by 200 window whose card holds the unlocked field "Words" (10,10,60,290) with the two
// lines "alpha beta" and "gamma delta".
fixtureproject wordfield() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 260, 360};
  fixturespot words = textfield("Words", "alpha beta\rgamma delta");
  words.rect = Rect{10, 10, 60, 290};
  addcard(w, addbackground(w, "Plain"), "One", {words});
  return p;
}

// A locked field at (10,10,60,210).
fixturespot lockedtextfield(const char* name, const std::string& text) {
  fixturespot field = textfield(name, text);
  field.rect = Rect{10, 10, 60, 210};
  field.flags |= spotflaglocktext;
  return field;
}

// One card with a locked field "Words" of two lines.
fixtureproject lockedfield() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  addcard(w, addbackground(w, "Plain"), "One", {lockedtextfield("Words", "one two\rthree four")});
  return p;
}

// A locked field "Pictures" whose text "see # and #" holds the picture iotas 104 and 105 (at
// offsets 4 and 10, drawn 16 pixels wide from about x 40 and 87); it puts its mouse and object
// click messages and takes clickFieldObject unless the global `passon` is true.
fixtureproject lockedobjects() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  fixturespot pictures = lockedtextfield("Pictures", "see \x01 and \x01");
  pictures.objects = {{4, fourcc("Iota"), fixtureiota(104, "", fourcc("PICT"))},
                      {10, fourcc("Iota"), fixtureiota(105, "", fourcc("PICT"))}};
  pictures.script = putting({"mouseDown", "mouseUp"}) +
                    "on clickFieldObject place, ident, what\r"
                    "  put \"clickFieldObject \" & place & \",\" & ident & \",\" & what\r"
                    "  global passon\r"
                    "  if passon then pass clickFieldObject\r"
                    "end clickFieldObject\r";
  addcard(w, addbackground(w, "Plain"), "One", {pictures});
  return p;
}

// One card with a list field "Choices" (10,10,70,110) of three lines that puts its click messages.
fixtureproject onelist() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  fixturespot choices = textfield("Choices", "alpha\rbeta\rgamma");
  choices.style = 302;
  choices.rect = Rect{10, 10, 70, 110};
  choices.script = putting({"mouseDown", "clickList", "doubleClickList", "mouseUp"});
  addcard(w, addbackground(w, "Plain"), "One", {choices});
  return p;
}

// Card "Start" with user properties alpha, __hidden and _shown and three buttons: "OK", an
// autoWidth rectangle; an unnamed one; "Pick", a popup menu. Card "Index" is plain.
fixtureproject namedobjects() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  fixturespot ok = button("OK");
  ok.flags |= 0x400;
  fixturespot pick = button("Pick");
  pick.style = 206;
  const size_t plain = addbackground(w, "Plain");
  addcard(w, plain, "Start", {ok, button(""), pick}).userprops = {{"alpha", "a"}, {"__hidden", "h"}, {"_shown", "s"}};
  addcard(w, plain, "Index");
  return p;
}

// A spot of a style and class at a rectangle; native-control buttons carry their control bit.
fixturespot styled(SInt16 style, SInt16 spotclass, const std::string& name, Rect rect) {
  fixturespot s = graphic(style, name);
  s.spotclass = spotclass;
  s.rect = rect;
  if (spotclass == 1 && style != 200 && style != 202) s.flags |= 0x200000;
  return s;
}

// Card "Styles" holding an object of every class the object properties tell apart: graphics
// 100-104, 106, 107; buttons 200-205, 209, 213, 214; fields 300-303; over background "Shared"
// with a button whose hilite is shared and one whose hilite each card keeps.
fixtureproject objectstyles() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  fixturespot percard = button("PerCard");
  percard.flags |= 0x800000;
  const size_t shared = addbackground(w, "Shared", {button("Common"), percard});
  std::vector<fixturespot> spots;
  const std::vector<std::pair<SInt16, SInt16>> kinds{
      {100, 0}, {101, 0}, {102, 0}, {103, 0}, {104, 0}, {106, 0}, {107, 0}, {200, 1}, {201, 1}, {202, 1},
      {203, 1}, {204, 1}, {205, 1}, {209, 1}, {213, 1}, {214, 1}, {300, 2}, {301, 2}, {302, 2}, {303, 2}};
  SInt16 top = 10;
  for (const auto& [style, spotclass] : kinds) {
    spots.push_back(styled(style, spotclass, "S" + std::to_string(style), Rect{top, 10, SInt16(top + 21), 31}));
    top = SInt16(top + 10);
  }
  spots[0].rect = Rect{20, 10, 41, 31};
  addcard(w, shared, "Styles", std::move(spots));
  return p;
}

// Alignment codes that no script can store (7 in the buttons, 5 in the texts' packed tails) on
// one card of a 300 by 200 window: the classic button "Odd" (10,10,30,110), the bevel "Bevel"
// (40,10,60,110), the text field "Notes" ("one" and "two" on two lines, 70,10,120,200, objects
// allowed) and the text graphic "Label" ("Label", 130,10,150,110).
fixtureproject oddalignments() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 260, 360};
  fixturespot odd = button("Odd");
  odd.alignment = 7;
  fixturespot bevel = styled(205, 1, "Bevel", Rect{40, 10, 60, 110});
  bevel.alignment = 7;
  fixturespot notes = textfield("Notes", "one\rtwo");
  notes.rect = Rect{70, 10, 120, 200};
  notes.flags |= spotflagallowsobjects;
  notes.alignment = 5;
  fixturespot label = styled(106, 0, "Label", Rect{130, 10, 150, 110});
  label.text = "Label";
  label.alignment = 5;
  addcard(w, addbackground(w, "Plain"), "One", {odd, bevel, notes, label});
  return p;
}

// One 300 by 200 window with two check boxes that take their background from what lies behind
// them: "Over" (30,20,50,150) on the rectangle "Back" (10,10,110,190), filled in index 35 with
// back colour index 3 in a checkerboard; "Grouped" (140,20,160,150) inside the primaryGroup "Box" (120,10,190,190).
fixtureproject themebuttons() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 260, 360};
  fixturespot back = filledrect("Back", Rect{10, 10, 110, 190}, 35);
  back.fillback = 3;
  fixturespot over = styled(204, 1, "Over", Rect{30, 20, 50, 150});
  over.flags |= spotflagautobackground;
  fixturespot box = styled(220, 1, "Box", Rect{120, 10, 190, 190});
  fixturespot grouped = styled(204, 1, "Grouped", Rect{140, 20, 160, 150});
  grouped.flags |= spotflagautobackground;
  addcard(w, addbackground(w, "Plain"), "One", {back, over, box, grouped});
  return p;
}

// One 300 by 200 window: card "One" with the filled rectangle "Red" (10,10,50,50, index 35 of
// the default table) and button "B", card "Two" on the same background; colour tables "Warm"
// (300: white, red) and "Broken" (301: counts five entries, holds one).
fixtureproject colourtables() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 260, 360};
  const size_t plain = addbackground(w, "Plain");
  fixturespot b = button("B");
  b.rect = Rect{100, 100, 120, 160};
  addcard(w, plain, "One", {filledrect("Red", Rect{10, 10, 50, 50}, 35), b});
  addcard(w, plain, "Two");
  addresource(p, fourcc("clut"), 300, "Warm", fixtureclutbytes({{0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0, 0}}, 2));
  addresource(p, fourcc("clut"), 301, "Broken", fixtureclutbytes({{0, 0, 0}}, 5));
  return p;
}

// Sampled sounds: "Low", "Mid" and "High" (half a second each at 330, 440 and 660 Hz), one
// with a 40-character name, "Old" (format 1) and "Short" (its header claims more samples than it
// holds), and the sound file "tone.wav" beside the project (half a second at 440 Hz). The card puts
// each phrase it hears, and keeps the last in the global `heard` for a script to wait on.
fixtureproject sounds() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  addcard(w, addbackground(w, "Plain"), "Listening").script =
      "on speechHeard phrase\r  global heard\r  put phrase into heard\r  put \"heard \" & phrase\rend speechHeard";
  addresource(p, fourcc("snd "), 8001, "Low", fixturesndbytes(2, 330, 0.5));
  addresource(p, fourcc("snd "), 8002, "Mid", fixturesndbytes(2, 440, 0.5));
  addresource(p, fourcc("snd "), 8003, "High", fixturesndbytes(2, 660, 0.5));
  addresource(p, fourcc("snd "), 8004, "A sound whose name is forty characters!!", fixturesndbytes(2, 440, 0.1));
  addresource(p, fourcc("snd "), 8005, "Old", fixturesndbytes(1, 440, 0.1));
  addresource(p, fourcc("snd "), 8006, "Short", fixturesndbytes(2, 440, 0.1, 5000));
  p.files.push_back({"tone.wav", fixturewavbytes(440, 0.5)});
  return p;
}

// 'snd ' "Hiss": a second of MACE 3:1 in two channels (3,675 packets of arbitrary bytes, each a
// valid packet) under a compressed header at 22,050 Hz.
fixtureproject macesound() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  addcard(w, addbackground(w, "Plain"), "One");
  constexpr UInt32 kPackets = 3675;
  std::mt19937 draw(3);
  std::string packets(kPackets * 2 * 2, '\0');
  for (char& c : packets) c = char(draw() & 0xFF);
  addresource(p, fourcc("snd "), 8001, "Hiss", fixturelongsndbytes(0xFE, 2, kPackets, 8, fourcc("MAC3"), 3, packets));
  return p;
}

// Window "Main" (200 by 300) over a 500 by 600 card: text field "Long" (style 301, 30 lines),
// list "Rows" (style 303, 40 rows), list "Five" (302, rows one to five), field "Plain" (300),
// line "Line" (103), polygon "Poly" (104) and text graphic "Words" (106; 12-point bold, then
// 9-point italic from its second word).
fixtureproject scrollables() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 260, 360};
  const size_t paper = addbackground(w, "Paper");
  w.backgrounds[paper].cardwidth = 600;
  w.backgrounds[paper].cardheight = 500;
  std::string lines, rows;
  for (int i = 1; i <= 40; ++i) {
    if (i <= 30) lines += "line " + std::to_string(i) + (i < 30 ? "\r" : "");
    rows += "row " + std::to_string(i) + (i < 40 ? "\r" : "");
  }
  fixturespot longfield = textfield("Long", lines);
  longfield.style = 301;
  longfield.rect = Rect{10, 10, 60, 110};
  fixturespot rowlist = textfield("Rows", rows);
  rowlist.style = 303;
  rowlist.rect = Rect{70, 10, 120, 110};
  fixturespot five = textfield("Five", "one\rtwo\rthree\rfour\rfive");
  five.style = 302;
  five.rect = Rect{10, 120, 110, 200};
  fixturespot plain = textfield("Plain", "plain");
  plain.rect = Rect{130, 10, 160, 110};
  fixturespot words = graphic(106, "Words");
  words.text = "some words";
  words.runs = {{0, 0, 1, 12, {0, 0, 0}}, {5, 0, 2, 9, {0, 0, 0}}};
  words.rect = Rect{130, 120, 160, 200};
  addcard(w, paper, "One", {longfield, rowlist, five, plain, graphic(103, "Line"), graphic(104, "Poly"), words});
  return p;
}

// A project without scripts, so that every message of its objects reaches the test script: one
// window, card "One" on background "Plain"; beside it a text file that is no project.
fixtureproject lifecycle() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 260, 360};
  addcard(w, addbackground(w, "Plain"), "One");
  p.files.push_back(fixturefile{"notes.txt", "not a project", fourcc("TEXT")});
  return p;
}

// For the edit commands: window "Main" holds the fields "From" ("one two", 10,10,40,200) and "To"
// ("xy", 50,10,80,200) and the button "Doomed" (130,10,150,80); window "Other" the button "Far".
// Both buttons put their "deleteButton". Menus "File" and "Edit" with an item each.
fixtureproject editing() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 260, 360};
  fixturespot from = textfield("From", "one two");
  from.rect = Rect{10, 10, 40, 200};
  fixturespot to = textfield("To", "xy");
  to.rect = Rect{50, 10, 80, 200};
  fixturespot doomed = button("Doomed", putting({"deleteButton"}, "doomed"));
  doomed.rect = Rect{130, 10, 150, 80};
  addcard(w, addbackground(w, "Plain"), "One", {from, to, doomed});
  fixturewindow& other = addwindow(p, "Other");
  addcard(other, addbackground(other, "Alone"), "Alone", {button("Far", putting({"deleteButton"}, "far"))});
  addmenu(p, "File", {"Open"});
  addmenu(p, "Edit", {"Cut"});
  return p;
}

// The bytes of a built example external's library.
std::string examplelibrary(const std::string& name) {
  const char* folder = std::getenv("KV_EXTERNALS_DIR");
  return fixturefilebytes(std::string(folder != nullptr ? folder : "") + "/" + name + ".kvx/" + name + ".so");
}

// The example XRTN "watch" kept in a project of one window: card fields "Words" ("one two") and
// "Log" (empty), and button "Go", whose "mouseUp" is put.
fixtureproject watching() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 260, 360};
  fixturespot words = textfield("Words", "one two");
  words.rect = Rect{10, 10, 40, 200};
  fixturespot log = textfield("Log", "");
  log.rect = Rect{50, 10, 110, 200};
  fixturespot go = button("Go", putting({"mouseUp"}));
  go.rect = Rect{130, 10, 150, 80};
  addcard(w, addbackground(w, "Plain"), "One", {words, log, go});
  addresource(p, fourcc("XRtn"), 128, "watch", examplelibrary("watch"));
  return p;
}

// Cards "A" to "E" on one background in one window, without scripts.
fixtureproject fivecards() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 260, 360};
  const size_t plain = addbackground(w, "Plain");
  for (const char* name : {"A", "B", "C", "D", "E"}) addcard(w, plain, name);
  return p;
}

// Searching: window "Main" with cards "A" to "D" on background "Paper", whose field "Name"
// (120,10,150,200) holds "two cats", "bobcat", "Cat food" and "dog"; card "D" also holds the
// scrolling field "Long" (10,10,60,110) of the lines "line 1" to "line 30".
fixtureproject findcards() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 260, 360};
  fixturespot name = textfield("Name", "");
  name.rect = Rect{120, 10, 150, 200};
  const size_t paper = addbackground(w, "Paper", {name});
  std::string lines;
  for (int i = 1; i <= 30; ++i) lines += (i > 1 ? "\r" : "") + std::string("line ") + std::to_string(i);
  fixturespot longfield = textfield("Long", lines);
  longfield.style = 301;
  longfield.rect = Rect{10, 10, 60, 110};
  const std::pair<const char*, const char*> cards[] = {{"A", "two cats"}, {"B", "bobcat"}, {"C", "Cat food"}, {"D", "dog"}};
  for (const auto& [card, text] : cards)
    addcard(w, paper, card, std::string(card) == "D" ? std::vector<fixturespot>{longfield} : std::vector<fixturespot>{})
        .backtexts = {text};
  return p;
}

// Hide and show: window "Main" (300 by 200) with cards A to E on background "Plain", each putting
// its card messages; card A holds the button "Hello" (10,10,40,110) and the field "Notes"
// (50,10,80,110); window "Spare" has one card.
fixtureproject hideshow() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 260, 360};
  const size_t plain = addbackground(w, "Plain");
  fixturespot notes = textfield("Notes", "hello");
  notes.rect = Rect{50, 10, 80, 110};
  addcard(w, plain, "A", {button("Hello"), notes}).script = putting(kCardMessages, "A");
  for (const char* name : {"B", "C", "D", "E"}) addcard(w, plain, name).script = putting(kCardMessages, name);
  fixturewindow& spare = addwindow(p, "Spare");
  spare.rect = Rect{300, 400, 400, 600};
  addcard(spare, addbackground(spare, "Alone"), "Alone");
  return p;
}

// Picture filters: window "Main" with the picture graphic "Filtered" (filters "Blur", "Edge" and
// "Glow"), the plain rectangle "Bare" and the line "Stroke".
fixtureproject filtered() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 260, 360};
  fixturepicture picture = embeddedpicture(fixturepicturebytes(20, 20, 0x0000FF));
  for (const char* name : {"Blur", "Edge", "Glow"}) picture.filters.push_back({name, fourcc("blur"), true, FlattenAtomContainer({})});
  fixturespot stroke = graphic(103, "Stroke");
  addcard(w, addbackground(w, "Plain"), "One", {picturegraphic(100, "Filtered", picture), graphic(100, "Bare"), stroke});
  return p;
}

// Anchored objects: window "Main" (300 by 200) whose background lays out anchored objects; its
// card, laid out last for 300 by 200, holds the button "Right" (10,10,40,110) that keeps its
// distance to the right edge.
fixtureproject anchored() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 260, 360};
  const size_t plain = addbackground(w, "Plain");
  w.backgrounds[plain].flags = 0x2;
  fixturespot right = button("Right");
  right.userprops = {{"anchorData", "R,T,R,T"}};
  addcard(w, plain, "A", {right}).userprops = {{"referenceSize", "300,200"}};
  return p;
}

// Fields for puts: card 1 holds "Plain" (plain text, logging its opening and closing), "Styled"
// (two style elements: "bold" in bold, " and plain" plain) and "Rows", a list field; background
// "Paper" has field "Notes", "one" on card 1 and "two" on card 2.
fixtureproject putfields() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  fixturespot plain = textfield("Plain", "plain text");
  plain.rect = Rect{10, 10, 40, 200};
  plain.script = putting({"openField", "closeField", "leaveField"});
  const RGBColor black{0, 0, 0};
  fixturespot styled = textfield("Styled", "bold and plain", {{0, 0, 1, 12, black}, {4, 0, 0, 12, black}});
  styled.rect = Rect{50, 10, 80, 200};
  fixturespot rows = textfield("Rows", "a\rb");
  rows.style = 302;
  rows.rect = Rect{90, 10, 150, 200};
  fixturespot notes = textfield("Notes", "");
  notes.rect = Rect{160, 10, 190, 200};
  const size_t paper = addbackground(w, "Paper", {notes});
  addcard(w, paper, "One", {plain, styled, rows}).backtexts = {"one"};
  addcard(w, paper, "Two").backtexts = {"two"};
  return p;
}

// What externals' requests reach: card fields "Plain" (putting its field messages) and "Rows" (a
// list), background field "Notes", a 20 by 10 one-bit bitmap graphic "Bits", button "Go" (user
// properties flavour and weight) and picture graphic "Pic"; the card puts "mouseUp" and
// "hello <param>".
fixtureproject requestobjects() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  fixturespot plain = textfield("Plain", "plain text");
  plain.rect = Rect{10, 10, 40, 200};
  plain.script = putting({"openField", "closeField"});
  fixturespot rows = textfield("Rows", "a\rb");
  rows.style = 302;
  rows.rect = Rect{90, 10, 150, 200};
  fixturespot bits = graphic(105, "Bits");
  bits.rect = Rect{200, 10, 210, 30};
  fixturespot go = button("Go");
  go.rect = Rect{200, 50, 220, 100};
  go.userprops = {{"flavour", "red"}, {"weight", "9"}};
  fixturespot pic = graphic(100, "Pic");
  pic.rect = Rect{230, 10, 260, 60};
  fixturespot notes = textfield("Notes", "");
  notes.rect = Rect{160, 10, 190, 200};
  const size_t paper = addbackground(w, "Paper", {notes});
  fixturecard& one = addcard(w, paper, "One", {plain, rows, bits, go, pic});
  one.backtexts = {"noted"};
  one.script = putting({"mouseUp"}) + "on hello x\r  put \"hello \" & x\rend hello\r";
  return p;
}

// Window "Main", 512 by 342, whose levels put their opening and closing messages and whose card
// puts the tool changes it hears (vetoing them while the global vetotool is true), over cards
// "One" and "Two"; window "Spare", never opened; menus "File" (Open, Close) and "Edit" (Cut).
fixtureproject windowflags() {
  fixtureproject p;
  p.script = putting({"openProject", "closeProject"});
  fixturewindow& w = addwindow(p, "Main", putting({"openWindow", "closeWindow"}));
  w.rect = Rect{60, 60, 402, 572};
  const size_t plain = addbackground(w, "Plain");
  w.backgrounds[plain].script = putting(kBackgroundMessages);
  addcard(w, plain, "One").script =
      putting(kCardMessages) +
      "on toolChange oldtool, newtool\r  put \"toolChange\" && oldtool && \"to\" && newtool\r  global vetotool\r"
      "  if vetotool is true then exit to kestravox\rend toolChange\r";
  addcard(w, plain, "Two");
  fixturewindow& spare = addwindow(p, "Spare");
  addcard(spare, addbackground(spare, "Alone"), "Alone");
  addmenu(p, "File", {"Open", "Close"});
  addmenu(p, "Edit", {"Cut"});
  return p;
}

// A project with its own code: a PowerPC "echo" shadowed by the echo library, and "twice" held
// by the echo and the upper library in that order.
fixtureproject codedirectory() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  addcard(w, addbackground(w, "Plain"), "One");
  addresource(p, fourcc("Xcmd"), 128, "echo", "a PowerPC fragment");
  addresource(p, fourcc("XCmd"), 129, "echo", examplelibrary("echo"));
  addresource(p, fourcc("XCmd"), 130, "twice", examplelibrary("echo"));
  addresource(p, fourcc("XCmd"), 131, "twice", examplelibrary("upper"));
  return p;
}

// A project whose code runs only once it is shown: "libcmd" in its store, "imported" named by
// the import list of its fork.
fixtureproject codelibrary() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Lib");
  addcard(w, addbackground(w, "Plain"), "One", {textfield("Notes", "lib notes")});
  addresource(p, fourcc("XCmd"), 128, "libcmd", examplelibrary("echo"));
  p.flags = 1;
  p.forkresources = {{fourcc("STR#"), 998, "", fixturestringlist({"XCmdimported"})},
                     {fourcc("XCmd"), 128, "imported", examplelibrary("echo")}};
  return p;
}

// Resource dialogs in the project's fork, and a button that shows one: 128 "Prefs" (OK, Cancel, a
// check box, a static and an edit text, a user item, four radio buttons, a scroll bar from 'CNTL'
// 128, a list box of five lines from 'CNTL' 129, a pop-up of menu 300 from 'CNTL' 130 and one
// from 'CNTL' 131 whose menu is missing), 129 whose item list is missing, 130 with a damaged item
// list; menu 300 for pop-ups.
fixtureproject resourcedialogs() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  fixturespot log = textfield("Log", "");
  log.rect = Rect{50, 10, 150, 300};
  // Shows dialog 128 until OK or Cancel, logging each item hit and then the check box's string.
  addcard(w, addbackground(w, "Plain"), "One",
          {button("Show", "on mouseUp\r  open resources\r  put dialog(preload, 128) into d\r"
                          "  put empty into card field \"Log\"\r  repeat\r    put dialog(display, d) into hit\r"
                          "    put hit & comma after card field \"Log\"\r    if hit is 1 or hit is 2 then exit repeat\r"
                          "  end repeat\r  put item3 & comma & item11 & comma & item13 & comma & dialog(hilitedLines, d, 12) after card field \"Log\"\r  get dialog(dispose, d)\rend mouseUp"),
           log});
  const auto item = [](UInt8 type, SInt16 top, std::string text) {
    return DialogItemTemplate{type, Rect{top, 20, SInt16(top + 20), 180}, std::move(text), 0};
  };
  const std::vector<DialogItemTemplate> items{
      item(kButtonDialogItem, 160, "OK"),          item(kButtonDialogItem, 130, "Cancel"),
      item(kCheckBoxDialogItem, 10, "Sound"),      item(kStaticTextDialogItem, 40, "Hi"),
      item(kEditTextDialogItem, 70, "Bob"),        item(kUserDialogItem, 100, ""),
      item(kRadioButtonDialogItem, 190, "Red"),    item(kRadioButtonDialogItem, 210, "Green"),
      item(kRadioButtonDialogItem, 230, "Blue"),   item(kRadioButtonDialogItem, 250, "Grey"),
      DialogItemTemplate{kResourceControlDialogItem, Rect{10, 185, 250, 200}, "", 128},
      DialogItemTemplate{kResourceControlDialogItem, Rect{280, 20, 360, 180}, "", 129},
      DialogItemTemplate{kResourceControlDialogItem, Rect{362, 20, 382, 180}, "", 130},
      DialogItemTemplate{kResourceControlDialogItem, Rect{362, 185, 382, 195}, "", 131}};
  const auto dialog = [](SInt16 itemsid, std::string title) {
    DialogTemplate d;
    d.bounds = Rect{60, 60, 450, 260};
    d.procid = 5;
    d.itemsid = itemsid;
    d.title = std::move(title);
    return PackDialogTemplate(d);
  };
  p.forkresources = {{fourcc("DLOG"), 128, "Prefs", dialog(128, "Prefs")},
                     {fourcc("DITL"), 128, "", PackItemList(items)},
                     {fourcc("DLOG"), 129, "Lost", dialog(999, "Lost")},
                     {fourcc("DLOG"), 130, "Torn", dialog(130, "Torn")},
                     {fourcc("DITL"), 130, "", std::string("\x00\x05\x00\x00", 4)},
                     {fourcc("CNTL"), 128, "", PackControlTemplate({Rect{0, 0, 100, 16}, 3, true, 10, 0, 16, 0, ""})},
                     {fourcc("CNTL"), 129, "", PackControlTemplate({Rect{0, 0, 80, 160}, 128, true, 0, 0, 352, 0, ""})},
                     {fourcc("CNTL"), 130, "", PackControlTemplate({Rect{0, 0, 20, 160}, 0, true, 0, 300, 1008, 0, ""})},
                     {fourcc("CNTL"), 131, "", PackControlTemplate({Rect{0, 0, 20, 10}, 0, true, 0, 301, 400, 0, ""})},
                     {fourcc("ldes"), 128, "", PackListDescription({5, 1, 16, 0, false, false, false, 0})},
                     {fourcc("MENU"), 300, "", PackMenuTemplate({300, 0, ~0u, "Colours", {{"Red"}, {"Blue"}}})}};
  return p;
}

// Icons among the project's resources for the icon chooser: 'ICON' 128 before 'cicn' 128,
// 'icns' 200 before 'cicn' 200, 'ICON' 129 alone, and a picture that is no icon; a button that
// asks for an icon and puts the answer into field "Log".
fixtureproject icons() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  fixturespot log = textfield("Log", "");
  log.rect = Rect{50, 10, 150, 300};
  addcard(w, addbackground(w, "Plain"), "One",
          {button("Pick", "on mouseUp\r  ask icon \"Pick\"\r  put it into card field \"Log\"\rend mouseUp"), log});
  addresource(p, fourcc("ICON"), 128, "Black", fixtureblackiconbytes());
  addresource(p, fourcc("cicn"), 128, "Red", fixturecolouriconbytes(0xFFFF, 0, 0));
  addresource(p, fourcc("icns"), 200, "Family", fixtureiconfamilybytes());
  addresource(p, fourcc("cicn"), 200, "Green", fixturecolouriconbytes(0, 0xFFFF, 0));
  addresource(p, fourcc("ICON"), 129, "Plain", fixtureblackiconbytes());
  addresource(p, fourcc("PICT"), 128, "Picture", "picture");
  return p;
}

// Cards for printing in an unnamed window, sized to US Letter's page area inside its 10 mm
// margins (555 by 735): three unnamed cards of 555 by 400 (the first holding field "Notes" of
// eighty lines and button "Go"), a card of 555 by 735 and one of 1110 by 1470.
fixtureproject printcards() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "");
  w.rect = Rect{40, 40, 440, 595};
  const size_t wide = addbackground(w, "Wide");
  w.backgrounds[wide].cardwidth = 555;
  w.backgrounds[wide].cardheight = 400;
  std::string lines = "1";
  for (int line = 2; line <= 80; ++line) lines += "\r" + std::to_string(line);
  fixturespot notes = textfield("Notes", lines);
  notes.rect = Rect{10, 10, 300, 300};
  addcard(w, wide, "", {notes, button("Go")});
  addcard(w, wide, "");
  addcard(w, wide, "");
  const size_t page = addbackground(w, "Page");
  w.backgrounds[page].cardwidth = 555;
  w.backgrounds[page].cardheight = 735;
  addcard(w, page, "Page");
  const size_t four = addbackground(w, "Four");
  w.backgrounds[four].cardwidth = 1110;
  w.backgrounds[four].cardheight = 1470;
  addcard(w, four, "Four");
  return p;
}

// Cards printed as vectors in a 300 by 200 window. "Shapes": field "Label" holding "Zebra
// kestrel" (20,20 to 50,200), the filled rectangle "Block" (index 35, 70,20 to 150,120) and
// the native push button "Perch" (155,160 to 180,260).
// "Covered": field "Long" of forty lines (20,20 to 80,200), its text running past its bottom,
// partly covered by the later filled rectangle "Lid" (index 210, 30,100 to 70,180).
fixtureproject vectorcards() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Vectors");
  w.rect = Rect{60, 60, 260, 360};
  const size_t back = addbackground(w, "Plain");
  fixturespot label = textfield("Label", "Zebra kestrel");
  label.rect = Rect{20, 20, 50, 200};
  fixturespot perch = button("Perch");
  perch.style = 201;  // a native push button
  perch.rect = Rect{155, 160, 180, 260};
  addcard(w, back, "Shapes", {label, filledrect("Block", Rect{70, 20, 150, 120}, 35), perch});
  std::string lines = "Line 1";
  for (int line = 2; line <= 40; ++line) lines += "\rLine " + std::to_string(line);
  fixturespot text = textfield("Long", lines);
  text.rect = Rect{20, 20, 80, 200};
  addcard(w, back, "Covered", {text, filledrect("Lid", Rect{30, 100, 70, 180}, 210)});
  return p;
}

// Films: one 300 by 200 window whose card holds the filled rectangle "Pane" (100,200,140,240)
// and the button "Press" (150,20,180,120). The store's 'PICT' "strip" (128) is 100 by 50, cut
// into 10 by 10 frames: the left half of frame i (from 0) is red 5 × i, green 0x80 and blue 0,
// its right half white. 'PICT' "ring" (129), 20 by 20, is a black square outline (2..17) on
// white. The project's own fork holds 'PICT' "fork strip" (128), the strip; "strip.pict" beside
// the project is the strip as a picture file; "broken.pict" is a picture file of nothing;
// "half.png" is 64 by 32, blue on its left half and transparent on its right.
fixtureproject films() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 260, 360};
  fixturespot press = button("Press", "");
  press.rect = Rect{150, 20, 180, 120};
  addcard(w, addbackground(w, "Plain"), "One", {filledrect("Pane", Rect{100, 200, 140, 240}, 35), press});
  const std::string strip = fixturepicturebytes(100, 50, [](int h, int v) {
    const UInt32 frame = UInt32(v / 10 * 10 + h / 10);
    return h % 10 < 5 ? (frame * 5) << 16 | 0x8000u : 0xFFFFFFu;
  });
  const std::string ring = fixturepicturebytes(20, 20, [](int h, int v) {
    const bool edge = (h == 2 || h == 17) && v >= 2 && v <= 17;
    const bool side = (v == 2 || v == 17) && h >= 2 && h <= 17;
    return edge || side ? 0x000000u : 0xFFFFFFu;
  });
  addresource(p, fourcc("PICT"), 128, "strip", strip);
  addresource(p, fourcc("PICT"), 129, "ring", ring);
  addresource(p, fourcc("snd "), 8001, "Low", fixturesndbytes(2, 330, 0.1));
  addresource(p, fourcc("snd "), 8002, "High", fixturesndbytes(2, 660, 0.1));
  addresource(p, fourcc("snd "), 8003, "Old", fixturesndbytes(1, 440, 0.1));
  p.forkresources.push_back({fourcc("PICT"), 128, "fork strip", strip});
  p.files.push_back({"strip.pict", std::string(512, '\0') + strip});
  p.files.push_back({"broken.pict", std::string(600, '\0')});
  p.files.push_back({"half.png", fixturepngbytes(64, 32, [](int h, int) { return h < 32 ? 0xFF0000FFu : 0u; })});
  return p;
}

const std::map<std::string, std::function<fixtureproject()>>& table() {
  static const std::map<std::string, std::function<fixtureproject()>> fixtures{
      {"reference", referencefixture},
      {"resourcedialogs", resourcedialogs},
      {"icons", icons},
      {"anchored", anchored},
      {"filtered", filtered},
      {"films", films},
      {"cardchanges", cardchanges},
      {"codedirectory", codedirectory},
      {"codelibrary", codelibrary},
      {"editing", editing},
      {"watching", watching},
      {"colourtables", colourtables},
      {"findcards", findcards},
      {"dropfield", dropfield},
      {"dropobjects", dropobjects},
      {"fivecards", fivecards},
      {"hideshow", hideshow},
      {"lifecycle", lifecycle},
      {"macesound", macesound},
      {"namedobjects", namedobjects},
      {"objectstyles", objectstyles},
      {"oddalignments", oddalignments},
      {"onebutton", onebutton},
      {"onefield", onefield},
      {"lockedfield", lockedfield},
      {"lockedobjects", lockedobjects},
      {"onelist", onelist},
      {"otherproject", otherproject},
      {"overlaps", overlaps},
      {"pictures", pictures},
      {"printcards", printcards},
      {"putfields", putfields},
      {"requestobjects", requestobjects},
      {"scrollables", scrollables},
      {"smallcard", smallcard},
      {"sounds", sounds},
      {"themebuttons", themebuttons},
      {"vectorcards", vectorcards},
      {"windowflags", windowflags},
      {"wordfield", wordfield},
  };
  return fixtures;
}

}  // namespace

bool goldenfixture(const std::string& name, fixtureproject* project) {
  const auto found = table().find(name);
  if (found == table().end()) return false;
  *project = found->second();
  return true;
}
