// The printing settings set as global properties (orientation, range, copies, printer, paper
// size) and the label text printLabel.
#include <array>

#include "commands/statementparts.h"
#include "media/printing/printerproperties.h"
#include "media/printing/printsession.h"
#include "platform/core/memory.h"
#include "properties/globalrows.h"
#include "script/atom.h"
#include "script/tokens.h"
#include "values/conversions.h"
#include "values/fred.h"

namespace {

short setorientation(const globalinput& in) {
  if (!statementends(in.valueatoms[1].token)) return kErrWordsLeft;
  return setprintorientation(in.valueatoms[0].token);
}

short setrange(const globalinput& in) { return setprintrange(in.h, in.v); }

short setcopies(const globalinput& in) {
  SInt32 count = 0;
  if (const short err = fredtonumber(in.value, &count)) return err;
  return setprintcopies(count);
}

short settext(const globalinput& in, short (*setter)(ConstStr255Param)) {
  Str255 text;
  if (const short err = fredtostring(in.value, text)) return err;
  return setter(text);
}

short setprintername(const globalinput& in) { return settext(in, setprinter); }
short setpaper(const globalinput& in) { return settext(in, setpapersize); }

short getlabel(fred* value) {
  const Handle label = printstate().labeltext;
  if (label == nullptr) return charstonewfred("", 0, value);
  return charstonewfred(*label, long(GetHandleSize(label)), value);
}

short setlabel(const globalinput& in) {
  Handle text = nullptr;
  fredtotexthand(in.value, &text);
  if (text == nullptr) return 37;
  Handle& label = printstate().labeltext;
  if (label) DisposeHandle(label);
  label = text;
  return 0;
}

constexpr auto rows = std::to_array<globalrow>({
    {tkpapersize, nullptr, setpaper, globalparse::expression, 0},
    {tkprinter, nullptr, setprintername, globalparse::expression, 0},
    {tkprintcopies, nullptr, setcopies, globalparse::expression, 0},
    {tkprintorientation, nullptr, setorientation, globalparse::own, 0},
    {tkprintrange, nullptr, setrange, globalparse::point, 0},
    {tkprintlabel, getlabel, setlabel, globalparse::expression, 0},
});

}  // namespace

std::span<const globalrow> printglobalrows() { return rows; }
