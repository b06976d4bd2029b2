// Volume events: mounts and unmounts seen in the system's mount table, sent to the application's
// handlers as volume mounted and unmounted events.
#pragma once

// Starts watching the mount table (once); the volumes mounted now are the ones known.
void WatchVolumes();
// Reads the mount table again and sends an event for each volume that came or went since.
void CheckVolumes();
