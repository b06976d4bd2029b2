// The settings record STAT 0 that start-up copies into mainglobals.settings.
//
// 36 bytes, big-endian 16-bit words (an older 22-byte form holds offsets 0-21):
//    0  start-up open flag: nonzero makes the engine a standalone that opens its main project;
//       the Info.plist key "IsKestravoxStandalone" overrides it            default 0
//    2  two-byte text flag                                                  0
//    4  script text font of new scripts                                     4
//    6  script text size of new scripts                                     9
//    8  third script text setting of new scripts                            2
//   10  not read                                                            4
//   12  default textFont of the drawing defaults                            3
//   14  not read                                                           22
//   16  offscreen depth override, 0 the screen's                            0
//   18  offscreen width override, 0 the screen's                            0
//   20  offscreen height override, 0 the screen's                           0
//   22  default of allowTSM when text services exist                        0
//   24  window limiting: 0 sets dontLimitWindows                            0
//   26  nonzero sets openResourceForks (unsigned)                           0
//   28  a flag nothing uses (unsigned)                                    256
//   30  trace window text size (tracerTextSize), clamped to 9..16           9
//   32  desk printing also saves each card as "PrintCard %ld.PICT"          0
//   34  serial-port and dialing diagnostics on the console                  0
#pragma once

#include "platform/core/mactypes.h"

enum settingsoffset : int {
  kSettingsStandalone = 0,
  kSettingsTwoByteText = 2,
  kSettingsScriptFont = 4,
  kSettingsScriptSize = 6,
  kSettingsScriptThird = 8,
  kSettingsTextFont = 12,
  kSettingsOffscreenDepth = 16,
  kSettingsOffscreenWidth = 18,
  kSettingsOffscreenHeight = 20,
  kSettingsAllowTSM = 22,
  kSettingsWindowLimit = 24,
  kSettingsResourceForks = 26,
  kSettingsTracerTextSize = 30,
  kSettingsSerialLog = 34,
  kSettingsSize = 36,
};

// Fills the 36-byte record from a copy of STAT: 36 bytes whole, 22 bytes plus the defaults of
// offsets 22-35, any other size (or none) all defaults; then clamps offset 30 to 9..16.
void copysettings(Handle settings, Handle resource);
// Applies the Info.plist key "IsKestravoxStandalone" to offset 0: the text "Yes" exactly, or the
// boolean true, gives 256; other text, or false, 0; without the key offset 0 stands.
void applystandalonekey(Handle settings);
// A word of mainglobals.settings; 0 without the record.
SInt16 settingsword(int offset);
