// The engine without field editing: no field is ever open, so there is nothing to put down and no
// navigation key for a field to take.
#include "fields/editmodes.h"
#include "fields/fieldtakedownseams.h"
#include "fields/openfieldseams.h"

short putdownfield() { return 0; }
short putdownmodes() { return 0; }
void putdownfieldutil() {}
short putdownwerecs(Handle, short) { return 0; }
void clearliststate() {}
short handlenavkeys(short) { return 0; }
