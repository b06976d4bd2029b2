// The import list of a project's resource fork: resources moved into the project store when
// the project opens with its import flag set.
#pragma once

struct file;

// Acts on the list once: a writable project clears its import flag whatever the fork holds.
void initload(file* project);
