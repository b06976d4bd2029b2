// The toolkit side of a window: its top-level widget, its look, its place on screen and the
// picture it shows. Inside the platform layer only.
#pragma once

#include "platform/core/draw/regiondata.h"
#include "platform/gui/windows.h"

// Makes the window's widget (hidden) at its content rectangle.
void MakeWindowWidget(WindowRef window);
void DestroyWindowWidget(WindowRef window);
// Applies definition, class and attributes to the widget's frame hints.
void ApplyWindowLook(WindowRef window);
void ApplyWindowTitle(WindowRef window);
void ApplyWindowVisibility(WindowRef window);
void ApplyWindowGeometry(WindowRef window);
// A window with a definition procedure takes the shape of its structure region, asked anew.
void ApplyWindowShape(WindowRef window);
// True with the content rectangle (global) while the window system holds the window maximised:
// then its place and size are the window system's, whatever the window layer asks.
Boolean WindowSystemPlacement(WindowRef window, Rect* content);
void ApplyWindowAlpha(WindowRef window);
// The widget minimised or restored as the record says (heard back as no collapse of the user's).
void ApplyWindowCollapse(WindowRef window);
// Copies an area (content coordinates) of the port into the picture shown and repaints it.
void PresentWindowArea(WindowRef window, const RegionData& area);
// The picture shown follows a new content size (what both sizes share stays).
void ResizeWindowPicture(WindowRef window);
// The frame widths the window system reports (top, left, bottom, right), 0 without a frame.
Rect WindowFrameWidths(WindowRef window);
// The widget a dialog, alert, chooser or the about box belongs to: the frontmost visible document
// window other than `except`, null when there is none.
class QWidget;
QWidget* DialogOwnerWidget(WindowRef except);
// Waits (a second at most, reading only the window system's answers) until the widget just shown
// is exposed, then paints it: it is on the screen at once, though long work may follow.
void ShowWidgetAtOnce(QWidget* widget);
// Stacks the visible widgets as the window list orders them.
void RestackWindowWidgets();
void ActivateWindowWidget(WindowRef window);
// The menu bar the window shows above its content, null when it shows none; its height, 0 then.
class QMenuBar;
QMenuBar* WindowMenuBar(WindowRef window);
int WindowMenuBarHeight(WindowRef window);
// Hands a move of the window by the mouse held down to the window manager: false when it
// cannot take it (then the caller moves the window itself).
bool StartWindowSystemMove(WindowRef window);
