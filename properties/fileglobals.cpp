// Global properties of files and the system: the creator and type of written text files, the
// folder the file dialogs start in, resource forks and the appearance probe.
#include <array>
#include <cstring>

#include "platform/core/files/filetypes.h"
#include "properties/globalrows.h"
#include "script/atom.h"
#include "system/locate.h"
#include "system/pathforms.h"
#include "values/conversions.h"

namespace {

constexpr short kErrNoMemory = 37;
constexpr short kResultNoFolder = 114;
constexpr SInt16 tkempty = 5005;
constexpr SInt16 tknone = 11212;
constexpr Size kFileTypeSize = 8;

short getfiletype(fred* value) { return handtonewfred(mainglobals.filetype, value); }
// "????????" with the value's first bytes over its start; an empty value gives eight zero bytes.
short setfiletype(const globalinput& in) {
  Str255 text;
  fredtotext(in.value, text);
  char bytes[kFileTypeSize];
  std::memset(bytes, text[0] == 0 ? 0 : '?', sizeof bytes);
  std::memcpy(bytes, text + 1, std::min<size_t>(text[0], sizeof bytes));
  if (mainglobals.filetype == nullptr) mainglobals.filetype = NewHandle(0);
  if (mainglobals.filetype == nullptr || PtrToXHand(bytes, mainglobals.filetype, kFileTypeSize) != noErr) {
    return kErrNoMemory;
  }
  return 0;
}

short getdefaultfolder(fred* value) {
  // A zero vref means no folder is set; setdefaultfolder stores that state for an empty value and
  // for none.
  const folderref folder = mainglobals.dialogfolder;
  if (folder.vref == 0) return textonewfred("none", value);
  const FSRef ref{folder.vref, 0, UInt32(folder.dirid)};
  Handle path = nullptr;
  if (const SInt32 err = FSRefMakeHFSPath(&ref, &path)) return short(err);
  const short result = handtonewfred(path, value);
  DisposeHandle(path);
  return result;
}
short setdefaultfolder(const globalinput& in) {
  // The word as written decides, so none is caught only as that keyword; a variable holding the
  // text none goes on to be looked up as a path.
  const SInt16 first = in.valueatoms[0].token;
  Handle path = nullptr;
  if (const short err = fredtonewh(in.value, &path)) return err;
  short result = 0;
  if (first == tkempty || first == tknone || GetHandleSize(path) == 0) {
    mainglobals.dialogfolder = folderref{};
  } else if (folderref found{}; dirthere(path, &found.dirid, &found.vref) && found.dirid != 0) {
    // Stored only after dirthere has found the folder, so a failed lookup leaves the earlier
    // dialog folder in force.
    mainglobals.dialogfolder = found;
  } else {
    result = putresulttext(kResultNoFolder);
  }
  DisposeHandle(path);
  return result;
}

using G = globalrecord;

// A null setter makes a property read-only: 4126 has a row, so globalpending is false for it and
// setglobal ends in 43, not 124.
const auto rows = std::to_array<globalrow>({
    {4114, getfiletype, setfiletype, globalparse::expression, 0},
    {4083, getdefaultfolder, setdefaultfolder, globalparse::expression, 0},
    flagrow<&G::openresourceforks>(4197),
    {4126, getflagfield<&G::hasappearancemgr>, nullptr, globalparse::expression, 0},
});

}  // namespace

std::span<const globalrow> fileglobalrows() { return rows; }
