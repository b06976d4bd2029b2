// Visual effects: the queue of effects for the next card change and the driver that shows the
// current card through them (or by a plain copy), with the lookup of effect descriptions.
#pragma once

#include "platform/gui/draw/gworld.h"

struct file;

// One queued effect. A null name is a plain copy.
struct visualeffect {
  Handle name;  // text of the effect's name, no length byte; owned by the queue once pushed
  SInt16 speed;
  SInt16 target;  // effecttarget...
  SInt16 spare;   // kept with the entry, never read
};

enum : SInt16 {
  effecttargetblack = 0,
  effecttargetcard = 1,
  effecttargetgray = 2,
  effecttargetinverse = 3,
  effecttargetwhite = 4,
};

constexpr SInt16 kEffectQueueSize = 10;

// Queues an entry: true, or false when ten are queued (the entry's name is then disposed).
Boolean pusheffect(const visualeffect* entry);
// The next entry copied out (its name becomes the caller's): true, or false when none is left.
Boolean popeffect(visualeffect* entry);
// Empties the queue, disposing the names of entries that never ran; with a non-zero flag also
// puts the current card window's default buttons and progress bars back.
void cleareffect(SInt16 flag);
// Entries queued and not yet run.
SInt16 queuedeffects();

// Shows the current card through the queued effects (a plain copy when none is queued), within
// region when given. frameflag non-zero also draws the grow box and scroll bars. Nothing happens
// while no card window is current or its screen is locked by a script (pen hidden): the queue
// stays for a later call.
void draweffect(SInt16 frameflag, RgnHandle region);
// Copies r from the world to the same rectangle of the current port and flushes the window.
void plain(GWorldPtr world, const Rect* r);

// The description of a named effect: 0 and a new handle (the caller's), or 1 when no `tran`
// resource of that name (or id, for a name that is a whole number) exists in the current
// project, the shared file or the engine's own resources, searched in that order.
SInt16 getran(ConstStr255Param name, Handle* description);
// 1 and a new handle with a copy of the data of the project's `tran` resource with that name
// (name key and name, case aside) or, for a null name, that id; 0 when there is none or the
// resource book cannot be read.
SInt16 lowgetrandata(file* project, ConstStr255Param name, UInt32 keyorid, Handle* data);
