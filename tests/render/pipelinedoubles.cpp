// The doubles of tests/render/pipelinedoubles.h.
#include "pipelinedoubles.h"

#include <string>

#include "fields/fieldroutes.h"
#include "media/movieroutes.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windows.h"
#include "render/controlroutes.h"
#include "render/mapspot.h"
#include "render/pictures/picturedraw.h"
#include "render/renderers/classicbuttons.h"
#include "render/renderers/drawspot.h"
#include "render/renderers/fieldframe.h"
#include "render/renderers/graphicshapes.h"
#include "render/renderers/paintgraphic.h"
#include "render/renderers/pens.h"
#include "render/screenlock.h"
#include "render/themebuttonroutes.h"
#include "shell/messagebox.h"
#include "shell/windowframeroutes.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"

// Records what the redraw pipeline asks of its renderers, controls and movies as text lines in one
// shared list, so that tests can compare both the calls and their order. Calls arrive by two
// paths: free functions that the linker binds directly, and hook tables filled with lambdas during
// static initialization. Both end in note, mostly by way of shape or theme, which build the line.
// The list keeps growing until resetpipelinedoubles is called, so each test has to start with a
// reset.
pipelinecalls pipeline;

// Also drops onshape and the idle records, since the whole struct is replaced. The installed hooks
// are not part of it and stay in place.
void resetpipelinedoubles() { pipeline = pipelinecalls{}; }

// The matches keep their recorded order. The prefix may cover several names: "LowDrawPolygon"
// selects the lines of both LowDrawPolygonGrc and LowDrawPolygonBtn, and an empty prefix selects
// every line.
std::vector<std::string> callsnamed(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& c : pipeline.calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

namespace {

// All recorded lines pass through here, so the order of the list is the order of the calls across
// renderers, hooks and plain functions.
void note(const std::string& text) { pipeline.calls.push_back(text); }
// A spot of type 100 drawn by LowDrawOvalGrc with mode 0 and depth 32 gives "LowDrawOvalGrc 100 0
// 32".
void shape(const char* name, spot* s, SInt16 mode, SInt16 depth) {
  note(std::string(name) + " " + std::to_string(s->type) + " " + std::to_string(mode) + " " + std::to_string(depth));
  // The line is already stored when the callback runs, so the call shows in the list even if the
  // callback changes the spot or throws. An empty std::function must not be called, hence the
  // test.
  if (pipeline.onshape) pipeline.onshape(s);
}
// Unlike shape, this ends with the list index rather than a depth, and it never runs onshape.
void theme(const char* name, spot* s, SInt16 index) {
  note(std::string(name) + " " + std::to_string(s->type) + " " + std::to_string(index));
}


// The theme buttons, native controls and field controls record their calls.
const bool hooksrecorded = [] {
  // These assignments run once, before main, as the initializer of a constant whose value has no
  // other use. The hook tables must already hold their initial values by then, or their own
  // initialization would overwrite the recorders. The lambdas capture nothing and reach the shared
  // list through note.
  themebuttonhooks.DrawNewPushBtn = [](spot* s, Handle, SInt16 i) { theme("DrawNewPushBtn", s, i); };
  themebuttonhooks.DrawNewCheckboxOrRadioBtn = [](spot* s, Handle, SInt16 i) { theme("DrawNewCheckboxOrRadioBtn", s, i); };
  themebuttonhooks.DrawNewBevelBtn = [](spot* s, Handle, SInt16 i) { theme("DrawNewBevelBtn", s, i); };
  themebuttonhooks.DrawPopupBtn = [](spot* s, Handle, SInt16 i) { theme("DrawPopupBtn", s, i); };
  themebuttonhooks.DrawRoundBtn = [](spot* s, Handle, SInt16 i) { theme("DrawRoundBtn", s, i); };
  themebuttonhooks.DrawNewSliderBtn = [](spot* s, Handle, SInt16 i) { theme("DrawNewSliderBtn", s, i); };
  themebuttonhooks.DrawTabsBtn = [](spot* s, Handle, SInt16 i) { theme("DrawTabsBtn", s, i); };
  themebuttonhooks.DrawImageWellBtn = [](spot* s, Handle, SInt16 i) { theme("DrawImageWellBtn", s, i); };
  themebuttonhooks.DrawDisclosureArrowBtn = [](spot* s, Handle, SInt16 i) { theme("DrawDisclosureArrowBtn", s, i); };
  themebuttonhooks.DrawNewScrollBarBtn = [](spot* s, Handle, SInt16 i) { theme("DrawNewScrollBarBtn", s, i); };
  themebuttonhooks.DrawNewProgressBarBtn = [](spot* s, Handle, SInt16 i) { theme("DrawNewProgressBarBtn", s, i); };
  themebuttonhooks.DrawNewIndeterminateBarBtn = [](spot* s, Handle, SInt16 i) { theme("DrawNewIndeterminateBarBtn", s, i); };
  themebuttonhooks.DrawNewRelevanceBarBtn = [](spot* s, Handle, SInt16 i) { theme("DrawNewRelevanceBarBtn", s, i); };
  themebuttonhooks.DrawLittleArrowsBtn = [](spot* s, Handle, SInt16 i) { theme("DrawLittleArrowsBtn", s, i); };
  themebuttonhooks.DrawChasingArrowsBtn = [](spot* s, Handle, SInt16 i) { theme("DrawChasingArrowsBtn", s, i); };
  themebuttonhooks.DrawDisclosureTriangleBtn = [](spot* s, Handle, SInt16 i) { theme("DrawDisclosureTriangleBtn", s, i); };
  themebuttonhooks.DrawPrimaryGroupBtn = [](spot* s, Handle, SInt16 i) { theme("DrawPrimaryGroupBtn", s, i); };
  themebuttonhooks.DrawSecondaryGroupBtn = [](spot* s, Handle, SInt16 i) { theme("DrawSecondaryGroupBtn", s, i); };
  themebuttonhooks.DrawPopupArrowBtn = [](spot* s, Handle, SInt16 i) { theme("DrawPopupArrowBtn", s, i); };
  themebuttonhooks.DrawPlacardBtn = [](spot* s, Handle, SInt16 i) { theme("DrawPlacardBtn", s, i); };
  themebuttonhooks.DrawWindowHeaderBtn = [](spot* s, Handle, SInt16 i) { theme("DrawWindowHeaderBtn", s, i); };
  themebuttonhooks.DrawListHeaderBtn = [](spot* s, Handle, SInt16 i) { theme("DrawListHeaderBtn", s, i); };
  themebuttonhooks.DrawSeparatorBtn = [](spot* s, Handle, SInt16 i) { theme("DrawSeparatorBtn", s, i); };
  themebuttonhooks.DrawDataBrowserBtn = [](spot* s, Handle, SInt16 i) { theme("DrawDataBrowserBtn", s, i); };
  themebuttonhooks.DrawSegmentedBtn = [](spot* s, Handle, SInt16 i) { theme("DrawSegmentedBtn", s, i); };
  // The window argument is dropped, so a line tells that controls were hidden but not in which
  // window.
  controlhooks.SquashControls = [](wind*) { note("SquashControls"); };
  controlhooks.UnsquashDefaults = [](wind*, SInt16 flag) { note("UnsquashDefaults " + std::to_string(flag)); };
  // Goes to pipeline.idles instead of the text list, because a test needs the handle itself to
  // tell one spot list from another. callsnamed therefore never finds these calls.
  controlhooks.setcontrolidle = [](Handle spots, SInt16 on) { pipeline.idles.emplace_back(spots, on); };
  controlhooks.drawact = [](Handle) { note("drawact"); };
  moviehooks.updatemovies = [](wind*) { note("updatemovies"); };
  windowframehooks.myDrawMetalGrow = [](WindowRef) { note("myDrawMetalGrow"); };
  fieldhooks.wefakecontrol = [](spot*, TXHandle) { note("wefakecontrol"); };
  fieldhooks.wefakerulercontrol = [](spot*, TXHandle) { note("wefakerulercontrol"); };
  // The value only completes the initializer; the assignments above are the purpose of the lambda.
  return true;
}();
}  // namespace

// These definitions sit outside the unnamed namespace because they need external linkage to
// satisfy the pipeline's calls.
void LowDrawOvalGrc(spot* s, SInt16 mode, SInt16 depth) { shape("LowDrawOvalGrc", s, mode, depth); }
void LowDrawPolygonGrc(spot* s, SInt16 mode, SInt16 depth) { shape("LowDrawPolygonGrc", s, mode, depth); }
void LowDrawPaintGrc(spot* s, SInt16 mode, SInt16 depth) { shape("LowDrawPaintGrc", s, mode, depth); }
void LowDrawTextGrc(spot* s, SInt16 mode, SInt16 depth) { shape("LowDrawTextGrc", s, mode, depth); }
void LowDrawArcGrc(spot* s, SInt16 mode, SInt16 depth) { shape("LowDrawArcGrc", s, mode, depth); }
void LowDrawRectBtn(spot* s, SInt16 mode, SInt16 depth) { shape("LowDrawRectBtn", s, mode, depth); }
void LowDrawPolygonBtn(spot* s, SInt16 mode, SInt16 depth) { shape("LowDrawPolygonBtn", s, mode, depth); }
// Bypasses shape: the last number is the spot's index, not a depth, and onshape does not run for
// fields.
void LowDrawField(spot* s, SInt16 mode, Handle, SInt16 index) {
  note("LowDrawField " + std::to_string(s->type) + " " + std::to_string(mode) + " " + std::to_string(index));
}
void drawbmap() { note("drawbmap"); }
// Records how many spots the list holds rather than which one is drawn: a handle of three spot
// records gives "drawspot 3", an empty one "drawspot 0".
void drawspot(Handle list) { note("drawspot " + std::to_string(GetHandleSize(list) / Size(sizeof(spot)))); }

// The pen modes of the ink codes below 8, which is all these tests use.
void penmode(SInt16 ink) { PenMode(SInt16(ink < 8 ? ink + 8 : patCopy)); }
void shadowpat(SInt16) {}
// std::to_string promotes the UInt8 codes to int, so colour 1 is written as "1" and not as a
// character.
void setpenforeback(UInt8 fore, UInt8 back) { note("setpenforeback " + std::to_string(fore) + " " + std::to_string(back)); }
void setfillforeback(UInt8 fore, UInt8 back) { note("setfillforeback " + std::to_string(fore) + " " + std::to_string(back)); }
void setextforeback(UInt8 fore, UInt8 back) { note("setextforeback " + std::to_string(fore) + " " + std::to_string(back)); }
// Field text is never shown grayed in these passes.
Boolean textShouldBeGrayed() { return false; }
// Leaves the colour as passed in.
void grayTextRGB(RGBColor*) {}


void DrawPictureInfo(spot* s) { note("DrawPictureInfo " + std::to_string(s->type)); }
// Records the index only. The spot's rectangle stays as it was, so a test cannot expect the new
// position to show in the list.
void mapspot(Handle, SInt16 index, const Rect*, SInt16) { note("mapspot " + std::to_string(index)); }
// The pointer argument is left out of the line; action 2 with parameter 1 reads "runmain 2 1".
void runmain(SInt16 action, long parameter, void*) {
  note("runmain " + std::to_string(action) + " " + std::to_string(parameter));
}
