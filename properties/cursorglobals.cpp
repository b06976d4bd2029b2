// Global properties of the cursor: the shown cursor, the default cursor and the two cursor locks.
#include <array>

#include "platform/gui/eventhooks.h"
#include "properties/globalrows.h"
#include "shell/browsehooks.h"

namespace {

constexpr SInt16 kRefreshCursor = 2182;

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
    flagrow<&G::lockcursor>(4167),
    {4005, getflagfield<&G::allowobjectcursors>, setallowobjectcursors, globalparse::expression, 0},
});

}  // namespace

std::span<const globalrow> cursorglobalrows() { return rows; }
