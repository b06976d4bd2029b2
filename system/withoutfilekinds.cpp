// The engine without file kinds by extension: no extension names a type, so a file without a
// stored type is classified by nothing.
#include "system/filekindseams.h"

OSType FileTypeFromExtension(ConstStr255Param) { return 0; }
