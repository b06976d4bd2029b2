// The launch as Apple events: the event the engine sends itself for its command line, and a
// second launch handing its command line to the engine of the same program already running.
#pragma once

#include "platform/core/mactypes.h"

struct launchrequest;

// Sends ourselves 'aevt' `id` ('oapp', 'odoc' or 'pdoc'), handled at once; the documents (POSIX
// paths in the system's bytes, relative ones from the current folder) go as a list of file URLs
// in its direct parameter. The send's error.
OSErr sendlaunchevent(UInt32 id, const char* const* paths, int count);

// On the session bus, when an engine of this program owns its instance name: hands it the
// documents ('odoc'; 'rapp' without any) and then the messages as the lines of one 'dosc', and
// answers the run's exit status: 0; 2 when a document is missing (it is named on standard error
// and not handed over) or the running engine's reply to 'odoc' holds an error; 1 when its reply
// to 'dosc' holds one (its text on standard error) or it could not be reached. -1 when the launch
// starts its own engine: headless, without a session bus, with --new-instance, with --print (a
// running engine prints its current project, not the documents), or when no engine runs.
int handtorunningengine(const launchrequest& launch);
