// Opening and closing a project's resource fork with its fonts.
#include "store/resourcefork.h"

#include <map>
#include <string>
#include <vector>

#include "platform/core/files/items.h"
#include "platform/core/files/resourcefork.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/fontactivation.h"
#include "render/controllife.h"
#include "render/redraw.h"
#include "render/controlroutes.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/projectrecord.h"

namespace {

constexpr ResType kFontType = fourcc("sfnt");

// The fonts each project activated, withdrawn when its fork closes.
std::map<const file*, std::vector<int>>& activefonts() {
  static std::map<const file*, std::vector<int>> fonts;
  return fonts;
}

void activatefonts(file* f) {
  std::vector<int>& ids = activefonts()[f];
  const short count = Count1Resources(kFontType);
  for (short i = 1; i <= count; ++i) {
    Handle font = Get1IndResource(kFontType, i);
    if (font == nullptr) continue;
    const int id = ActivateFontData({*font, size_t(GetHandleSize(font))});
    if (id >= 0) ids.push_back(id);
    ReleaseResource(font);
  }
}

void deactivatefonts(file* f) {
  const auto it = activefonts().find(f);
  if (it == activefonts().end()) return;
  for (const int id : it->second) DeactivateFont(id);
  activefonts().erase(it);
}

void dumpbuttoncontrols(Handle spots) {
  if (spots == nullptr || *spots == nullptr) return;
  const long count = long(GetHandleSize(spots) / Size(sizeof(spot)));
  for (long i = 0; i < count; ++i) {
    spot& s = reinterpret_cast<spot*>(*spots)[i];
    if (s.spotclass == classbutton) dumpspotcontrol(&s);
  }
}

// The project's windows, last entry first, get their controls made anew in the fork's fonts.
void redrawprojectwindows(file* f) {
  for (SInt16 i = SInt16(mainglobals.windcount - 1); i >= 0; --i) {
    wind& entry = reinterpret_cast<wind*>(*mainglobals.windlist)[i];
    if (entry.project != f) continue;
    dumpbuttoncontrols(entry.cardspots);
    dumpbuttoncontrols(entry.backspots);
    drawedit(&entry, nullptr);
  }
}

}  // namespace

void doresources(file* f, short open) {
  if (f == nullptr || f->application != 0) return;
  if (open == 0) {
    if (f->fs.resourcefork == 0) return;
    deactivatefonts(f);
    CloseResFile(f->fs.resourcefork);
    f->fs.resourcefork = 0;
    return;
  }
  if (f->fs.resourcefork != 0) {
    UseResFile(f->fs.resourcefork);
    return;
  }
  std::string path;
  if (PathOfRef(&f->fs.ref, &path) != noErr) return;
  short fork = OpenResStorage(SidecarResourceStorage(path), fsRdWrPerm);
  if (fork == -1) fork = OpenResStorage(SidecarResourceStorage(path), fsRdPerm);
  if (fork == -1) return;
  f->fs.resourcefork = fork;
  activatefonts(f);
  if (mainglobals.windlist != nullptr) redrawprojectwindows(f);
}
