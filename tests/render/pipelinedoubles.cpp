// The doubles of tests/render/pipelinedoubles.h.
#include "pipelinedoubles.h"

#include <string>

#include "fields/fielddrawseams.h"
#include "media/movieseams.h"
#include "platform/gui/draw/drawprocs.h"
#include "render/pictures/picturedraw.h"
#include "render/pictures/pictureseams.h"
#include "render/redrawseams.h"
#include "render/rendererseams.h"
#include "render/screenlock.h"
#include "render/themebuttonseams.h"
#include "shell/metalgrowseams.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "shell/windowseams.h"
#include "store/objectrecords.h"

pipelinecalls pipeline;

void resetpipelinedoubles() { pipeline = pipelinecalls{}; }

std::vector<std::string> callsnamed(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& c : pipeline.calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

namespace {

void note(const std::string& text) { pipeline.calls.push_back(text); }
void shape(const char* name, spot* s, SInt16 mode, SInt16 depth) {
  note(std::string(name) + " " + std::to_string(s->type) + " " + std::to_string(mode) + " " + std::to_string(depth));
  if (pipeline.onshape) pipeline.onshape(s);
}
void theme(const char* name, spot* s, SInt16 index) {
  note(std::string(name) + " " + std::to_string(s->type) + " " + std::to_string(index));
}

}  // namespace

void LowDrawOvalGrc(spot* s, SInt16 mode, SInt16 depth) { shape("LowDrawOvalGrc", s, mode, depth); }
void LowDrawPolygonGrc(spot* s, SInt16 mode, SInt16 depth) { shape("LowDrawPolygonGrc", s, mode, depth); }
void LowDrawPaintGrc(spot* s, SInt16 mode, SInt16 depth) { shape("LowDrawPaintGrc", s, mode, depth); }
void LowDrawTextGrc(spot* s, SInt16 mode, SInt16 depth) { shape("LowDrawTextGrc", s, mode, depth); }
void LowDrawArcGrc(spot* s, SInt16 mode, SInt16 depth) { shape("LowDrawArcGrc", s, mode, depth); }
void LowDrawRectBtn(spot* s, SInt16 mode, SInt16 depth) { shape("LowDrawRectBtn", s, mode, depth); }
void LowDrawPolygonBtn(spot* s, SInt16 mode, SInt16 depth) { shape("LowDrawPolygonBtn", s, mode, depth); }
void LowDrawField(spot* s, SInt16 mode, Handle, SInt16 index) {
  note("LowDrawField " + std::to_string(s->type) + " " + std::to_string(mode) + " " + std::to_string(index));
}
void drawbmap() { note("drawbmap"); }
void drawspot(Handle list) { note("drawspot " + std::to_string(GetHandleSize(list) / Size(sizeof(spot)))); }

// The pen modes of the ink codes below 8, which is all these tests use.
void penmode(SInt16 ink) { PenMode(SInt16(ink < 8 ? ink + 8 : patCopy)); }
void shadowpat(SInt16) {}
void setpenforeback(UInt8 fore, UInt8 back) { note("setpenforeback " + std::to_string(fore) + " " + std::to_string(back)); }
void setfillforeback(UInt8 fore, UInt8 back) { note("setfillforeback " + std::to_string(fore) + " " + std::to_string(back)); }
void setextforeback(UInt8 fore, UInt8 back) { note("setextforeback " + std::to_string(fore) + " " + std::to_string(back)); }
void PdrawRTsanitycheckedrectproc(GrafVerb verb, const Rect* r) {
  if (!BogusRect(r)) StdRect(verb, r);
}
void DrawThemeFocusRegion(RgnHandle, Boolean active) { note("DrawThemeFocusRegion " + std::to_string(active)); }
void DrawThemeFocusRect(const Rect*, Boolean active) { note("DrawThemeFocusRect " + std::to_string(active)); }
void myDrawThemeEditTextFrame(const Rect*, SInt16 active, spot*) { note("myDrawThemeEditTextFrame " + std::to_string(active)); }

void DrawNewPushBtn(spot* s, Handle, SInt16 i) { theme("DrawNewPushBtn", s, i); }
void DrawNewCheckboxOrRadioBtn(spot* s, Handle, SInt16 i) { theme("DrawNewCheckboxOrRadioBtn", s, i); }
void DrawNewBevelBtn(spot* s, Handle, SInt16 i) { theme("DrawNewBevelBtn", s, i); }
void DrawPopupBtn(spot* s, Handle, SInt16 i) { theme("DrawPopupBtn", s, i); }
void DrawRoundBtn(spot* s, Handle, SInt16 i) { theme("DrawRoundBtn", s, i); }
void DrawNewSliderBtn(spot* s, Handle, SInt16 i) { theme("DrawNewSliderBtn", s, i); }
void DrawTabsBtn(spot* s, Handle, SInt16 i) { theme("DrawTabsBtn", s, i); }
void DrawImageWellBtn(spot* s, Handle, SInt16 i) { theme("DrawImageWellBtn", s, i); }
void DrawDisclosureArrowBtn(spot* s, Handle, SInt16 i) { theme("DrawDisclosureArrowBtn", s, i); }
void DrawNewScrollBarBtn(spot* s, Handle, SInt16 i) { theme("DrawNewScrollBarBtn", s, i); }
void DrawNewProgressBarBtn(spot* s, Handle, SInt16 i) { theme("DrawNewProgressBarBtn", s, i); }
void DrawNewIndeterminateBarBtn(spot* s, Handle, SInt16 i) { theme("DrawNewIndeterminateBarBtn", s, i); }
void DrawNewRelevanceBarBtn(spot* s, Handle, SInt16 i) { theme("DrawNewRelevanceBarBtn", s, i); }
void DrawLittleArrowsBtn(spot* s, Handle, SInt16 i) { theme("DrawLittleArrowsBtn", s, i); }
void DrawChasingArrowsBtn(spot* s, Handle, SInt16 i) { theme("DrawChasingArrowsBtn", s, i); }
void DrawDisclosureTriangleBtn(spot* s, Handle, SInt16 i) { theme("DrawDisclosureTriangleBtn", s, i); }
void DrawPrimaryGroupBtn(spot* s, Handle, SInt16 i) { theme("DrawPrimaryGroupBtn", s, i); }
void DrawSecondaryGroupBtn(spot* s, Handle, SInt16 i) { theme("DrawSecondaryGroupBtn", s, i); }
void DrawPopupArrowBtn(spot* s, Handle, SInt16 i) { theme("DrawPopupArrowBtn", s, i); }
void DrawPlacardBtn(spot* s, Handle, SInt16 i) { theme("DrawPlacardBtn", s, i); }
void DrawWindowHeaderBtn(spot* s, Handle, SInt16 i) { theme("DrawWindowHeaderBtn", s, i); }
void DrawListHeaderBtn(spot* s, Handle, SInt16 i) { theme("DrawListHeaderBtn", s, i); }
void DrawSeparatorBtn(spot* s, Handle, SInt16 i) { theme("DrawSeparatorBtn", s, i); }
void DrawDataBrowserBtn(spot* s, Handle, SInt16 i) { theme("DrawDataBrowserBtn", s, i); }
void DrawSegmentedBtn(spot* s, Handle, SInt16 i) { theme("DrawSegmentedBtn", s, i); }

void SquashControls(wind*) { note("SquashControls"); }
void UnsquashDefaults(wind*, SInt16 flag) { note("UnsquashDefaults " + std::to_string(flag)); }
void setcontrolidle(Handle spots, SInt16 on) { pipeline.idles.emplace_back(spots, on); }
void drawact(Handle) { note("drawact"); }
void wefakecontrol(spot*, TXHandle) { note("wefakecontrol"); }
void wefakerulercontrol(spot*, TXHandle) { note("wefakerulercontrol"); }
void DrawPictureInfo(spot* s) { note("DrawPictureInfo " + std::to_string(s->type)); }
void updatemovies(wind*) { note("updatemovies"); }
void mapspot(Handle, SInt16 index, const Rect*, SInt16) { note("mapspot " + std::to_string(index)); }
void myDrawMetalGrow(WindowRef) { note("myDrawMetalGrow"); }
void setmetaleraseprocs(GrafPtr port) { setstandarderaseprocs(port); }
void runmain(SInt16 action, long parameter, void*) {
  note("runmain " + std::to_string(action) + " " + std::to_string(parameter));
}
