// What window highlighting calls of the native controls' parking: declared here with the
// signature that module gives it, and defined by it (tests bring doubles).
#pragma once

struct wind;

// Parks the pulsing default buttons of the entry's card and background off-screen.
void SquashThrobbers(wind* entry);
