// Global properties of the event loop and drawing: idle and sleep times, visual-effect timing and
// start point, scroll steps, mouse messages and tool tips, grouped text, focus rectangles, the
// picture and text renderers and the offscreen depth.
#include <array>

#include "media/pictureroutes.h"
#include "platform/core/clock.h"
#include "properties/globalrows.h"
#include "render/redrawroutes.h"
#include "shell/browseroutes.h"
#include "values/conversions.h"
#include "values/fredbuilders.h"
#include "values/runtimetexts.h"

namespace {

constexpr short kErrUnavailable = 124;

void run(void (*service)()) {
  if (service != nullptr) service();
}

short setidleticks(const globalinput& in) {
  SInt32 ticks = 0;
  if (const short err = fredtonumber(in.value, &ticks)) return err;
  mainglobals.idleticks = UInt32(ticks);
  mainglobals.nextidle = SInt32(TickCount() + UInt32(ticks));
  return 0;
}

short setidlecontrols(const globalinput& in) {
  if (const short err = fredtoflag(in.value, &mainglobals.idlecontrols)) return err;
  run(redrawhooks.setcontrolidleall);
  run(redrawhooks.draweditall);
  return 0;
}

short getforeground(fred* value) { return booltonewfred(mainglobals.inbackground == 0, value); }

short gettransitionloc(fred* value) {
  return loctonewfred(mainglobals.transitionloc.h, mainglobals.transitionloc.v, value);
}
short settransitionloc(const globalinput& in) {
  mainglobals.transitionloc = Point{in.v, in.h};
  return 0;
}

template <SInt16 globalrecord::*field>
short setscrollstep(const globalinput& in) {
  SInt32 step = 0;
  if (const short err = fredtonumber(in.value, &step)) return err;
  mainglobals.*field = clamp16(step, 1);
  return 0;
}

// Turning these off takes down a shown tool tip.
template <SInt16 globalrecord::*field>
short settooltipflag(const globalinput& in) {
  if (const short err = fredtoflag(in.value, &(mainglobals.*field))) return err;
  if (mainglobals.*field == 0) run(browsehooks.cleartooltip);
  return 0;
}

short setshowgroups(const globalinput& in) {
  if (const short err = fredtoflag(in.value, &mainglobals.showgroups)) return err;
  run(redrawhooks.drawcurrent);
  return 0;
}

// There is no system text-rendering switch here: the engine's text always draws one way.
short setquartztext(const globalinput&) { return kErrUnavailable; }

// Pictures always play through the engine's own player; the flag is kept for scripts that read it.
short setquartzpicts(const globalinput& in) {
  if (const short err = fredtoflag(in.value, &mainglobals.quartzpictures)) return err;
  run(picturehooks.purgepictbuffer);
  run(redrawhooks.draweditall);
  return 0;
}

short getbuffermode(fred* value) {
  Str255 word{};
  modetostring(mainglobals.maindepth, word);
  return stringtonewfred(word, value);
}
// A depth the buffer cannot take is no error: the property keeps its old value.
short setbuffermode(const globalinput& in) {
  Str255 word;
  fredtotext(in.value, word);
  SInt16 depth = 0;
  if (const short err = stringtomode(word, &depth)) return err;
  if (redrawhooks.ChangeOffScreenDepth != nullptr && redrawhooks.ChangeOffScreenDepth(depth)) {
    mainglobals.maindepth = depth;
  }
  return 0;
}

using G = globalrecord;

const auto rows = std::to_array<globalrow>({
    {4143, getnumberfield<&G::idleticks>, setidleticks, globalparse::expression, 0},
    {4142, getflagfield<&G::idlecontrols>, setidlecontrols, globalparse::expression, 0},
    numberrow<&G::sleepforeground>(4111),
    numberrow<&G::sleepbackground>(4048),
    numberrow<&G::progressticks>(4217),
    {4123, getforeground, nullptr, globalparse::expression, 0},
    flagrow<&G::allowtransitions>(4028),
    {4296, gettransitionloc, settransitionloc, globalparse::point, kRestrictGet | kRestrictSet},
    numberrow<&G::trandelay>(4292),
    numberrow<&G::transtep>(4295),
    {4186, getfalse, setnothing, globalparse::expression, 0},
    {4061, getnumberfield<&G::cardscrollstep>, setscrollstep<&G::cardscrollstep>, globalparse::expression, 0},
    {4113, getnumberfield<&G::fieldscrollstep>, setscrollstep<&G::fieldscrollstep>, globalparse::expression, 0},
    flagrow<&G::proportionalscrolling>(4219),
    {4026, getflagfield<&G::allowtooltips>, settooltipflag<&G::allowtooltips>, globalparse::expression, 0},
    {4135, getfalse, setnothing, globalparse::expression, 0},
    flagrow<&G::showfocusrects>(4249),
    {4251, getflagfield<&G::showgroups>, setshowgroups, globalparse::expression, 0},
    flagrow<&G::allowdoubleclick>(4007),
    {4021, getflagfield<&G::allowmousemessages>, settooltipflag<&G::allowmousemessages>, globalparse::expression, 0},
    flagrow<&G::allowmousewithin>(4022),
    flagrow<&G::allowfieldredraw>(4014),
    {4222, getfalse, setquartztext, globalparse::expression, 0},
    {4221, getflagfield<&G::quartzpictures>, setquartzpicts, globalparse::expression, 0},
    {4055, getbuffermode, setbuffermode, globalparse::expression, 0},
    {4075, getflagfield<&G::colourdrawing>, setreadonly, globalparse::expression, 0},
});

}  // namespace

std::span<const globalrow> displayglobalrows() { return rows; }
