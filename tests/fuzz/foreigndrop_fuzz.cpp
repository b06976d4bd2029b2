// Fuzz entry of other programs' drops received by the engine: any MIME types and bytes (a
// text/uri-list among them names files) dropped at any point of the fixture's card window, in
// the browse tool or the pointer tool, through the engine's own tracking and receive handlers
// (fields take text, new fields are made; every field of the fixture takes drops). Checks that
// every drop leaves no drag state behind (no drop running, no verdict, no target, no current
// drag, the window still open), and what reaches the fields: no line feed, a field's text changed
// only by one insertion (the text around it kept), and one undo gives every text back exactly.
//
// Input: a tool byte (odd: the pointer tool), the drop point's horizontal and vertical bytes
// (card coordinates), then up to three pieces, each a u8 MIME type length, the type, then a u16
// length and the data (pieces cut short by the end of the input are taken as they are).
#include <algorithm>
#include <string>
#include <vector>

#include "exchange/drag/dragstate.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/fuzz/fuzztoolkit.h"
#include "tests/scripts/goldenfixtures.h"
#include "tests/scripts/scriptsession.h"
#include "tests/support/dragdriver.h"

namespace {

constexpr int kPieces = 3;
constexpr SInt16 kPointerTool = 601;
constexpr UInt32 kAllowDrop = 0x20000;

// The shared script: "texts" answers the card fields' texts, each after its length and a colon
// (a dropped text may hold any byte).
constexpr const char* kScript =
    "on texts\r  repeat with i = 1 to the number of card fields\r"
    "    put the length of card field i & \":\" & card field i after t\r  end repeat\r  return t\rend texts\r";

std::vector<std::string> fieldtexts(scriptsession& s) {
  fuzzcheck(s.send("texts") == 0);
  std::vector<std::string> texts;
  const std::string all = s.result();
  for (std::size_t at = 0; at < all.size();) {
    const std::size_t colon = all.find(':', at);
    fuzzcheck(colon != std::string::npos);
    const std::size_t length = std::stoul(all.substr(at, colon - at));
    texts.push_back(all.substr(colon + 1, length));
    at = colon + 1 + length;
  }
  return texts;
}

// The text after is the text before with something put in at one place.
bool oneinsertion(const std::string& before, const std::string& after) {
  if (after.size() < before.size()) return false;
  const std::size_t prefix = std::size_t(std::mismatch(before.begin(), before.end(), after.begin()).first - before.begin());
  const std::size_t suffix =
      std::size_t(std::mismatch(before.rbegin(), before.rend(), after.rbegin()).first - before.rbegin());
  return prefix + suffix >= before.size();
}

Point globalof(WindowRef window, Point local) {
  const GrafPtr saved = CurrentPort();
  SetPort(reinterpret_cast<GrafPtr>(GetWindowPort(window)));
  LocalToGlobal(&local);
  SetPort(saved);
  return local;
}

}  // namespace

int fuzzforeigndrop(const std::uint8_t* data, std::size_t size) {
  scriptsession& s = fuzzsession();
  fuzzinput input(data, size);
  const bool pointer = (input.byte() & 1) != 0;
  const SInt16 h = SInt16(input.byte()), v = SInt16(input.byte());
  const foreigndrag drag = fuzzdragformats(input, kPieces);
  fuzzcheck(s.setscript(kScript));
  fixtureproject project;
  fuzzcheck(goldenfixture("putfields", &project));
  for (fixturespot& field : project.windows[0].cards[0].spots) field.flags |= kAllowDrop;
  fuzzcheck(s.openproject(project, "foreigndrop.kv45") == 0);
  const std::vector<std::string> before = fieldtexts(s);
  WindowRef window = mainglobals.current.window;
  fuzzcheck(window != nullptr);
  mainglobals.current.tool = pointer ? kPointerTool : SInt16(toolbrowse);
  putwind(window, &mainglobals.current);
  mainglobals.hasdragmgr = 1;
  mainglobals.allowdnd = 1;
  fuzzcheck(MyInitDragManager() == noErr);
  sendforeigndrag(drag, {{globalof(window, Point{SInt16(v + 1), SInt16(h + 1)}), 0}, {globalof(window, Point{v, h}), 0}},
                  true);
  mainglobals.allowdnd = 0;
  MyKillDragManager();
  mainglobals.hasdragmgr = 0;
  fuzzcheck(mainglobals.dropreceiving == 0 && mainglobals.dropverdict == 0);
  fuzzcheck(gTargetQ == nullptr && gTargetIdx == -1 && dragg.currentdrag == nullptr);
  wind entry{};
  fuzzcheck(getwind(window, &entry) != 0);
  const std::vector<std::string> after = fieldtexts(s);
  fuzzcheck(after.size() >= before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    fuzzcheck(after[i].find('\n') == std::string::npos);
    if (i < before.size()) fuzzcheck(oneinsertion(before[i], after[i]));
  }
  if (after.size() == before.size() && after != before) {
    fuzzcheck(s.send("undo") == 0);
    fuzzcheck(fieldtexts(s) == before);
  }
  s.closewindows();
  deletedeferred();
  s.closescript();
  return 0;
}
