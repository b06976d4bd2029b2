// Pens and colours of the object renderers: ink codes to pen modes, the shadow patterns and grays
// of buttons and fields, the pen, fill and text colours taken from the current colour table and
// dimmed in inactive windows, the dimmed-text test and the one-bit bitmap allocator.
#pragma once

#include "platform/core/draw/qdtypes.h"

struct spot;

// The pattern form of the eight copy modes for inks 0-7; blend, addPin and subPin with their
// operation colours; any other ink below 256 as it stands, alpha inks as transparent. With colour
// drawing off every ink of 8 and more is pattern copy.
void penmode(SInt16 ink);
// Pen mode, pattern and colour of a button's or field's shadow from its shade code (low byte).
void shadowpat(SInt16 shade);
// The ten shadow patterns, by shade code 0-9.
const Pattern& shadowpattern(int code);

// Fore and back colours from the current colour table, dimmed while the window is inactive;
// nothing while colour drawing is off.
void setpenforeback(UInt8 fore, UInt8 back);
void setfillforeback(UInt8 fore, UInt8 back);
void setextforeback(UInt8 fore, UInt8 back);
// The same entries undimmed (the objects without autoDim); nothing while colour drawing is off.
void settableforeback(UInt8 fore, UInt8 back);
// The colour setter an object uses: dimming with autoDim, straight from the table without.
enum class colourkind { pen, fill, text };
void setspotforeback(const spot& s, colourkind kind, UInt8 fore, UInt8 back);

void grayPenRGB(RGBColor* colour);
void grayFillRGB(RGBColor* colour);
void grayTextRGB(RGBColor* colour);
// The window objects are drawn into is active: no current window, or hilited with an active root.
bool drawingactive();

// Field and object text is to be drawn dimmed.
Boolean textShouldBeGrayed();
void setPrintingAFieldFlag(SInt16 flag);

// A one-bit bitmap over r, rows in whole 16-bit words; 0, or the memory check's error, or 37.
OSErr NewBitMap(BitMap* bitmap, const Rect* r);

// The editing outline of objects whose edges are otherwise invisible: rows AA 55 AA 55 ...
constexpr Pattern kgrayoutline{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
// The disabled gray of names and graphics.
constexpr RGBColor kdisabledgray{0x88B8, 0x88B8, 0x88B8};
