// Interim answers of the window list, menu bar and recent-cards list for object references while
// those layers are not in the engine: no window open, no menu in the bar, no recent card. Each
// goes when the window records, the menus or navigation define it.
#include "store/objread.h"
#include "store/refseams.h"

short haswind(file*, SInt32, wind*) { return 0; }
short hasmenu(file*, SInt32, menuline*, SInt16*) { return 0; }
Handle currentline() { return nullptr; }
SInt16 currentnumlines() { return 0; }
void getrecent(Handle* text) { *text = nullptr; }
