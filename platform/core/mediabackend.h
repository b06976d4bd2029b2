// Whether the media backend that plays movies and sounds is installed on this machine.
#pragma once

// True when the backend's library loads; asked once, then remembered.
bool MediaBackendPresent();
