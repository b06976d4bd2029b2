// The project password hook.
#include "dialogs/projectpassword.h"

short checkpassword(file*) { return 0; }
