// Showing what a find matched: the field scrolled to the match, the match framed, and the five
// found texts the found functions read.
#pragma once

#include "platform/core/mactypes.h"

// Shows the match the find state holds in the current card (findincard 1 or 2, findoff, findbeg,
// findend): findhand becomes its list, a scrolling field scrolls the match near the middle of its
// view, a visible field gets the frame, and the found texts are set.
void showmatch();
// Empties the five found texts.
void emptyfoundtexts();
