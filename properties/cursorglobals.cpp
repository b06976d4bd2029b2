// Global properties of the cursor and the mouse: the shown cursor, the default cursor, the two
// cursor locks, and the speed of scripted drags (pixels a step, 0 jumps to the end).
#include <array>

#include "platform/gui/eventroutes.h"
#include "properties/cursorresources.h"
#include "properties/globalrows.h"
#include "shell/browseroutes.h"
#include "shell/windowentry.h"

namespace {

constexpr SInt16 kRefreshCursor = 2182;
constexpr short kErrCannotRead = 54;
constexpr SInt16 kDefaultCursorWhich = 1;

// The cursors are only ever set.
short getrefused(fred*) { return kErrCannotRead; }

short setcursor(const globalinput& in) { return setcursorvalue(in.value, mainglobals.current.project); }
short setdefaultcursor(const globalinput& in) {
  return findefaultcurs(in.value, kDefaultCursorWhich, mainglobals.current.project);
}

// Turning object cursors on shows the cursor of the object under the mouse at once.
short setallowobjectcursors(const globalinput& in) {
  if (const short err = fredtoflag(in.value, &mainglobals.allowobjectcursors)) return err;
  if (mainglobals.allowobjectcursors != 0 && mainglobals.lockcursor == 0 && browsehooks.objectcursor != nullptr &&
      eventhooks.GetMouse != nullptr) {
    Point where{};
    eventhooks.GetMouse(&where);
    browsehooks.objectcursor(kRefreshCursor, where);
  }
  return 0;
}

using G = globalrecord;

const auto rows = std::to_array<globalrow>({
    {4080, getrefused, setcursor, globalparse::expression, 0},
    {4082, getrefused, setdefaultcursor, globalparse::expression, 0},
    flagrow<&G::lockcursor>(4167),
    numberrow<&G::dragspeed>(4104),
    {4005, getflagfield<&G::allowobjectcursors>, setallowobjectcursors, globalparse::expression, 0},
});

}  // namespace

std::span<const globalrow> cursorglobalrows() { return rows; }
