// Group and ungroup over the object list of the edited layer.
#include "commands/grouping.h"

#include <algorithm>
#include <vector>

#include "commands/editedlayer.h"
#include "commands/groupwork.h"
#include "commands/statementparts.h"
#include "exchange/clipboard/objectscrap.h"
#include "exchange/objectids.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/pattern.h"
#include "render/redraw.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "shell/globals.h"
#include "store/duplicates.h"
#include "store/objectrecords.h"

namespace {

bool selected(const spot& s) { return s.hilite != 0; }

// Deselects the selected buttons and fields; the number of selected graphics.
long keepselectedgraphics(Handle list) {
  long graphics = 0;
  spot* spots = recordsof<spot>(list);
  for (long i = 0, n = countof<spot>(list); i < n; ++i) {
    if (!selected(spots[i])) continue;
    if (spots[i].spotclass == classgraphic) ++graphics;
    else spots[i].hilite = 0;
  }
  return graphics;
}

}  // namespace

short setgroup(Handle list) {
  if (keepselectedgraphics(list) < 2) return 0;
  Handle members = NewHandle(0);
  if (members == nullptr) return 0;
  copyspot(list, members, spotsselected);
  if (countof<spot>(members) == 0) {  // the memory guard refused the copies
    DisposeHandle(members);
    return 0;
  }
  dumpspot(list, spotsselected);
  spot group{};
  defaultspot(group);
  group.type = stylegroup;
  group.spotclass = classgraphic;
  group.flags |= spotflagautodim;
  group.id = uniqueid(list, 0);
  calcbounds(members, &group.rect, boundsall);
  Pattern gray;
  GetQDGlobalsGray(&gray);
  std::copy(gray.pat, gray.pat + 8, group.fillpattern.begin());
  group.word54 = 0;
  group.data = members;
  if (PtrAndHand(&group, list, sizeof group) != noErr) {
    dumpspot(members, spotsall);
    DisposeHandle(members);
    return 0;
  }
  invalspot(list, SInt16(countof<spot>(list) - 1));
  return 0;
}

short setungroup(Handle list) {
  Handle collected = NewHandle(0);
  if (collected == nullptr) return 0;
  // The selected records are what dumpspot removes: the other selected objects step out of the
  // selection while the groups go, and step back in after.
  std::vector<SInt16> states;
  for (long i = 0; i < countof<spot>(list); ++i) {
    spot& s = recordsof<spot>(list)[i];
    if (selected(s) && s.type == stylegroup) {
      invalspot(list, SInt16(i));
      copyspot(s.data, collected, spotsall);
    } else {
      states.push_back(s.hilite);
      s.hilite = 0;
    }
  }
  dumpspot(list, spotsselected);
  for (std::size_t i = 0; i < states.size(); ++i) recordsof<spot>(list)[i].hilite = states[i];
  spot* members = recordsof<spot>(collected);
  const long count = countof<spot>(collected);
  for (long i = 0; i < count; ++i) members[i].hilite = members[i].type == styleline ? 3 : 1;
  const long first = countof<spot>(list);
  copyspot(collected, list, spotsall);
  for (long i = first, n = countof<spot>(list); i < n; ++i) {
    spot& s = recordsof<spot>(list)[i];
    s.id = uniqueid(list, s.id);
  }
  dumpspot(collected, spotsall);
  DisposeHandle(collected);
  return 0;
}

namespace {

short regroup(const atom* atoms, short (*change)(Handle)) {
  if (!statementends(atoms[1].token)) return kErrWordsLeft;
  Handle list = editedlayer();
  if (list == nullptr) return 0;
  change(list);
  drawedit(&mainglobals.current, nullptr);
  editedlayerchanged();
  return 0;
}

}  // namespace

short comgroup(hier*, atom* atoms, const char*, Handle) { return regroup(atoms, setgroup); }

short comungroup(hier*, atom* atoms, const char*, Handle) { return regroup(atoms, setungroup); }
