// What the standard procedures hand to a picture being recorded in their port.
//
// Each hook answers true when the port is recording: the call is then recorded (when the pen
// lets it draw) and the standard procedure draws nothing.
#pragma once

#include "platform/gui/draw/port.h"

bool RecordRectCall(GrafPtr port, UInt16 shapeOpcode, GrafVerb verb, const Rect& r);  // rect, rrect, oval
bool RecordRRectCall(GrafPtr port, GrafVerb verb, const Rect& r, SInt16 ovalWidth, SInt16 ovalHeight);
bool RecordArcCall(GrafPtr port, GrafVerb verb, const Rect& r, SInt16 startAngle, SInt16 arcAngle);
bool RecordPolyCall(GrafPtr port, GrafVerb verb, PolyHandle poly);
bool RecordRgnCall(GrafPtr port, GrafVerb verb, RgnHandle rgn);
bool RecordLineCall(GrafPtr port, Point from, Point to);
bool RecordTextCall(GrafPtr port, const void* text, SInt16 count);
bool RecordBitsCall(GrafPtr port, const BitMap* bits, const Rect& src, const Rect& dst, SInt16 mode, RgnHandle mask);
bool RecordCommentCall(GrafPtr port, SInt16 kind, SInt16 dataSize, Handle data);
// A port going away ends its recording; the picture handle stays its owner's.
void ForgetPortRecording(GrafPtr port);
