// Which items the file and picture choosers show: folders always; files by their file type or by
// the extension of their name; aliases (symbolic links) by what they lead to, or, when that is
// gone, by what they recorded.
#pragma once

#include <string>
#include <vector>

#include "platform/core/mactypes.h"

struct chooserfilter {
  std::vector<OSType> types;            // file types, compared ignoring case
  std::vector<std::string> extensions;  // Mac Roman, each with its period, compared ignoring case
};

// The file chooser with extensions: a file shows by its type or its name's part from the last
// period on. A link that can be followed shows by its target; a dangling one hides unless its
// target lay on a volume that is not mounted, when the target's recorded name decides.
bool filechoosershows(const chooserfilter& filter, const std::string& posixpath);
// The picture chooser: a file shows when its type or its lower-cased extension (without the
// period) is one of the image readers'; a link shows by its target and hides when dangling.
bool picturechoosershows(const std::vector<OSType>& imagetypes, const std::vector<std::string>& imageextensions,
                         const std::string& posixpath);
// The extensions as patterns of names for a system dialog that matches case: ".jpg" becomes
// "*.[jJ][pP][gG]"; one without its period matches nothing and gives no pattern.
std::vector<std::string> extensionpatterns(const std::vector<std::string>& extensions);
