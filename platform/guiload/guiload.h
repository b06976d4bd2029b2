// The GUI layer loaded on demand: programs that can run without windows link a stub of it, which
// brings the layer in on the first call of one of its routines.
#pragma once

// Runs start once the GUI layer is in, before the call that brought it in goes on; at once where
// the program links the layer itself, or when it is already in. start makes the program's
// application, headless, and may call into the layer; the layer may then be brought in only from
// the thread that registered it. Until then the stub answers the headless screen (unless the
// environment describes others now) without loading the layer.
void whenheadlessguiloaded(void (*start)());
