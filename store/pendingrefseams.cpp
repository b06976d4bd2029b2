// The interim answer of the recent-cards list for object references while navigation is not in
// the engine: no recent card. It goes when navigation defines it.
#include "store/objread.h"
#include "store/refseams.h"

void getrecent(Handle* text) { *text = nullptr; }
