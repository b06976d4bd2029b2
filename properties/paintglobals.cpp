// Global properties of the paint and drawing defaults: brush, patterns, colours, pen size, polygon
// sides and the drawing switches. They are the paint settings the tools and new graphics read, so
// a script's change is what the next stroke or shape uses; and the picture-paste switches.
#include <algorithm>
#include <array>

#include "platform/gui/scrap.h"
#include "properties/globalrows.h"
#include "shell/globals.h"
#include "values/conversions.h"

namespace {

using P = paintsettings;
constexpr SInt32 kColours = 256;

// A field of the paint settings as a flag, a number clamped to low..high, or a number stored one
// below (patterns and brushes are one-based in scripts).
template <SInt16 P::*field>
short getpaintflag(fred* value) {
  return booltonewfred(mainglobals.paint.*field, value);
}
template <SInt16 P::*field>
short setpaintflag(const globalinput& in) {
  return fredtoflag(in.value, &(mainglobals.paint.*field));
}
template <SInt16 P::*field, SInt16 base>
short getpaintnumber(fred* value) {
  return longtonewfred(mainglobals.paint.*field + base, value);
}
template <SInt16 P::*field, SInt16 base, SInt32 low, SInt32 high>
short setpaintnumber(const globalinput& in) {
  SInt32 number = 0;
  if (const short err = fredtonumber(in.value, &number)) return err;
  mainglobals.paint.*field = SInt16(std::clamp(number, low, high) - base);
  return 0;
}
// Colour indexes wrap around the table: 0 is colour 256, 257 colour 1.
template <SInt16 P::*field>
short setpaintcolour(const globalinput& in) {
  SInt32 number = 0;
  if (const short err = fredtonumber(in.value, &number)) return err;
  mainglobals.paint.*field = SInt16(((number - 1) % kColours + kColours) % kColours);
  if constexpr (field == &P::fillfore || field == &P::fillback) mainglobals.paint.fillchosen = 1;
  return 0;
}

template <SInt16 P::*field>
constexpr globalrow flag(SInt16 token) {
  return {token, getpaintflag<field>, setpaintflag<field>, globalparse::expression, 0};
}
template <SInt16 P::*field, SInt32 low, SInt32 high>
constexpr globalrow number(SInt16 token) {
  return {token, getpaintnumber<field, 0>, setpaintnumber<field, 0, low, high>, globalparse::expression, 0};
}
template <SInt16 P::*field, SInt32 low, SInt32 high>
constexpr globalrow onebased(SInt16 token) {
  return {token, getpaintnumber<field, 1>, setpaintnumber<field, 1, low, high>, globalparse::expression, 0};
}
template <SInt16 P::*field>
constexpr globalrow colour(SInt16 token) {
  return {token, getpaintnumber<field, 1>, setpaintcolour<field>, globalparse::expression, 0};
}

short getlinesize(fred* value) {
  return longtonewfred((SInt32(mainglobals.paint.penwidth) + mainglobals.paint.penheight) / 2, value);
}

short setlinesize(const globalinput& in) {
  SInt32 size = 0;
  if (const short err = fredtonumber(in.value, &size)) return err;
  mainglobals.paint.penwidth = mainglobals.paint.penheight = SInt16(std::clamp<SInt32>(size, 0, 1000));
  return 0;
}

// A change makes the next clipboard check import a picture afresh, unless the clipboard is the
// engine's own.
short setpastepicturedata(const globalinput& in) {
  const SInt16 old = mainglobals.pastepicturedata;
  if (const short err = fredtoflag(in.value, &mainglobals.pastepicturedata)) return err;
  if (old == mainglobals.pastepicturedata) return 0;
  const UInt32 current = GetScrapGeneration();
  if (mainglobals.ownscrap != 0 && mainglobals.ownscrap == current) return 0;
  ScrapRef scrap = nullptr;
  ScrapFlavorFlags flags = 0;
  if (GetCurrentScrap(&scrap) != noErr || GetScrapFlavorFlags(scrap, fourcc("PICT"), &flags) != noErr) return 0;
  mainglobals.lastscrap = 0;
  mainglobals.ownscrap = 0;
  return 0;
}

using G = globalrecord;

const auto rows = std::to_array<globalrow>({
    onebased<&P::brush, 1, 40>(4054),
    flag<&P::centered>(4063),
    flag<&P::grid>(4125),
    flag<&P::multiple>(4187),
    number<&P::multispace, 1, 9>(4188),
    number<&P::polysides, 3, 50>(4213),
    {4158, getlinesize, setlinesize, globalparse::expression, 0},
    number<&P::penwidth, 1, 1000>(4206),
    number<&P::penheight, 0, 1000>(4204),
    colour<&P::penfore>(4203),
    colour<&P::penback>(4202),
    colour<&P::fillfore>(4116),
    colour<&P::fillback>(4115),
    onebased<&P::fillpat, 1, 63>(4117),
    onebased<&P::penpat, 1, 63>(4205),
    flag<&P::filled>(4248),
    flag<&P::showpen>(4255),
    flagrow<&G::createpaint>(4078),
    {4146, getflagfield<&G::pastepicturedata>, setpastepicturedata, globalparse::expression, 0},
    flagrow<&G::remapcolor>(4227),
    flagrow<&G::allowemptypaint>(4012),
});

}  // namespace

std::span<const globalrow> paintglobalrows() { return rows; }
