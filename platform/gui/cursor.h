// The application's cursor.
#pragma once

// Shows the arrow cursor over the whole application; nothing without an application object.
void InitCursor();
