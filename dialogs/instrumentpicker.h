// The instrument picker of `ask instrument`: the person picks one of the sound bank's instruments,
// in dialog 680 or on the console.
//
// The console: the prompt, the instruments one a line by number and name, the one selected, then
// the buttons:
//   instrument: <prompt>
//     1 Yamaha Grand Piano
//     …
//     16385 Standard
//   selected: 1 Yamaha Grand Piano
//   OK (default)  Cancel (cancel)
// A reply naming an instrument by its number or its name (any case) chooses it; empty, OK and the
// end of input choose the one selected; the escape line and Cancel cancel. A reply that names
// neither is refused on a line of its own and read again.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/core/mactypes.h"
#include "platform/media/mediaplatform.h"

// The instrument form of ask once its operands are read: the prompt and the number of the
// instrument selected first. Without a sound bank, or when the bank has no instrument of that
// number, nothing happens. Cancel empties `it` and puts result text 1 into `the result`; a choice
// puts the instrument's number into `it` and leaves the result alone. 0 or a script error.
short askinstrument(ConstStr255Param prompt, long number, Handle variables);
// The console form over the bank's instruments, the one at `selected` selected first: the index
// of the instrument chosen, none when cancelled.
std::optional<std::size_t> consoleinstrument(ConstStr255Param prompt, const std::vector<bankinstrument>& bank,
                                             std::size_t selected);
