// The heads of an X display joined by Xinerama alone: the toolkit sees such a display as its first
// head, so the heads come from the X server itself.
#pragma once

#include <QRect>

#include <vector>

// Each head's rectangle on the desktop; empty off X or without Xinerama.
std::vector<QRect> xineramaheads();
