// Free names for temporary RTFD packages in a folder: "%8lu.rtfd" (the number right-aligned in
// eight places), the number taken from a source the caller gives (the C library's random number
// in the program, a fixed one in a test). Nothing is written.
#pragma once

#include <QString>

#include <functional>

// The first name of up to 100 drawn numbers that no file in the folder has yet; empty when every
// draw named a file that exists.
QString freepackagepath(const QString& folder, const std::function<unsigned long()>& draw);
