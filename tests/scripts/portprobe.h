// The probe step of golden scripts: the colours of points of a window's port.
#pragma once

#include <string>
#include <string_view>

#include "platform/gui/windows.h"

// For a text of points "h,v h,v …" (whole numbers, two a point, apart by commas or spaces) in the
// port's local coordinates: "h,v RRGGBB" for each, joined by "; ", a point outside the port as
// "h,v outside". "no window" without a window, "points?" when the text is not pairs of numbers.
std::string probeport(WindowRef window, std::string_view points);
