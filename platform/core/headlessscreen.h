// The one screen of a headless run, known before any application starts.
#pragma once

#include "platform/core/mactypes.h"

// 800 x 600, as the engine's layouts expect of a small screen.
constexpr SInt16 kHeadlessScreenWidth = 800;
constexpr SInt16 kHeadlessScreenHeight = 600;

// True when QT_QPA_PLATFORM already names a file that describes the offscreen platform's screens
// (tests of several screens): a headless run then has those instead.
bool headlessscreensgiven();
