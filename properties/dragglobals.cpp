// Global properties of drag and drop: the switches that install the drag handlers and shape what
// drags offer and take, and what the drag in progress carries.
#include "exchange/drag/dragflavors.h"
#include "exchange/drag/dragstate.h"
#include "properties/globalrows.h"
#include "values/conversions.h"

#include <array>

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

const auto rows = std::to_array<globalrow>({
    {4009, getflagfield<&G::allowdnd>, setallowdraganddrop, globalparse::expression, 0},
    flagrow<&G::allowautoflavors>(4004),
    flagrow<&G::allowdragexport>(4010),
    flagrow<&G::allowfavoriteflavors>(4013),
    {4101, getdragflavors, nullptr, globalparse::expression, 0},
    {4103, getdragobject, nullptr, globalparse::expression, 0},
    {4127, getflagfield<&G::hasdragmgr>, nullptr, globalparse::expression, 0},
    numberrow<&G::translucentdraglimit>(4293),
    numberrow<&G::translucentdragopacity>(4294),
});

}  // namespace

std::span<const globalrow> dragglobalrows() { return rows; }
