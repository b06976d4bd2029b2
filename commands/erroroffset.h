// errorOffset: where the first error of the run lies in its object's script.
#pragma once

struct fred;

// "line,line start,offset" of the recorded error, the line counted from 1 in the plain text of the
// object's script; empty when no error is recorded or the object has no script. The reading of
// the recorded reference's error when it does not resolve; 2 for the program or a missing shared
// file.
short erroroffset(fred* value);
