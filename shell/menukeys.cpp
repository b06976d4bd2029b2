// The menu lines the event loop asks about, and command keys matched to menu items.
#include "platform/core/macroman.h"
#include "platform/gui/events.h"
#include "platform/gui/menus.h"
#include "shell/globals.h"
#include "shell/menukeys.h"
#include "shell/menusets.h"
#include "store/objectrecords.h"

#include <algorithm>

// Matches a typed command key to a menu choice, first through MenuKey and then against the current
// Help line's item records, and counts the set's lines, capped at 32767 to fit the result.
SInt16 countmenulines() { return SInt16(std::min<SInt32>(currentnumlines(), 32767)); }

SInt32 MenuEvent(const EventRecord* event) {
  const unsigned char key = UInt8(event->message & charCodeMask);
  if (const SInt32 found = MenuKey(key)) return found;
  const std::vector<menuline>& lines = currentline();
  const auto helpat = std::find_if(lines.begin(), lines.end(), [](const menuline& l) { return l.kind == kHelpLine; });
  const SInt32 help = mainglobals.helpmenuinserted && helpat != lines.end() ? SInt32(helpat - lines.begin()) : -1;
  if (help < 0) return 0;
  const menuline& line = currentline()[size_t(help)];
  const long count = line.items ? countof<menuitem>(line.items) : 0;
  for (long k = 0; k < count; ++k) {
    const SInt16 cmd = recordsof<menuitem>(line.items)[k].commandkey;
    // A commandkey of 0 means none; both sides are uppercased, so case does not matter.
    if (cmd != 0 && MacRomanUpper(UInt8(cmd)) == MacRomanUpper(key)) {
      HiliteMenu(kHelpMenuID);
      // The id is the line's own, not kHelpMenuID, so docommand takes no Help items off: index 3,
      // record 1 give 0x00040002.
      return SInt32(UInt32(UInt16(help + 1)) << 16 | UInt16(k + 1));
    }
  }
  return 0;
}
