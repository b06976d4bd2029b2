// What the engine remembers of the system clipboard: the generation it last saw and the one it
// last wrote, and the check that re-reads a clipboard another program changed.
#pragma once

// The clipboard changed since last seen: the engine's own clipboards are emptied and the system
// clipboard is imported afresh.
void checkscrap();
// Whether the system clipboard changed since the engine last saw it.
bool ScrapSeedHasChanged();
// Remembers the current clipboard as seen.
void SaveScrapSeed();
// Remembers the current clipboard as the one the engine wrote.
void SaveDeskScrapSeed();
