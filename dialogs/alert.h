// The standard alert: a title, an explanation under it and up to three buttons.
#pragma once

#include "platform/core/mactypes.h"

// Shows the alert and waits for a button. With two buttons the second text is the default button
// and the first the cancel button; 1 is answered for the default button, 2 for the cancel
// button. Where a person can answer (personpresent) the system's message box shows it; otherwise
// the alert is written to standard error and the default button is answered at once. The icon
// kind and the timeout (0 none) are kept for the dialog windows of their own.
short runalert(ConstStr255Param title, ConstStr255Param explanation, short iconkind, long timeout,
               short buttoncount, ConstStr255Param button1, ConstStr255Param button2, ConstStr255Param button3);
