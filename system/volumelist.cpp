// The volume list, the names for the volume function and the ejection of a volume.
#include "system/volumelist.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/files/volumes.h"
#include "platform/core/files/volumeusers.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/ipc/volumeeject.h"
#include "shell/globals.h"
#include "store/memoryguard.h"
#include "values/strings.h"

namespace {

constexpr std::string_view kUnknown = "Unknown";
constexpr short kNoMemory = 37;
constexpr UInt8 kReturn = 13;

// The list, from start-up to the end of the process.
Handle volumelist = nullptr;

long entrycount() {
  return volumelist != nullptr ? long(GetHandleSize(volumelist) / Size(sizeof(volumeentry))) : 0;
}

volumeentry* entries() { return reinterpret_cast<volumeentry*>(*volumelist); }

volumeentry entryof(const VolumeInfo& info) {
  volumeentry entry{};
  entry.volume = info.vRefNum;
  entry.locked = info.readOnly ? 1 : 0;
  if (info.name.size() <= 255) SetPascal(entry.name, info.name);
  return entry;
}

bool append(const volumeentry& entry) {
  if (volumelist == nullptr && (volumelist = NewHandle(0)) == nullptr) return false;
  return PtrAndHand(&entry, volumelist, Size(sizeof entry)) == noErr;
}

long find(SInt16 volume) {
  for (long i = 0; i < entrycount(); ++i)
    if (entries()[i].volume == volume) return i;
  return -1;
}

}  // namespace

short buildvolumelist() {
  if (volumelist != nullptr) DisposeHandle(volumelist);
  volumelist = NewHandle(0);
  if (volumelist == nullptr) return kNoMemory;
  for (const VolumeInfo& info : MountedVolumes())
    if (!append(entryof(info))) break;
  return 0;
}

short addVolumeToList(SInt16 volume, StringPtr name) {
  SetPascal(name, kUnknown);
  RescanVolumes();
  const std::optional<VolumeInfo> info = FindVolume(volume);
  if (!info) return 0;
  const volumeentry entry = entryof(*info);
  if (entry.name[0] > 0) BlockMoveData(entry.name, name, entry.name[0] + 1);
  append(entry);
  return 1;
}

short removeVolumeFromList(SInt16 volume, StringPtr name) {
  SetPascal(name, kUnknown);
  const long at = find(volume);
  if (at < 0) return 0;
  BlockMoveData(entries()[at].name, name, entries()[at].name[0] + 1);
  const long count = entrycount();
  std::memmove(entries() + at, entries() + at + 1, size_t(count - at - 1) * sizeof(volumeentry));
  SetHandleSize(volumelist, Size(count - 1) * Size(sizeof(volumeentry)));
  return 1;
}

short isvolocked(SInt16 volume) {
  if (const long at = find(volume); at >= 0) return entries()[at].locked;
  const std::optional<VolumeInfo> info = FindVolume(volume);
  return !info || info->readOnly ? 1 : 0;
}

void buildvolumes(Handle text) {
  for (long i = 0; i < entrycount(); ++i) {
    const volumeentry entry = entries()[i];
    if (nomemory(entry.name[0] + 1) != 0) return;
    if (entry.name[0] > 0 && PtrAndHand(entry.name + 1, text, entry.name[0]) != noErr) return;
    if (i + 1 < entrycount() && PtrAndHand(&kReturn, text, 1) != noErr) return;
  }
}

OSErr UnmountAndEject(SInt16 volume) {
  const std::optional<VolumeInfo> info = FindVolume(volume);
  if (!info) return nsvErr;
  bool busy = false;
  const OSErr err = EjectVolumeAt(info->root, &busy);
  if (!busy) return err;
  std::string process;
  if (ProcessUsingFolder(info->root, &process) == 0) return err;
  const std::string message = "Process " + UTF8ToMacRomanLossy(process) + " is currently using that volume";
  Str255 text;
  SetPascal(text, message);
  if (mainglobals.resulttext != nullptr) stringtohand(text, mainglobals.resulttext);
  return noErr;
}

void disposevolumelist() {
  if (volumelist != nullptr) DisposeHandle(volumelist);
  volumelist = nullptr;
}
