// Controls on printed pages. A control drawn into a picture recorded for the page keeps its
// widget's drawing (paths and text, as the style paints them) and notes it in comments around
// its pixels; the page meets the comments and plays that drawing there instead of the pixels.
#pragma once

#include "platform/gui/controls.h"

class QPainter;
class QRectF;

// While on, controls drawn into a picture being recorded note themselves in it. The notes name
// drawings this process keeps, so such a picture serves it alone: it is printed and thrown away.
void notecontrolsinpictures(bool on);
// The drawings the notes name go.
void forgetnotedcontrols();
// Around a control's pixels in the current port: the opening note, then the closing one.
void notecontrolpixels(ControlRef control, bool opening);
// The drawing a comment opens (0 for other comments); *closes is set for the comment that ends
// a control's pixels.
UInt32 notedcontrol(SInt16 kind, SInt16 size, Handle data, bool* closes);
// The noted drawing played by the painter into at; false when there is none.
bool drawnotedcontrol(UInt32 drawing, QPainter& painter, const QRectF& at);
