// Connecting the movie layer to the rendering code, the window list, the event pass and the play,
// record, open and close commands.
#pragma once

void installmovies();
