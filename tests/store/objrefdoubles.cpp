// Test doubles of the window list, the menu bar and the recent-cards list: no window open, no
// menu in the bar, no recent card.
#include "store/objread.h"
#include "store/refseams.h"

short haswind(file*, SInt32, wind*) { return 0; }
short hasmenu(file*, SInt32, menuline*, SInt16*) { return 0; }
Handle currentline() { return nullptr; }
SInt16 currentnumlines() { return 0; }
void getrecent(Handle* text) { *text = nullptr; }
