// Field and text-graphic text drawn over the object's background.
#include "render/renderers/recordtext.h"

#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "render/renderers/worldcopy.h"
#include "shell/globals.h"
#include "textengine/editing/txupdate.h"

// Text goes over whatever is already drawn: the record's erase hook is swapped for an empty one
// around the update, then put back so later updates erase as before.
void _TXDontErase(const Rect*, TXHandle) {}

bool textcomments() { return portrecords(CurrentPort()); }

void drawrecordtext(TXHandle rec) {
  if (!rec || !*rec) return;
  const TXEraseProcPtr erase = (**rec).eraseHook;
  (**rec).eraseHook = _TXDontErase;
  TXUpdate(nullptr, rec);
  (**rec).eraseHook = erase;
  if (textcomments()) {
    PicComment(151, 0, nullptr);
    PicComment(131, 0, nullptr);
  }
}
