// setWindow and autoSize over the open-window entries.
#include "commands/windowlayout.h"

#include "commands/namedwindow.h"
#include "commands/statementparts.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "render/redraw.h"
#include "script/atom.h"
#include "shell/anchoring.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/objread.h"

namespace {

constexpr short kErrUnexpected = 2, kErrNotOpen = 61;

// The layers autoSize lays out for what the reference names, and the layouts it forces.
struct layout {
  SInt16 mode;
  SInt16 force;  // bit 0 the background's, bit 1 the card's
};
layout layoutfor(SInt16 kind) {
  if (kind == refbackground) return {anchorbackgroundonly, 1};
  if (kind == refcard) return {anchorcardonly, 2};
  return {anchorall, 3};
}

}  // namespace

short comsetwindow(hier* context, atom* atoms, const char* source, Handle variables) {
  namedwindow named{};
  long used = 0;
  if (const short err = readnamedwindow(context, atoms + 1, source, variables, &used, &named)) return err;
  const WindowRef window = named.window;
  if (named.kind != refwindow) return kErrUnexpected;
  if (!statementends(atoms[1 + used].token)) return kErrWordsLeft;
  wind entry{};
  if (window == nullptr || !getwind(window, &entry)) return kErrNotOpen;
  if (window == mainglobals.current.window) return 0;
  // Another window's entry carries its own serial, and the counter tells commands that close a
  // field first that a handler moved elsewhere meanwhile.
  makecurrent(&entry);
  ++mainglobals.changecount;
  return 0;
}

short comautosize(hier* context, atom* atoms, const char* source, Handle variables) {
  namedwindow named{};
  long used = 0;
  if (const short err = readnamedwindow(context, atoms + 1, source, variables, &used, &named)) return err;
  const SInt16 kind = named.kind;
  const WindowRef window = named.window;
  if (kind != refwindow && kind != refcard && kind != refbackground) return kErrUnexpected;
  wind entry{};
  if (window == nullptr || !getwind(window, &entry)) return kErrNotOpen;
  // The current entry is the live one of its window: it is written back first so that the layout
  // starts from it.
  if (window == mainglobals.current.window) {
    putwind(window, &mainglobals.current);
    entry = mainglobals.current;
  }
  const layout chosen = layoutfor(kind);
  GrafPtr saved = CurrentPort();
  SetPort(GetWindowPort(window));
  HidePen();
  resizespots(&entry, chosen.mode, 0, chosen.force);
  ShowPen();
  SetPort(saved);
  putwind(window, &entry);
  if (window == mainglobals.current.window) mainglobals.current = entry;
  drawedit(&entry, nullptr);
  return 0;
}
