// Attributes of system windows that the platform takes only while a window is of some class.
#pragma once

#include "platform/gui/windows.h"

// Sets or clears one attribute of a system window.
inline void changeattribute(WindowRef window, WindowAttributes attribute, bool on) {
  ChangeWindowAttributes(window, on ? attribute : 0, on ? 0 : attribute);
}
// Sets and clears attributes while the window is of class `under`; its own class is given back.
void changeattributeunder(WindowRef window, WindowClass under, WindowAttributes set, WindowAttributes clear);
// Sets or clears one attribute while the window is of class `under`.
void changeattributeunder(WindowRef window, WindowClass under, WindowAttributes attribute, bool on);
// Sets or clears one attribute, in the window's own class or under class `under`; a side title
// bar (a floating-class attribute that other classes refuse) is taken off around the change and
// put back.
void changebesidesidetitle(WindowRef window, WindowAttributes attribute, bool on, bool sidetitle);
void changebesidesidetitle(WindowRef window, WindowClass under, WindowAttributes attribute, bool on, bool sidetitle);
