// Unmounting and ejecting a disk through UDisks2 on the system bus.
//
// The block device whose file system is mounted at the volume's root is found among the objects
// UDisks2 manages (org.freedesktop.DBus.ObjectManager.GetManagedObjects: object paths, each with
// its interfaces and their properties; a file system's "MountPoints" are NUL-terminated byte
// strings, a block's "Drive" names its drive, a drive's "Ejectable" says whether it can be
// ejected); its file system is unmounted (Filesystem.Unmount), then its drive ejected
// (Drive.Eject) when it can be.
#pragma once

#include <string>

#include "platform/core/mactypes.h"

class QDBusConnection;

// 0; -47 with *busy set when UDisks2 says the device is busy; -35 when no file system UDisks2
// knows is mounted at root; -5000 when UDisks2 cannot be reached or refuses; -36 for another
// failure.
OSErr EjectVolumeAt(const std::string& root, bool* busy);
// The same over a connection of the caller's: the system bus, or a peer standing in for UDisks2.
OSErr EjectVolumeOver(const QDBusConnection& bus, const std::string& root, bool* busy);
