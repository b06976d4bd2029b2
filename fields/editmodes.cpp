// Ending the two editing modes besides field editing: the text graphic and painting.
#include "fields/fieldediting.h"

#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "render/redraw.h"
#include "render/spotgeometry.h"
#include "shell/cardchangeroutes.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "textengine/txrecord.h"

// Ends the editing of a text graphic: its text is packed back into the spot before the live record
// is disposed of, and the globals are cleared before the window is redrawn, so the redraw finds no
// graphic being edited.
void putdowngraph() {
  const SInt16 index = mainglobals.selectedgraphic;
  Handle list = mainglobals.graphicspots;
  if (index < 0) return;
  const auto window = static_cast<WindowRef>(mainglobals.graphicwindow);
  if (window) SetPort(GetWindowPort(window));
  Rect drawn{};
  // An index past the end of the list skips the packing, but the record is still disposed of and
  // the mode still ends.
  if (list != nullptr && index < countof<spot>(list)) {
    spot& s = recordsof<spot>(list)[index];
    if (mainglobals.graphicrec != nullptr) wepacktext(s.data, &s.userprops, mainglobals.graphicrec, 1);
    invalspot(list, index);
    calcspot(list, index, &drawn);
  }
  if (mainglobals.graphicrec != nullptr) TXDispose(mainglobals.graphicrec);
  mainglobals.graphicrec = nullptr;
  mainglobals.selectedgraphic = -1;
  mainglobals.graphicspots = nullptr;
  wind entry{};
  if (window != nullptr && getwind(window, &entry)) drawedit(&entry, &drawn);
}

short putdownmodes() {
  // Both are read first, because putdowngraph resets selectedgraphic and the redraw below still
  // has to know. Only the paint hook can give an error.
  const bool painting = mainglobals.paintindex >= 0, graphic = mainglobals.selectedgraphic >= 0;
  short result = 0;
  if (painting && cardchangehooks.putdownbmap) {
    Boolean wasopen = false;
    result = cardchangehooks.putdownbmap(&wasopen);
  }
  if (graphic) putdowngraph();
  if (painting || graphic) drawedit(&mainglobals.current, nullptr);
  return result;
}
