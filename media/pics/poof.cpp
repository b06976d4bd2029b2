// play poof: the point read in the card window's coordinates, made global, flipped to count
// upwards from the screen's bottom and handed to the glue's animation effect with the size.
#include "media/pics/poof.h"

#include <algorithm>

#include "commands/statementparts.h"
#include "externals/gluetable.h"
#include "media/sound/playroutes.h"
#include "platform/core/gluelibrary.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/poofeffect.h"
#include "platform/gui/screens.h"
#include "platform/gui/windowports.h"
#include "properties/propertyconverters.h"
#include "render/screenlock.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/conversions.h"

namespace {

constexpr short kErrNoAt = 76;
constexpr short kErrNotAPoint = 39;
constexpr SInt32 kPoofEffect = 10;

SInt32 packed(SInt16 high, SInt16 low) { return SInt32((UInt32(UInt16(high)) << 16) | UInt16(low)); }

// The glue shows its effects through a player the engine gives it once it is loaded.
void giveplayer() {
  static bool given = false;
  if (given || mainglobals.gluetable == nullptr || InitCocoaBundles() != 0) return;
  using setter = void (*)(void (*)(int32_t, float, float, float, float));
  if (auto set = reinterpret_cast<setter>(GlueLibrarySymbol(gluetable()->textglue, "SetAnimationPlayer"))) {
    set(playanimationeffect);
    given = true;
  }
}

}  // namespace

short playpoof(hier* context, atom* atoms, const char* source, Handle variables) {
  long at = 1;
  if (atoms[at].token == tkeffect) ++at;
  if (atoms[at].token != tkat) return kErrNoAt;
  long used = 0;
  short h = 0, v = 0;
  if (const short err = getloc(context, atoms + at + 1, source, variables, &used, &h, &v)) return err;
  at += 1 + used;
  SInt16 width = 0, height = 0;
  if (atoms[at].token == tkusing) {
    short sh = 0, sv = 0;
    short err = getloc(context, atoms + at + 1, source, variables, &used, &sh, &sv);
    if (err == 0) {
      width = sh;
      height = sv;
    } else if (err == kErrNotAPoint) {
      SInt32 n = 0;
      used = 0;
      if ((err = readnumber(context, atoms + at + 1, source, variables, &used, &n))) return err;
      width = height = SInt16(std::clamp<SInt32>(n, 0, 32767));
    } else {
      return err;
    }
    at += 1 + used;
  }
  if (!statementends(atoms[at].token)) return kErrWordsLeft;
  WindowRef window = mainglobals.current.window;
  if (window == nullptr) return 0;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(window));
  Point point{SInt16(v), SInt16(h)};
  LocalToGlobal(&point);
  const Rect screen = (**GetMainDevice()).gdRect;
  Point flipped{};
  InvertQDPoint(&flipped, point, &screen);
  giveplayer();
  // 211 when the glue cannot be loaded: the poof did not play.
  const short err = showanimationeffect(kPoofEffect, packed(flipped.h, flipped.v), packed(width, height));
  SetPort(saved);
  return err;
}

void installpoof() { playhooks.playpoof = playpoof; }
