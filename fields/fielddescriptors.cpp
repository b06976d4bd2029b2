// Whether a descriptor names the field, paint graphic or text graphic being edited, and the live
// text record of the field it names: kept apart from opening and closing fields, so that object
// references reach them without the editing machinery.
#include "fields/fieldediting.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "values/objectpredicates.h"

namespace {

bool sameslot(const objread* d, SInt16 index, Handle list, const void* window) {
  return d->spotindex == index && d->spotlist == list && d->location.window == window;
}

const spot* spotof(const objread* d) {
  if (d->kind != refspot || d->spotlist == nullptr || d->spotindex < 0 || d->spotindex >= countof<spot>(d->spotlist))
    return nullptr;
  return recordsof<spot>(d->spotlist) + d->spotindex;
}

}  // namespace

short readisfield(const objread* d) {
  return sameslot(d, mainglobals.openfield, mainglobals.openfieldspots, mainglobals.openfieldwindow) ? 1 : 0;
}

short readisbmap(const objread* d) {
  return sameslot(d, mainglobals.paintindex, mainglobals.paintspots, mainglobals.paintwindow) ? 1 : 0;
}

short readisgraph(const objread* d) {
  return sameslot(d, mainglobals.selectedgraphic, mainglobals.graphicspots, mainglobals.graphicwindow) ? 1 : 0;
}

short readhaswerec(const objread* d) {
  const spot* s = spotof(d);
  if (s == nullptr || d->location.window == nullptr) return 0;
  wind entry{};
  if (!getwind(d->location.window, &entry) || entry.cardid != d->location.cardid) return 0;
  return !islist(s) && usestexttwo(s) && s->liverecord != nullptr ? 1 : 0;
}

TXHandle getreadwerec(const objread* d) {
  const spot* s = spotof(d);
  if (s == nullptr || islist(s) || !usestexttwo(s)) return nullptr;
  return static_cast<TXHandle>(s->liverecord);
}
