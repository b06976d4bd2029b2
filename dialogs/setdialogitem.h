// setDialogItem: edits an item variable's item string word by word, or fills a pop-up menu.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// setDialogItem item [,] word [,] [value] [,] word …, or setDialogItem menuid, menu, text.
short comsetdialogitem(hier* context, atom* atoms, const char* source, Handle variables);
