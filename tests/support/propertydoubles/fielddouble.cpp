// The field-editor stand-ins the object properties call: the open field is the one the globals
// name; no field has a live record to close.
#include "fields/fieldpropertyseams.h"
#include "shell/globals.h"
#include "store/objread.h"

Boolean readisfield(const objread* d) {
  return mainglobals.openfield != -1 && mainglobals.openfieldspots == d->spotlist && mainglobals.openfield == d->spotindex;
}
TXHandle getreadwerec(const objread*) { return nullptr; }
void putdownspotwerec(spot*, short) {}
