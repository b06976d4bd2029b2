// System probes and version reports.
#include "system/probes.h"

#include "platform/core/gestalt.h"
#include "platform/core/mediabackend.h"
#include "platform/core/pstring.h"

#include <cstdio>

namespace {

constexpr SInt32 kSoundInputManagerBit = 1 << 3;
constexpr SInt32 kSoundInputDeviceBit = 1 << 5;

// A selector that fails and one whose response is 0 look the same to the callers; hasoundinput
// calls Gestalt itself instead.
SInt32 gestaltOrZero(OSType selector) {
  SInt32 response = 0;
  return Gestalt(selector, &response) == noErr ? response : 0;
}

}  // namespace

short hasalias() { return 1; }
short haspeech() { return 1; }
short haspeechrecog() { return 1; }
short hasquicktime() { return MediaBackendPresent() ? 1 : 0; }
short hasqtvr() { return 0; }  // there is no panorama viewer
short initquicktime() { return hasquicktime(); }
short HasQuickTimeVideoEffects() { return 1; }

// The answer is the masked bit, so a set bit gives 2 rather than 1: test it against zero.
SInt32 has32bitaddr() { return gestaltOrZero(fourcc("addr")) & 2; }

void hasoundinput(SInt16* inputmanager, SInt16* inputdevice) {
  *inputmanager = 0;
  *inputdevice = 0;
  // Both outputs are zeroed first, so a failed probe reports no sound input rather than leaving
  // the caller's values.
  SInt32 response = 0;
  if (Gestalt(fourcc("snd "), &response) != noErr) return;
  *inputmanager = (response & kSoundInputManagerBit) ? 1 : 0;
  *inputdevice = (response & kSoundInputDeviceBit) ? 1 : 0;
}

void getverstring(OSType selector, short highword, StringPtr out) {
  SInt32 response = gestaltOrZero(selector);
  // The cast to unsigned comes before the shift, so a response with its top bit set is not
  // sign-extended.
  unsigned value = highword ? (UInt32(response) >> 16) & 0xFFFF : UInt32(response) & 0xFFFF;
  char text[32];
  // Each hex digit of the value is printed as one digit of the version. 0x0716 has a zero top
  // digit, which is left out: "7.16"; 0x1234 prints all four: "12.34".
  if ((value & 0xFF00) < 0x1000)
    std::snprintf(text, sizeof text, "%u.%u%u", value >> 8, (value >> 4) & 0xF, value & 0xF);
  else
    std::snprintf(text, sizeof text, "%u%u.%u%u", value >> 12, (value >> 8) & 0xF, (value >> 4) & 0xF, value & 0xF);
  SetPascal(out, text);
}

void getsystemverstring(StringPtr out) {
  char text[48];
  std::snprintf(text, sizeof text, "%d.%d.%d", int(gestaltOrZero(fourcc("sys1"))), int(gestaltOrZero(fourcc("sys2"))),
                int(gestaltOrZero(fourcc("sys3"))));
  SetPascal(out, text);
}

void rectoloc(const Rect* r, Point* p) {
  // Half the extent is added to the near edge, and an odd extent rounds down: top 10 and bottom 15
  // give 10 + (5 >> 1) = 12.
  p->v = SInt16(r->top + (SInt16(r->bottom - r->top) >> 1));
  p->h = SInt16(r->left + (SInt16(r->right - r->left) >> 1));
}
