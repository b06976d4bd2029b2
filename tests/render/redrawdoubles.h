// Test doubles of the redraw calls the offscreen world makes: how many redraws were asked for.
#pragma once

extern int redrawcount;
