// What the rendering code calls of the movie code: declared here for it to define (tests bring
// doubles).
#pragma once

struct wind;

// Redraws the controllers of a window's open movies after its card was drawn.
void updatemovies(wind* entry);
