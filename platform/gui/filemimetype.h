// The type of a document as the desktop names it ("text/plain"), by its name and its content.
#pragma once

#include <string>

// The MIME type of the file or folder at the POSIX path (UTF-8); "application/octet-stream" for
// a file nothing tells apart, "inode/directory" for a folder.
std::string MimeTypeOfFile(const std::string& path);
