// The volume list: the mounted volumes with their names and lock state, built at start-up and
// changed by the mount and unmount events; and the ejection of a volume for the unmount command.
//
// Entries of 260 bytes in the order of the volume index at start-up, then of mounting:
//   i16 volume reference number
//   i16 locked: 1 for a volume mounted read-only, else 0
//   256 bytes: length byte and up to 255 bytes of the name in Mac Roman (empty when unknown)
#pragma once

#include "platform/core/mactypes.h"

struct volumeentry {
  SInt16 volume;
  SInt16 locked;
  Str255 name;
};
static_assert(sizeof(volumeentry) == 260);

// 0, or 37 when the new list cannot be had; replaces the list.
short buildvolumelist();
// 1 with the volume's name (empty: "Unknown") and its entry appended; 0 when the volume is not
// mounted (the name is then "Unknown").
short addVolumeToList(SInt16 volume, StringPtr name);
// 1 with the first entry of that volume removed and its name given; 0 when none is listed (the
// name is then "Unknown").
short removeVolumeFromList(SInt16 volume, StringPtr name);
// 1 when the volume is locked; one that is not listed is asked for directly (unknown: locked).
short isvolocked(SInt16 volume);
// Appends the listed names to the text, a return between two.
void buildvolumes(Handle text);
// Unmounts and ejects the volume: 0, -35 for an unknown volume, -47 when it is busy and no
// process can be named, -5000 without UDisks2. A refusal by a process that uses the volume
// answers 0 with "Process <name> is currently using that volume" in the result.
OSErr UnmountAndEject(SInt16 volume);
// The end of the process releases the list.
void disposevolumelist();
