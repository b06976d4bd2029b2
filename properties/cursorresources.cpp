// Cursors from words, numbers and 'CURS' resources.
#include "properties/cursorresources.h"

#include <array>
#include <string_view>

#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/core/draw/colortable.h"
#include "platform/gui/eventroutes.h"
#include "properties/busycursor.h"
#include "properties/globalrows.h"
#include "properties/propertyconverters.h"
#include "store/resourcebook.h"
#include "values/conversions.h"
#include "values/namekeys.h"
#include "values/numberformat.h"
#include "values/strings.h"

namespace {

constexpr OSType kCursorType = fourcc("CURS");
constexpr OSType kClutType = fourcc("clut");
constexpr Size kCursorSize = 68;
constexpr short kErrNoMemory = 37;
constexpr short kResultNotFound = 15;
constexpr short kSystemWatch = 4;
constexpr short kEngineBusy = 2000;
// A marker, not a real handle: it must never be dereferenced or disposed of, which is why
// storecursor compares against it before freeing.
const Handle kArrowCursor = reinterpret_cast<Handle>(-1);

void show(Handle curs) {
  if (eventhooks.SetCursor != nullptr) eventhooks.SetCursor(reinterpret_cast<const UInt8*>(*curs));
}
void hide() {
  if (eventhooks.HideCursor != nullptr) eventhooks.HideCursor();
}

// Both tests must pass. Text that looks numeric but does not convert counts as a name, so callers
// go on to match it as a word or resource name.
bool wholenumber(ConstStr255Param text, SInt32* n) { return stringisnumber(text) == 1 && stringtolong(text, n) == 0; }


struct themeword {
  std::string_view word;
  SInt16 cursor;
};
constexpr auto themewords = std::to_array<themeword>(
    {{"arrow", 0}, {"watch", 7}, {"hand", 10}, {"open hand", 9}, {"closed hand", 8}});

// A copy of a 'CURS' of the engine's own resources (the watch and the busy cursor).
Handle enginecursor(short id) {
  // Making the engine's file current confines Get1Resource to it. The previous current file is put
  // back before the validity check, so neither later return leaves the wrong file current.
  const short own = ApplicationResourceFile();
  if (own == -1) return nullptr;
  const short current = CurResFile();
  UseResFile(own);
  Handle found = Get1Resource(kCursorType, id);
  // Once detached, the handle no longer belongs to the resource file, so it can be freed with
  // DisposeHandle here or by storecursor later.
  if (found) DetachResource(found);
  UseResFile(current);
  if (found && !validcursor(found)) {
    DisposeHandle(found);
    return nullptr;
  }
  return found;
}

// Takes ownership of the handle and frees the one it replaces. The caller must not dispose of it
// afterwards.
void storecursor(SInt16 which, Handle cursor) {
  Handle& field = which != 0 ? mainglobals.defaultcursor : mainglobals.propcursor;
  if (field != nullptr && field != kArrowCursor) DisposeHandle(field);
  field = cursor;
}

}  // namespace

bool validcursor(Handle data) { return data != nullptr && GetHandleSize(data) >= kCursorSize; }

// Builds a colour table from the data only to learn whether it parses, then throws the table away.
bool validclut(Handle data) {
  if (data == nullptr) return false;
  CTabHandle table = ClutDataToCTab(*data, GetHandleSize(data));
  if (table == nullptr) return false;
  DisposeCTable(table);
  return true;
}

// The text "128" is sought as number 128 with a null name, while "Wrench" is sought by its name
// and the key getkey makes of it. The project comes first, so its resource hides a matching one in
// the shared file.
short findefaultcursrez(file* project, OSType type, ConstStr255Param text, SInt32* id, Handle* data) {
  SInt32 number = 0;
  const bool numeric = wholenumber(text, &number);
  UInt32 keyornumber = UInt32(number);
  if (!numeric) getkey(text, &keyornumber);
  // Types other than 'CURS' and 'clut' get a null check, so their data is not examined here.
  bool (*accept)(Handle) = type == kCursorType ? validcursor : type == kClutType ? validclut : nullptr;
  for (file* f : {project, mainglobals.sharedfile}) {
    if (lowrez(f, type, numeric ? nullptr : text, keyornumber, id, data, accept)) return 0;
  }
  return 1;
}

short findrez(file* project, OSType type, ConstStr255Param text, SInt32* id) {
  if (type != kCursorType) return findefaultcursrez(project, type, text, id, nullptr);
  Handle curs = nullptr;
  if (findefaultcursrez(project, type, text, id, &curs) != 0) return 1;
  // The lookup can succeed without handing back data. That still counts as found, but the cursor
  // on screen does not change.
  if (curs != nullptr) {
    show(curs);
    DisposeHandle(curs);
  }
  return 0;
}

short setcursorvalue(fred* value, file* project) {
  Str255 text;
  fredtotext(value, text);
  // Undoes an earlier hide or busy cursor before the new value is examined, so this happens even
  // when the named cursor turns out not to exist.
  if (eventhooks.ShowCursor != nullptr) eventhooks.ShowCursor();
  stopbusycursor();
  SInt32 number = 0;
  if (wholenumber(text, &number)) {
    // Only 0 ends here. A number such as 128 skips the word tests and reaches findrez below as a
    // resource number.
    if (number == 0) {
      hide();
      return 0;
    }
  } else if (sameword(text, "none")) {
    hide();
    return 0;
  } else if (sameword(text, "busy")) {
    startbusycursor();
    return 0;
  } else {
    // These words are tried before resources, so a project's 'CURS' named "hand" can be shown only
    // by its number.
    for (const themeword& t : themewords) {
      if (!sameword(text, t.word)) continue;
      if (eventhooks.SetThemeCursor != nullptr) eventhooks.SetThemeCursor(t.cursor);
      return 0;
    }
  }
  SInt32 id = 0;
  return findrez(project, kCursorType, text, &id) == 0 ? 0 : putresulttext(kResultNotFound);
}

// The new cursor is worked out completely before storecursor runs, so each error return leaves the
// old one in place. A null cursor at the end is a valid outcome that clears the field.
short findefaultcurs(fred* value, SInt16 which, file* project) {
  Str255 text;
  fredtotext(value, text);
  SInt32 number = 0;
  Handle cursor = nullptr;
  if (wholenumber(text, &number) && number == 0) {
    cursor = nullptr;
  } else if (text[0] == 0 || sameword(text, "none") || sameword(text, "empty")) {
    cursor = nullptr;
  } else if (sameword(text, "arrow")) {
    cursor = kArrowCursor;
  } else if (sameword(text, "watch") || sameword(text, "busy")) {
    cursor = enginecursor(sameword(text, "watch") ? kSystemWatch : kEngineBusy);
    if (cursor == nullptr) return kErrNoMemory;
  } else {
    SInt32 id = 0;
    if (findefaultcursrez(project, kCursorType, text, &id, &cursor) != 0) return putresulttext(kResultNotFound);
    // Here a resource found without data is an error, since storing null would silently clear the
    // cursor.
    if (cursor == nullptr) return kErrNoMemory;
  }
  storecursor(which, cursor);
  return 0;
}
