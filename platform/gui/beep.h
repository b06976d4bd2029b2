// The system alert sound.
#pragma once

// Sounds the alert on a display; does nothing headless or before the application exists.
// The duration is ignored: the desktop decides the sound.
void SysBeep(short duration);
