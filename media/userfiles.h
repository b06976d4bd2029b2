// The files that scripts open for reading and writing, and the recorders that hold files open.
#pragma once

// Closes every user file that scripts opened, the picture-sequence recording file and the movie
// being recorded; always 0.
short closealluserfiles();
