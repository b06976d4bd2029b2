// The program chooser of `answer program`: the running programs of this machine, or of another
// reached by its dotted-quad address, in dialog 670 or on the console; the answer is the chosen
// program's address "eppc://<host>/<program>".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/mactypes.h"
#include "platform/gui/dialogs/dialogs.h"

struct hier;
struct atom;

// The rest of `answer program` from the word `program`: 0 or a script error.
short answerprogram(hier* context, atom* atoms, const char* source, Handle variables);
// The dialog: the address on entry is the machine listed first (empty: this one); after OK (1) it
// is the chosen program's address. 1 or 2.
short runanswerprogramX(ConstStr255Param prompt, Str255 address);
// The externals' entry: the chosen address, or result text 1 after cancel; 0.
short xanswerprogram(ConstStr255Param prompt, ConstStr255Param defaultaddress, Str255 answer);

// The rows for an address (Mac Roman): this machine's programs for an empty or the local
// address; otherwise the programs of the host the address names, the address becoming
// "eppc://<host>". 0 listed, 1 the machine could not be asked, 2 (with a beep) no usable address.
short populateprocesslist(std::vector<std::string>* rows, std::string* address, std::string_view local);
// The host of an eppc URL when it is four decimal numbers below 256 separated by periods.
std::optional<std::string> dottedquadhost(std::string_view url);
// A remote program's URL path as a row: its percent escapes decoded, in Mac Roman, at most 255
// characters; none when it does not convert.
std::optional<std::string> programrow(std::string_view path);
// The chooser's filter: the list keys move the selection (OK active while a line is selected),
// other keys type into the address and empty the list.
Boolean PcomaRTPPCdlog(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
