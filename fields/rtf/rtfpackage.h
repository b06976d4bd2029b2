// RTFD packages: a folder holding "TXT.rtf" and the attachments its NeXTGraphic groups name.
//
// Attachment names come from documents and objects, so only plain names are used: no "/", no
// "..", no leading dot, no NUL, 1 to 255 bytes (Mac Roman inside, UTF-8 on disk).
#pragma once

#include "platform/core/files/filetypes.h"

#include <string>
#include <string_view>

inline constexpr std::string_view kPackageTextName = "TXT.rtf";

bool IsPlainAttachmentName(std::string_view name);
// The POSIX path of the folder holding the item; empty when it cannot be found.
std::string PackageFolderOf(const FSSpec& item);
// The POSIX path of a plain name in the folder.
std::string AttachmentPath(const std::string& folder, std::string_view name);
// Writes the attachment whole (a failure leaves no half file); false when it cannot be written.
bool WriteAttachment(const std::string& path, std::string_view bytes);
