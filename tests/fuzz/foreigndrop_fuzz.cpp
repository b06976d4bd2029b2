// Fuzz entry of other programs' drops received by the engine: any MIME types and bytes (a
// text/uri-list among them names files) dropped at any point of the fixture's card window, in
// the browse tool or the pointer tool, through the engine's own tracking and receive handlers
// (fields take text, new fields are made). Checks that every drop leaves no drag state behind:
// no drop running, no verdict, no target, no current drag, the window still open.
//
// Input: a tool byte (odd: the pointer tool), the drop point's horizontal and vertical bytes
// (card coordinates), then up to three pieces, each a u8 MIME type length, the type, then a u16
// length and the data (pieces cut short by the end of the input are taken as they are).
#include <string>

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
  fuzzcheck(s.setscript(""));
  fixtureproject project;
  fuzzcheck(goldenfixture("putfields", &project));
  fuzzcheck(s.openproject(project, "foreigndrop.kv45") == 0);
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
  s.closewindows();
  deletedeferred();
  s.closescript();
  return 0;
}
