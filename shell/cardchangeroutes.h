// Route table `cardchangehooks`: called from commands/, fields/, properties/, render/, shell/, tools/; filled
//   in fields/fieldhookinstall.cpp, properties/propertydispatch.cpp, render/nativecontrolinstall.cpp,
//   shell/enginehooks.cpp.
// What going to a card, opening windows, save and revert reach of subsystems that are not part of
// this build yet. Each subsystem fills its entries when it starts; an empty entry is a service
// that is not present, and then there is nothing of it to close: no field, paint graphic, text
// graphic, text record, native control, selection, sheet or compiled-script cache exists without it.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"
#include "platform/gui/windows.h"

struct wind;

struct cardchangeroutes {
  // Fields: closes the open field with its messages (0 or the message result); closes it without
  // messages; packs the changed text records of a spot list's fields into their objects, disposing
  // the records when the flag is set; cleans the object lists of the current card and background.
  short (*putdownfield)();
  void (*putdownfieldutil)();
  void (*putdownwerecs)(Handle spots, Boolean dispose);
  void (*cleanlist)();
  // Paint and text graphics: ends painting (0 or the "closePaint" result); ends text-graphic
  // editing. Each answers whether anything was open through *wasopen.
  short (*putdownbmap)(Boolean* wasopen);
  void (*putdowngraph)(Boolean* wasopen);
  // Editors of modal windows: paint, text-graphic and field editing; -991 when a handler moved.
  short (*putdownstuff)();
  // Native controls: gives the live controls of a spot list their values back and disposes them.
  void (*putdowncontrols)(Handle spots);
  // Selection display: sets the highlight state (mode) of a spot list's selected objects.
  void (*hilitespot)(Handle spots, SInt16 mode);
  // Sheets: hides and disposes the sheet attached to a window.
  void (*GetRidOfThatSheetNow)(wind* entry);
  // Window properties: stores the latent-visibility flag of a window.
  void (*setwindowlatentvis)(WindowRef window, Boolean flag);
  // Redraw: redraws a window completely (scroll bars, card area, grow box, movies).
  void (*drawframe)(WindowRef window);
  // Message path: drops the compiled copies of an object's script (kind 2 object, 3 card,
  // 4 background) named by its reference text.
  void (*markhier)(SInt16 kind, Handle reftext);
};

extern cardchangeroutes cardchangehooks;

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array cardchangehookslist{
    route<&cardchangeroutes::putdownfield>("putdownfield"),
    route<&cardchangeroutes::putdownfieldutil>("putdownfieldutil"),
    route<&cardchangeroutes::putdownwerecs>("putdownwerecs"),
    route<&cardchangeroutes::cleanlist>("cleanlist"),
    route<&cardchangeroutes::putdownbmap>("putdownbmap"),
    route<&cardchangeroutes::putdowngraph>("putdowngraph"),
    route<&cardchangeroutes::putdownstuff>("putdownstuff"),
    route<&cardchangeroutes::putdowncontrols>("putdowncontrols"),
    route<&cardchangeroutes::hilitespot>("hilitespot"),
    route<&cardchangeroutes::GetRidOfThatSheetNow>("GetRidOfThatSheetNow"),
    route<&cardchangeroutes::setwindowlatentvis>("setwindowlatentvis"),
    route<&cardchangeroutes::drawframe>("drawframe"),
    route<&cardchangeroutes::markhier>("markhier"),
};
static_assert(listseverymember(cardchangehookslist));
