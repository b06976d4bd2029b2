// The key typed into the open text graphic, in a file of its own so that key tests can bring a
// double of it.
#include "shell/globals.h"
#include "shell/textkeys.h"
#include "tools/autohilite.h"
#include "tools/graphkey.h"
#include "tools/textgraphics.h"

void graphkey(UInt8 key) {
  if (mainglobals.graphicrec == nullptr) return;
  wekey(key, mainglobals.graphicrec);
  // Opening flagged the layer changed, but a save since then (a "newGraphic" handler's) would
  // leave the typing unwritten.
  recordlayerchange(mainglobals.graphicspots, "A typed text graphic is");
  calgraphrect();
}
