// Global properties of palettes and windows: the palette switches and their opacity, the window
// limit and the card-size limit of zooming, the window layer, modal palettes, the restricted
// (plugin) flag of the current window, the appearance switch and the backdrop.
#include <algorithm>
#include <array>
#include <string>

#include "platform/gui/windowmodality.h"
#include "platform/gui/windows.h"
#include "properties/backdrop.h"
#include "properties/globalrows.h"
#include "properties/windowrestriction.h"
#include "render/offscreen.h"
#include "render/redraw.h"
#include "shell/currentwindow.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"
#include "values/conversions.h"
#include "values/resulttext.h"

namespace {

constexpr short kErrBackColor = 173;
constexpr SInt32 kOpaque = 100;

template <typename Visit>
void eachwindow(Visit visit) {
  wind entry{};
  for (SInt16 i = 0; getnthwind(i, &entry); ++i)
    if (entry.window != nullptr) visit(entry);
}

short getpaletteopacity(fred* value) { return longtonewfred(kOpaque - mainglobals.paletteopacity, value); }

short setpaletteopacity(const globalinput& in) {
  SInt32 opacity = 0;
  if (const short err = fredtonumber(in.value, &opacity)) return err;
  mainglobals.paletteopacity = SInt16(kOpaque - std::clamp<SInt32>(opacity, 0, kOpaque));
  checkpalettealpha();
  return 0;
}

short getwindowlimit(fred* value) {
  Rect bounds{};
  GetOffScreenBounds(&bounds);
  const std::string text = std::to_string(bounds.right) + "," + std::to_string(bounds.bottom);
  return charstonewfred(text.data(), long(text.size()), value);
}

// The offscreen buffer takes the new limit first: windows are never larger than it.
short setwindowlimit(const globalinput& in) {
  Rect& limit = mainglobals.growlimit;
  const SInt16 h = std::max(in.h, limit.left), v = std::max(in.v, limit.top);
  const Rect buffer{0, 0, v, h};
  if (SetOffScreenSize(&buffer)) return setresult("no memory");
  limit.bottom = v;
  limit.right = h;
  eachwindow([](const wind& entry) {
    Rect r{};
    windtorect(entry.window, &r);
    limitrect(&r);
    rectowind(&r, entry.window);
    drawframe(entry.window);
  });
  return 0;
}

short setdontlimitwindows(const globalinput& in) {
  if (const short err = fredtoflag(in.value, &mainglobals.dontlimitwindows)) return err;
  setzoomlimits();
  return 0;
}

// Palettes become application-modal with the switch, and plain again without it.
short setallowmodal(const globalinput& in) {
  if (const short err = fredtoflag(in.value, &mainglobals.allowmodal)) return err;
  eachwindow([](const wind& entry) {
    if (entry.windowrecord == nullptr || *entry.windowrecord == nullptr) return;
    const SInt16 style = recordsof<windowobject>(entry.windowrecord)->style;
    if (style != 6 && style != 9) return;
    SetWindowModality(entry.window, mainglobals.allowmodal ? kWindowModalityAppModal : kWindowModalityNone, nullptr);
  });
  return 0;
}

short getplugin(fred* value) { return booltonewfred(windowrestricted(), value); }

short setplugin(const globalinput& in) {
  SInt16 flag = 0;
  if (const short err = fredtoflag(in.value, &flag)) return err;
  setwindowrestricted(flag);
  if (mainglobals.current.window != nullptr) putwind(mainglobals.current.window, &mainglobals.current);
  return 0;
}

// There is no system appearance to register with: the switch keeps its value.
short setmodernlook(const globalinput& in) {
  SInt16 flag = 0;
  return fredtoflag(in.value, &flag);
}

short getbackcolor(fred*) { return kErrBackColor; }
short setbackcolor(const globalinput&) { return kErrBackColor; }

using G = globalrecord;

const auto rows = std::to_array<globalrow>({
    flagrow<&G::allowpalettes>(4023),
    flagrow<&G::donthidepalettes>(4093),
    {4200, getpaletteopacity, setpaletteopacity, globalparse::expression, 0},
    {4312, getwindowlimit, setwindowlimit, globalparse::point, kRestrictGet | kRestrictSet},
    {4097, getflagfield<&G::dontlimitwindows>, setdontlimitwindows, globalparse::expression, kRestrictSet},
    flagrow<&G::singlewindowlayer>(4257),
    {4020, getflagfield<&G::allowmodal>, setallowmodal, globalparse::expression, 0},
    {4211, getplugin, setplugin, globalparse::expression, 0},
    {4183, getflagfield<&G::modernlook>, setmodernlook, globalparse::expression, 0},
    {4042, getbackcolor, setbackcolor, globalparse::expression, 0},
    {4043, getbackdrop, setbackdrop, globalparse::own, kRestrictGet | kRestrictSet},
});

}  // namespace

std::span<const globalrow> windowglobalrows() { return rows; }
