// The engine without dialog windows: none is ever made, so none is drawn or given a default button.
#include "dialogs/dialogdrawseams.h"

void DrawDialog(WindowRef) {}
void setdefault(WindowRef) {}
