// Saving, restoring and normalising the drawing state of the current port.
#include "platform/gui/theme/drawingstate.h"

#include "platform/core/memory.h"
#include "platform/gui/draw/pattern.h"

// Holds a copy of the current port's settings in a block from NewPtr, which a restore writes into
// whatever port is current then. Each block needs one disposal, through the restore's flag or the
// dispose call. Normalising saves nothing, so save first to get the old settings back.
struct OpaqueThemeDrawingState {
  PenState pen;
  RGBColor fore;
  RGBColor back;
  Pattern backpattern;
  SInt16 textmode;
};

OSStatus GetThemeDrawingState(ThemeDrawingState* state) {
  *state = nullptr;
  const GrafPtr port = CurrentPort();
  if (port == nullptr) return paramErr;
  auto* saved = reinterpret_cast<ThemeDrawingState>(NewPtr(sizeof(OpaqueThemeDrawingState)));
  if (saved == nullptr) return memFullErr;
  GetPenState(&saved->pen);
  GetForeColor(&saved->fore);
  GetBackColor(&saved->back);
  saved->backpattern = port->bkPat;
  saved->textmode = port->txMode;
  *state = saved;
  return noErr;
}

OSStatus SetThemeDrawingState(ThemeDrawingState state, Boolean disposeNow) {
  if (state == nullptr) return paramErr;
  // Without a port nothing is restored, yet the block is still disposed on request and the result
  // is noErr.
  if (CurrentPort() != nullptr) {
    SetPenState(&state->pen);
    RGBForeColor(&state->fore);
    RGBBackColor(&state->back);
    BackPat(&state->backpattern);
    TextMode(state->textmode);
  }
  // Comes last, since the calls above read from the block.
  if (disposeNow) DisposeThemeDrawingState(state);
  return noErr;
}

OSStatus DisposeThemeDrawingState(ThemeDrawingState state) {
  if (state != nullptr) DisposePtr(reinterpret_cast<Ptr>(state));
  return noErr;
}

OSStatus NormalizeThemeDrawingState() {
  if (CurrentPort() == nullptr) return paramErr;
  PenNormal();
  const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
  RGBForeColor(&black);
  RGBBackColor(&white);
  Pattern pattern;
  BackPat(GetQDGlobalsWhite(&pattern));
  TextMode(srcOr);
  return noErr;
}
