// Card and menu reference parsers: forms, trays and project parts.
#include <cstring>

#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/cardrefs.h"
#include "store/projectrecord.h"
#include "store/refparse.h"
#include "store/refwords.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/fredtext.h"

namespace {

// When factor gives this code, viewstack reads the same atoms again as plain text through grabytes
// instead of failing.
constexpr short kNotAValue = 16;

// The pointer is cleared after the release, so a second call on the same selector does nothing.
// Its kind and value stay as they were.
void disposename(selector* s) {
  if (s->name != nullptr) DisposeHandle(s->name);
  s->name = nullptr;
}

void disposepart(projectpart* p) {
  if (p->path != nullptr) DisposeHandle(p->path);
  *p = projectpart{};
}

Handle handleof(std::string_view text) {
  Handle h = NewHandle(Size(text.size()));
  if (h != nullptr && !text.empty()) std::memcpy(*h, text.data(), text.size());
  return h;
}

// ":a:b" becomes the current project's folder path followed by ":a:b".
short absolutepath(Handle* path) {
  const file* current = mainglobals.current.project;
  if (GetHandleSize(*path) == 0 || (**path)[0] != ':' || current == nullptr || current->fs.path == nullptr) return 0;
  const std::string_view own(*current->fs.path, size_t(GetHandleSize(current->fs.path)));
  const size_t cut = own.rfind(':');
  if (cut == std::string_view::npos) return 0;
  // The cut drops the project's own name and the colon before it, because the path brings a
  // leading colon: with the project at "Disk:Work:Main", ":Parts:A" becomes "Disk:Work:Parts:A".
  std::string joined(own.substr(0, cut));
  joined.append(**path, size_t(GetHandleSize(*path)));
  Handle h = handleof(joined);
  // The old path is released only once the joined copy exists, so on 37 the caller still owns a
  // valid handle, which viewstack then disposes.
  if (h == nullptr) return 37;
  DisposeHandle(*path);
  *path = h;
  return 0;
}

// A project part behind "of" (first 0) or at the atoms (first 1); nothing when "of" is missing.
short projectbehind(hier* context, atom* atoms, const char* text, Handle variables, long* count, projectpart* part,
                    SInt16 first) {
  *count = 0;
  // A missing "of" is no error: the result is 0 with a count of 0. Otherwise viewstack counts from
  // the atom behind it and the offset is added back, so "of" and 3 atoms give 4.
  const long at = first != 0 ? 0 : 1;
  if (first == 0 && atoms[0].token != tkof) return 0;
  long used = 0;
  if (const short err = viewstack(context, atoms + at, text, variables, &used, part); err != 0) return err;
  *count = at + used;
  return 0;
}

}  // namespace

void disposeform(form* f) {
  disposename(&f->card);
  disposename(&f->background);
  disposename(&f->window);
  disposepart(&f->project);
}

void disposetray(tray* t) {
  disposename(&t->menu);
  disposepart(&t->project);
}

// A null path stands for the current project, which is how hasfile reads it. The path is stored in
// out only at the very end, so after an error there is nothing in out to release.
short viewstack(hier* context, atom* atoms, const char* text, Handle variables, long* count, projectpart* out) {
  *out = projectpart{};
  *count = 0;
  long at = 0;
  if (atoms[0].token == tkthis) {
    if (atoms[1].token != refword::project) return 2;
    *count = 2;
    return 0;
  }
  if (atoms[0].token == refword::project) {
    at = 1;
    if (atoms[1].token == tkendofline || atoms[1].token == tkendoftext) {
      *count = 1;
      return 0;
    }
  }
  fred value{};
  long used = 0;
  Handle path = nullptr;
  short err = factor(context, atoms + at, text, variables, &used, &value);
  if (err == kNotAValue) {
    err = grabytes(atoms + at, text, &path, &used);
  } else if (err == 0) {
    Str255 number;
    std::string_view view = fredtextview(&value);
    // A value in another format is turned into its string form first. The buffer is declared
    // outside this block because the view goes on pointing into it until handleof has copied it.
    if (value.format != kFredHand && value.format != kFredInline) {
      fredtostring(&value, number);
      view = std::string_view(reinterpret_cast<const char*>(number + 1), number[0]);
    }
    // Empty text leaves the path null without an error and so also means the current project. The
    // copy must come before disposfred, since the view may point into the value.
    if (!view.empty() && (path = handleof(view)) == nullptr) err = 37;
    disposfred(&value);
  }
  if (err != 0) return err;
  if (path != nullptr) {
    if (const short e = absolutepath(&path); e != 0) {
      DisposeHandle(path);
      return e;
    }
  }
  out->path = path;
  *count = at + used;
  return 0;
}

// Each turn reads one part from where the last one ended. On an error the parts collected so far
// are released and the count stays 0.
short buildform(hier* context, atom* atoms, const char* text, Handle variables, long* count, form* out, SInt16 first) {
  *out = form{};
  *count = 0;
  long at = 0;
  SInt16 nextfirst = first;
  bool anypart = false;
  // Card, then background, then window: each part may only be followed by the later ones.
  SInt16 lowest = refcard;
  while (true) {
    selector part{};
    SInt16 layer = 0;
    long used = 0;
    const short err = viewcard(context, atoms + at, text, variables, &used, &layer, &part, nextfirst);
    // A part out of order is dropped without moving on, so its atoms stay unread. After a
    // background, a card or a second background ends the loop; this relies on refcard,
    // refbackground and refwindow rising in value.
    if (err != 0 || layer == 0 || layer < lowest) {
      disposename(&part);
      if (err != 0) {
        disposeform(out);
        return err;
      }
      break;
    }
    (layer == refcard ? out->card : layer == refbackground ? out->background : out->window) = part;
    at += used;
    anypart = true;
    nextfirst = 0;
    lowest = SInt16(layer + 1);
    if (layer == refwindow) break;
  }
  long used = 0;
  // Once a part has been read, the project needs an "of" before it; without any part the caller's
  // own setting decides.
  const short err = projectbehind(context, atoms + at, text, variables, &used, &out->project, anypart ? 0 : first);
  if (err != 0) {
    disposeform(out);
    return err;
  }
  *count = at + used;
  return 0;
}

short buildtray(hier* context, atom* atoms, const char* text, Handle variables, long* count, tray* out, SInt16 first) {
  *out = tray{};
  *count = 0;
  selector part{};
  SInt16 kind = 0;
  long at = 0;
  if (const short err = viewmenu(context, atoms, text, variables, &at, &kind, &part, first); err != 0) {
    disposename(&part);
    return err;
  }
  // Without a menu part the atoms viewmenu counted are taken back, so the project is read from the
  // start of the phrase.
  if (kind == refmenu) {
    out->menu = part;
  } else {
    disposename(&part);
    at = 0;
  }
  long used = 0;
  const short err = projectbehind(context, atoms + at, text, variables, &used, &out->project, kind == refmenu ? 0 : first);
  if (err != 0) {
    disposetray(out);
    return err;
  }
  *count = at + used;
  return 0;
}
