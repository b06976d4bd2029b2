// Tool dispatch: what a click in a card window does under the window's current tool.
#pragma once

#include "platform/core/mactypes.h"

struct wind;

// Object tools: universal, pointer, field, button, graphic, text and one that does nothing.
enum : SInt16 { tooluniversal = 600, toolpointer = 601, toolfield = 602, toolbutton = 603, toolgraphic = 604,
                toolnothing = 606 };
// Paint tools.
enum : SInt16 { toolbrush = 300, toolbucket = 301, tooleraser = 302, toollasso = 303, toolline = 304, toolcurve = 305,
                tooloval = 306, toolpencil = 307, toolpolygon = 308, toolrectangle = 309, toolregularpolygon = 310,
                toolroundrect = 311, toolselect = 312, toolspray = 313, toolpainttext = 314 };

// The click (sender 0 the real mouse, 1 the click command, 2 the drag command from start to
// finish) under the current window's tool, after a contextual click's "contextClick". 0, a
// message's or tool's error, -991 when a handler went elsewhere during a contextual click, 124
// for a tool code that names no tool.
SInt32 handletools(Point start, Point finish, SInt16 sender);
// The topmost object under the point, card objects first unless the background is being edited:
// the index in *spots, or -1. Paint graphics without a script let clicks through.
SInt16 clickedobject(Point pt, Handle* spots);
// The same in the window of an entry that need not be the current one.
SInt16 clickedobject(const wind& entry, Point pt, Handle* spots);
