// Helpers of the system tests: a temporary tree addressed by HFS paths.
#pragma once

#include "platform/core/files/filetypes.h"
#include "platform/core/mactypes.h"

#include "tests/support/tempdir.h"

#include <string>

// A temporary folder on the boot volume with its HFS path and folder id.
class HFSTree {
 public:
  HFSTree();
  // "Disk:...:kvtest-xxxx:" + relative (a ':'-separated path inside the tree).
  std::string hfs(const std::string& relative = "") const;
  std::string posix(const std::string& relative = "") const;
  SInt32 folderid(const std::string& relative = "") const;  // 0 when the folder is missing
  void makefolder(const std::string& relative) const;
  void makefile(const std::string& relative, const std::string& bytes = "") const;

 private:
  TempDir dir_;
  std::string hfsroot_;
};

Handle texthandle(const std::string& text);
std::string textof(Handle h);
std::string pascaltext(ConstStr255Param s);
