// User-property lists read and changed on a bare list.
#include "properties/userproperties.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/memory.h"
#include "store/objectrecords.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/namekeys.h"

namespace {

constexpr short kErrNoUserProperty = 68;

// Null for an index out of range: with 3 entries, 2 is the last one accepted.
uprop* entryat(Handle list, SInt32 index) {
  return index >= 0 && index < countof<uprop>(list) ? &recordsof<uprop>(list)[index] : nullptr;
}

// `index` is used only when findprop reports a match.
uprop* namedentry(Handle list, ConstStr255Param name) {
  SInt16 index = 0;
  return findprop(list, &index, name) ? &recordsof<uprop>(list)[index] : nullptr;
}

// The view points into the handle's block and holds no copy, so it must be used before the handle
// is resized or disposed. A null handle reads as empty text.
std::string_view textof(Handle h) { return h ? std::string_view(*h, size_t(GetHandleSize(h))) : std::string_view(); }

// The null entry becomes 68 here, so the lookups by name and by index share one error path.
short copytext(const uprop* entry, fred* value) {
  if (entry == nullptr) return kErrNoUserProperty;
  const std::string_view text = textof(entry->value);
  return charstonewfred(text.data(), long(text.size()), value);
}

// *out may be null with a result of 0, when the entry exists but has no value handle.
short givehandle(const uprop* entry, Handle* out) {
  if (entry == nullptr) return kErrNoUserProperty;
  *out = entry->value;
  return 0;
}

short replacetext(uprop* entry, fred* value) {
  if (entry == nullptr) return kErrNoUserProperty;
  // fredtohand fills an existing handle, so an entry without one first gets an empty handle.
  if (entry->value == nullptr && (entry->value = NewHandle(0)) == nullptr) return 37;
  return fredtohand(value, entry->value);
}

}  // namespace

// name[0] is the length: `__` alone is reserved, `_a` is not.
bool reservedpropname(ConstStr255Param name) { return name[0] >= 2 && name[1] == '_' && name[2] == '_'; }

short proputil(Handle list, ConstStr255Param name, fred* value) { return copytext(namedentry(list, name), value); }
short proputilidx(Handle list, SInt32 index, fred* value) { return copytext(entryat(list, index), value); }
short prophandutil(Handle list, ConstStr255Param name, Handle* out) { return givehandle(namedentry(list, name), out); }
short prophandutilidx(Handle list, SInt32 index, Handle* out) { return givehandle(entryat(list, index), out); }
short modproperty(Handle list, ConstStr255Param name, fred* value) { return replacetext(namedentry(list, name), value); }
short modpropertyidx(Handle list, SInt32 index, fred* value) { return replacetext(entryat(list, index), value); }

short propkillifempty(Handle list, ConstStr255Param name) {
  SInt16 index = 0;
  if (!findprop(list, &index, name)) return kErrNoUserProperty;
  const Handle value = recordsof<uprop>(list)[index].value;
  // An entry with a null value handle stays; only an existing, empty one is removed.
  if (value != nullptr && GetHandleSize(value) == 0) removeuprop(list, index);
  return 0;
}

// The index is not checked, so the caller must pass one that is in the list.
void removeuprop(Handle list, SInt16 index) {
  uprop* entries = recordsof<uprop>(list);
  // Both handles go before the move below overwrites the entry that holds them.
  if (entries[index].name != nullptr) DisposeHandle(entries[index].name);
  if (entries[index].value != nullptr) DisposeHandle(entries[index].value);
  const long count = countof<uprop>(list);
  // Removing index 1 of 4 moves the last 2 entries down one place, and the block then shrinks to
  // 3.
  std::memmove(entries + index, entries + index + 1, size_t(count - index - 1) * sizeof(uprop));
  SetHandleSize(list, Size(count - 1) * Size(sizeof(uprop)));
}

short propuserutil(Handle list, fred* value) {
  std::string names;
  for (long i = 0; i < countof<uprop>(list); ++i) {
    const std::string_view name = textof(recordsof<uprop>(list)[i].name);
    if (name.substr(0, 2) == "__") continue;
    // Testing the text built so far, not `i`, avoids a stray comma after skipped names: `__a`,
    // `b`, `c` gives `b,c`.
    if (!names.empty()) names += ',';
    names += name;
  }
  return charstonewfred(names.data(), long(names.size()), value);
}

short getmagicupropitem(spot* object, ConstStr255Param name, SInt16 n, StringPtr out, ConstStr255Param delimiters) {
  if (object == nullptr || name == nullptr || out == nullptr) return 1;
  out[0] = 0;
  const uprop* entry = namedentry(object->userprops, name);
  const std::string_view text = entry != nullptr ? textof(entry->value) : std::string_view();
  std::string_view line;
  SInt16 found = 0;
  // Counts non-empty lines only. For a, return, return, b and n = 2, the empty line between the
  // returns is not counted and `b` is found. With n of 0 or less the loop does not run and the
  // result is empty.
  for (size_t at = 0; at < text.size() && found < n;) {
    // The last line may lack a return; the end of the text then closes it.
    const size_t end = std::min(text.find('\r', at), text.size());
    if (end > at && ++found == n) line = text.substr(at, end - at);
    at = end + 1;
  }
  if (found < n) return 0;
  if (delimiters != nullptr && delimiters[0] > 0) {
    const std::string_view stops(reinterpret_cast<const char*>(delimiters + 1), delimiters[0]);
    // Leading delimiters are skipped first, so `,,ab,c` split at a comma gives `ab` and not an
    // empty piece.
    const size_t first = line.find_first_not_of(stops);
    line = first == std::string_view::npos ? std::string_view() : line.substr(first);
    line = line.substr(0, line.find_first_of(stops));
  }
  // The length byte holds at most 255, so a longer piece is cut there.
  out[0] = UInt8(std::min<size_t>(line.size(), 255));
  std::copy_n(line.data(), out[0], out + 1);
  return 0;
}
