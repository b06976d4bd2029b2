// The engine without field editing, as the object properties see it: no field is open and none has
// a live text record to pack back.
#include "fields/fieldpropertyseams.h"

Boolean readisfield(const objread*) { return false; }
TXHandle getreadwerec(const objread*) { return nullptr; }
void putdownspotwerec(spot*, short) {}
