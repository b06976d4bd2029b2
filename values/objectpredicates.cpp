// Spot predicates and the open-field bookkeeping.
#include "values/objectpredicates.h"

#include <algorithm>
#include <span>

#include "shell/globals.h"
#include "shell/fieldflags.h"
#include "store/objectrecords.h"

namespace {

bool textfield(const spot* s) { return s != nullptr && (s->type == styletextfield || s->type == styletextfield2); }
bool listfield(const spot* s) { return s->type == stylelistfield || s->type == stylelistfield2; }
bool option(const spot* s, UInt8 bit) { return (s->display[displayoptions] & bit) != 0; }
bool styleof(const spot* s, std::initializer_list<SInt16> styles) {
  return s != nullptr && std::find(styles.begin(), styles.end(), s->type) != styles.end();
}

}  // namespace

SInt16 currenttool() { return mainglobals.current.tool; }

short usestexttwo(const spot* s) { return textfield(s) ? 1 : 0; }
short allowsobjects(const spot* s) { return textfield(s) && (s->flags & spotflagallowsobjects) != 0 ? 1 : 0; }
short fieldhasruler(const spot* s) { return textfield(s) && option(s, optionruler) ? 1 : 0; }
short fieldisreadonly(const spot* s) { return option(s, optionreadonly) ? 1 : 0; }
short fieldismonostyle(const spot* s) { return option(s, optionsinglestyle) ? 1 : 0; }
short islist(const spot* s) { return listfield(s) && currenttool() != tooltext ? 1 : 0; }
short fieldcanscroll(const spot* s) {
  return s->type == styletextfield2 || (s->type == stylelistfield2 && currenttool() == tooltext) ? 1 : 0;
}
short hasbarsize(const spot* s) { return styleof(s, {styletextfield2, stylelistfield2}) ? 1 : 0; }
short hascontentype(const spot* s) { return styleof(s, {205, 207, 210, 211}) ? 1 : 0; }
short hasize(const spot* s) { return styleof(s, {203, 204, 207, 209, 210, 212, 213, 214, 215, 222}) ? 1 : 0; }
short hasorientation(const spot* s) { return styleof(s, {209, 210, 222}) ? 1 : 0; }
short isversion4spot(const spot* s) {
  return s != nullptr && s->spotclass == classbutton && s->flags != 0xFFFFFFFF && (s->flags & spotflagthemecontrol) != 0
             ? 1
             : 0;
}

short havefield(const spot* s) {
  if (currenttool() == tooltext && mainglobals.openfield == -1) mainglobals.openfieldrec = nullptr;
  return mainglobals.openfield != -1 && s->liverecord != nullptr && s->liverecord == mainglobals.openfieldrec ? 1 : 0;
}

void dumpfield() {
  if (mainglobals.openfield == -1) mainglobals.openfieldrec = nullptr;
}

void resetbgfields(Handle spots) {
  if (spots != nullptr)
    for (spot& s : std::span(recordsof<spot>(spots), size_t(countof<spot>(spots))))
      if (s.type == styletextfield2) setfieldscroll(&s, 0);
  dumpfield();
}
