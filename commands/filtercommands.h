// The picture filter commands and the filter form of `disabled`: filters of a graphic removed,
// enabled or disabled.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// remove filter index-or-name of graphic | remove [the] filters of graphic: the atoms start at
// `filter`, `filters` or `the`. 2 for another target word or an object that is no graphic or is a
// line, 5 without `of`; the expression's and the reference's errors.
short removefilters(hier* context, atom* atoms, const char* source, Handle variables);
// enable|disable filter index-or-name of graphic | enable|disable [the] filters of graphic: the
// same targets and errors.
short enablefilters(hier* context, atom* atoms, const char* source, Handle variables);

// [the] disabled of [the] filter index-or-name of graphic, the atoms at `the` or the property word:
// true while the filter is not enabled; *used covers the phrase. 185 for a reference that is no
// graphic, 59 when the graphic has no such filter, 2 when its state cannot be read.
short getfilterdisabled(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// set [the] disabled of [the] filter ... of graphic to value, the atoms after `set`: the filter's
// enabled flag becomes the value's inverse. 7 without `to`, 19 for words after the value, 11 for an
// object that is no button, field or graphic, 185 for another, 59 for no such filter.
short setfilterdisabled(hier* context, atom* atoms, const char* source, Handle variables);
