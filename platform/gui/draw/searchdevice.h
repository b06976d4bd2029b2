// Temporary colour devices: an 8-bit device over a port's pixels whose colour table is a copy of
// a given one, made current while pictures or bits are copied into indexed paint bits.
#pragma once

#include "platform/gui/draw/gworld.h"

// A device over the port's pixels (72 dpi, one 8-bit component) with a copy of the table (the
// standard 8-bit table when null); null when the port has no pixels.
GDHandle NewSearchDevice(CGrafPtr port, CTabHandle table);
// Disposes a device made by NewSearchDevice with its table; null is ignored.
void DisposeSearchDevice(GDHandle device);
