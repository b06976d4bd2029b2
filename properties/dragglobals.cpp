// Global properties of drag and drop: the switches that install the drag handlers and shape what
// drags offer and take, what the drag in progress carries, its translucent image; and the
// switches of input methods composing inline.
#include "exchange/drag/dragflavors.h"
#include "exchange/drag/dragstate.h"
#include "platform/gui/inputmethod.h"
#include "properties/globalrows.h"
#include "script/atom.h"
#include "shell/cardchangeroutes.h"
#include "textengine/editing/txinline.h"
#include "values/conversions.h"
#include "values/objectpredicates.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using G = globalrecord;

// Installs or removes the handlers when the switch changes; the same value does nothing.
short setallowdraganddrop(const globalinput& in) {
  SInt16 on = 0;
  if (const short err = fredtoflag(in.value, &on)) return err;
  if ((on != 0) == (mainglobals.allowdnd != 0)) return 0;
  mainglobals.allowdnd = on;
  if (on) MyInitDragManager();
  else MyKillDragManager();
  return 0;
}

short getdragflavors(fred* value) {
  Handle list = ListDragFlavors(dragg.currentdrag);
  if (!list) return 37;
  const short err = handtonewfred(list, value);
  DisposeHandle(list);
  return err;
}

short getdragobject(fred* value) {
  if (!mainglobals.dragobject) return textonewfred("", value);
  return handtonewfred(mainglobals.dragobject, value);
}

// A limit below 0 is none.
short settranslucentlimit(const globalinput& in) {
  SInt32 bytes = 0;
  if (const short err = fredtonumber(in.value, &bytes)) return err;
  mainglobals.translucentdraglimit = std::max<SInt32>(bytes, 0);
  return 0;
}

constexpr short kErrBadOpacity = 146;
struct opacityword {
  SInt16 token;
  SInt16 level;
};
constexpr auto kOpacityWords = std::to_array<opacityword>(
    {{11183, 0}, {11197, 0}, {11214, 1}, {11188, 1}, {11141, 2}, {11186, 3}});  // low minimum normal medium high maximum
constexpr auto kOpacityNames = std::to_array<std::string_view>({"low", "normal", "high", "maximum"});

short gettranslucentopacity(fred* value) {
  const SInt16 level = mainglobals.translucentdragopacity;
  const std::string_view name = level >= 0 && level <= 3 ? kOpacityNames[size_t(level)] : "unknown";
  return charstonewfred(name.data(), long(name.size()), value);
}

// The first word of the value's text names the level.
short settranslucentopacity(const globalinput& in) {
  Handle tokens = nullptr;
  if (const short err = tokenizefred(in.value, &tokens)) return err;
  const SInt16 first = atoms(tokens)[0].token;
  DisposeHandle(tokens);
  const auto found = std::find_if(kOpacityWords.begin(), kOpacityWords.end(),
                                  [first](const opacityword& w) { return w.token == first; });
  if (found == kOpacityWords.end()) return kErrBadOpacity;
  mainglobals.translucentdragopacity = found->level;
  return 0;
}

// A change of the input services first closes the field being edited; its error stops it.
short setinputflag(const globalinput& in, SInt16* field) {
  SInt16 flag = 0;
  if (const short err = fredtoflag(in.value, &flag)) return err;
  if (flag == *field) return 0;
  if (cardchangehooks.putdownfield)
    if (const short err = cardchangehooks.putdownfield()) return err;
  dumpfield();
  *field = flag;
  return 0;
}
// The handlers go and come with the switch; without inline input compositions show in the input
// window.
short setallowtsm(const globalinput& in) {
  const SInt16 before = mainglobals.allowtsm;
  if (const short err = setinputflag(in, &mainglobals.allowtsm)) return err;
  if (mainglobals.allowtsm == before) return 0;
  if (mainglobals.allowtsm) {
    TXInstallTSMHandlers();
    UseInputWindow(nullptr, !mainglobals.allowinline);
  } else {
    TXRemoveTSMHandlers();
  }
  return 0;
}
short setallowinline(const globalinput& in) {
  if (const short err = setinputflag(in, &mainglobals.allowinline)) return err;
  UseInputWindow(nullptr, !mainglobals.allowinline);
  return 0;
}

const auto rows = std::to_array<globalrow>({
    {4009, getflagfield<&G::allowdnd>, setallowdraganddrop, globalparse::expression, 0},
    flagrow<&G::allowautoflavors>(4004),
    flagrow<&G::allowdragexport>(4010),
    flagrow<&G::allowfavoriteflavors>(4013),
    {4101, getdragflavors, nullptr, globalparse::expression, 0},
    {4103, getdragobject, nullptr, globalparse::expression, 0},
    {4127, getflagfield<&G::hasdragmgr>, nullptr, globalparse::expression, 0},
    {4293, getnumberfield<&G::translucentdraglimit>, settranslucentlimit, globalparse::expression, 0},
    {4294, gettranslucentopacity, settranslucentopacity, globalparse::expression, 0},
    {4027, getflagfield<&G::allowtsm>, setallowtsm, globalparse::expression, 0},
    {4015, getflagfield<&G::allowinline>, setallowinline, globalparse::expression, 0},
    {4132, getflagfield<&G::hastsm>, nullptr, globalparse::expression, 0},
    {4133, getflagfield<&G::hastsmte>, nullptr, globalparse::expression, 0},
});

}  // namespace

std::span<const globalrow> dragglobalrows() { return rows; }
