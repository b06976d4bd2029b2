// Marking an object changed for the next save, reporting what the save will miss.
#include "store/savemark.h"

#include <cstdio>

#include "store/objectcache.h"
#include "values/diagnostics.h"

void markforsaving(file* project, SInt32 id, const char* what) {
  if (project == nullptr) return;
  if (const OSErr err = changevir(project, id); err != noErr) {
    char line[128];
    std::snprintf(line, sizeof line, "%s not marked for saving (error %d)", what, err);
    WriteToConsole(line);
  }
}
