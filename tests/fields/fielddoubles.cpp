// Recording doubles of the text click and the text drag.
#include "tests/fields/fielddoubles.h"

#include "exchange/drag/textdrag.h"
#include "textengine/objects/textclicks.h"

fielddoubles fielddouble;

void TXClick(Point hitPoint, UInt16, UInt32, TXHandle) { fielddouble.textclicks.push_back(hitPoint); }
short DragText(spot*) {
  ++fielddouble.drags;
  return fielddouble.dragresult;
}
