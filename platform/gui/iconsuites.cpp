// Icon suites over the memory layer's handles; plotting hands the members to the icon-family
// decoder as one 'icns' block.
#include "platform/gui/iconsuites.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/icons.h"

namespace {

using members = std::array<Handle, kIconSuiteMembers.size()>;

// Holds each suite handle from newsuite until DisposeIconSuite, so that an ordinary handle of the
// same size is not taken for a suite.
std::set<Handle>& livesuites() {
  static std::set<Handle> live;
  return live;
}

// Reads the suite's block as an array of member handles, where index i belongs to
// kIconSuiteMembers[i]. The reference points into a block that can move, so take it afresh after
// anything that may allocate, and only for a suite already checked.
members* slots(IconSuiteRef suite) { return reinterpret_cast<members*>(*suite); }

int slotof(ResType type) {
  const auto found = std::find(kIconSuiteMemberTypes.begin(), kIconSuiteMemberTypes.end(), type);
  return found == kIconSuiteMemberTypes.end() ? -1 : int(found - kIconSuiteMemberTypes.begin());
}

// An il32 member passes with 1 to 4096 bytes, an ICN# member only with exactly 256. The slot must
// not be negative, since it indexes the table unchecked.
bool fits(int slot, Handle member) {
  if (!IsHandleValid(member)) return false;
  const Size size = GetHandleSize(member);
  const IconSuiteMember& shape = kIconSuiteMembers[size_t(slot)];
  return shape.packed ? size >= 1 && size <= shape.size : size == shape.size;
}

OSErr newsuite(IconSuiteRef* suite) {
  // Cleared memory makes every slot null, which is how a suite says it lacks a member.
  Handle made = NewHandleClear(sizeof(members));
  if (!made) return memFullErr;
  livesuites().insert(made);
  *suite = made;
  return noErr;
}

}  // namespace

Boolean IsValidIconSuite(IconSuiteRef suite) {
  return suite && livesuites().count(suite) != 0 && IsHandleValid(suite) && GetHandleSize(suite) == Size(sizeof(members));
}

OSErr NewIconSuite(IconSuiteRef* suite) {
  if (!suite) return paramErr;
  *suite = nullptr;
  return newsuite(suite);
}

OSErr DuplicateIconSuite(IconSuiteRef suite, IconSuiteRef* copy) {
  if (!copy) return paramErr;
  *copy = nullptr;
  if (!IsValidIconSuite(suite)) return paramErr;
  // Both slot arrays are looked up only after this allocation, which could move the source block.
  // The two suites then name the same handles, so at most one may be disposed of with its data.
  if (const OSErr err = newsuite(copy); err != noErr) return err;
  *slots(*copy) = *slots(suite);
  return noErr;
}

OSErr AddIconToSuite(Handle member, IconSuiteRef suite, ResType type) {
  const int slot = slotof(type);
  if (!IsValidIconSuite(suite) || slot < 0 || !fits(slot, member)) return paramErr;
  (*slots(suite))[size_t(slot)] = member;
  return noErr;
}

OSErr GetIconFromSuite(Handle* member, IconSuiteRef suite, ResType type) {
  const int slot = slotof(type);
  if (!member || !IsValidIconSuite(suite) || slot < 0) return paramErr;
  *member = (*slots(suite))[size_t(slot)];
  return noErr;
}

OSErr ForEachIconDo(IconSuiteRef suite, IconSelectorValue selector, IconActionUPP action, void* data) {
  if (!IsValidIconSuite(suite) || !action) return paramErr;
  for (size_t i = 0; i < kIconSuiteMembers.size(); ++i) {
    // A selector of 0x300, for example, visits ics# and ics4 and nothing else.
    if (!(selector & kIconSuiteMembers[i].selector)) continue;
    // The action may move the suite's block; its member is read and written back around it.
    Handle member = (*slots(suite))[i];
    const OSErr err = action(kIconSuiteMembers[i].type, &member, data);
    // The action may have disposed of the suite, so it is checked again before the write. The
    // replacement is stored even when the action fails, and its size is not checked until
    // plotting.
    if (IsValidIconSuite(suite)) (*slots(suite))[i] = member;
    if (err != noErr) return err;
  }
  return noErr;
}

OSErr DisposeIconSuite(IconSuiteRef suite, Boolean disposeData) {
  if (!IsValidIconSuite(suite)) return paramErr;
  if (disposeData)
    for (Handle member : *slots(suite))
      if (IsHandleValid(member)) DisposeHandle(member);  // a handle named twice goes once
  // Forgotten before the handle is freed, so that the same handle value turning up later does not
  // pass for a suite.
  livesuites().erase(suite);
  DisposeHandle(suite);
  return noErr;
}

OSErr PlotIconSuite(const Rect* r, SInt16 align, SInt16 transform, IconSuiteRef suite) {
  if (!r || !IsValidIconSuite(suite)) return paramErr;
  // Members are at most 4096 bytes, so the block's lengths stay far inside 32 bits.
  std::vector<UInt8> block(8);
  for (size_t i = 0; i < kIconSuiteMembers.size(); ++i) {
    const Handle member = (*slots(suite))[i];
    // Skips empty slots, and members resized, replaced or disposed of since they were added.
    if (!fits(int(i), member)) continue;
    const Size size = GetHandleSize(member);
    // An offset is kept, not a pointer, because the resize may move the vector's storage. A lone
    // ICN# gets length 264 (256 + 8) and makes a block of 272 bytes.
    const size_t at = block.size();
    block.resize(at + 8 + size_t(size));
    putbe32(block.data() + at, kIconSuiteMembers[i].type);
    putbe32(block.data() + at + 4, UInt32(size + 8));
    std::memcpy(block.data() + at + 8, *member, size_t(size));
  }
  // The header comes last because the total length is known only now. Without members the block is
  // a bare 8-byte header, which yields no icon and so paramErr.
  putbe32(block.data(), fourcc("icns"));
  putbe32(block.data() + 4, UInt32(block.size()));
  IconRef icon = GetIconRefFromIconFamilyPtr(block.data(), Size(block.size()));
  if (!icon) return paramErr;
  const OSErr err = PlotIconRef(r, align, transform, icon);
  ReleaseIconRef(icon);
  return err;
}
