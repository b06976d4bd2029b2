// Field flag bits of text records.
#include "shell/textrecordflags.h"

SInt16 GetAllowObjectsFlag(TXHandle rec) { return rec && ((*rec)->refCon & kTXRefConAllowObjects) ? 1 : 0; }
