// Fuzz entry of packed objects and lists: any bytes unpacked as an object, a spot, user-property
// or attachment list, or an embedded object in either form, with or without a memory shortage.
// What unpacks packs to bytes that unpack and pack to the same bytes again; a refusal keeps the
// packed bytes and nothing read.
//
// Input: a byte of form (low 3 bits) and shortage (bit 3), a byte of allocations allowed before
// the shortage, then the packed bytes.
#include <vector>

#include "platform/core/memory.h"
#include "store/packedlists.h"
#include "store/packedobjects.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

constexpr OSErr kBadObject = 105;

using Bytes = std::vector<UInt8>;

// One packed form: how it unpacks, how it is written again (into a fresh handle) and disposed.
struct packedform {
  OSErr (*unpackit)(Handle);
  Bytes (*writeit)(Handle);  // the unpacked object stays as it is, or is consumed (then disposed)
  void (*dumpit)(Handle);
  UInt32 (*sizeit)(Handle);
};

using fastwriter = OSErr (*)(Handle out, Size* used, Size* capacity, Handle list);

// A list's packed form through its fast writer, without the group's length word.
template <fastwriter write>
Bytes fastlist(Handle list) {
  Handle out = NewHandle(0);
  Size used = 0, capacity = 0;
  fuzzcheck(write(out, &used, &capacity, list) == noErr && used >= 4);
  Bytes bytes(*out + 4, *out + used);
  DisposeHandle(out);
  return bytes;
}

Bytes fastobject(Handle object) {
  Handle out = NewHandle(0);
  fuzzcheck(fast(object, out) == noErr);
  Bytes bytes = handlebytes(out);
  DisposeHandle(out);
  return bytes;
}

// Embedded objects have no copying writer: packing consumes the handles, leaving the block.
template <OSErr (*pack)(Handle)>
Bytes packediota(Handle record) {
  fuzzcheck(pack(record) == noErr);
  return handlebytes(record);
}

UInt32 nosize(Handle) { return 0; }

const packedform kForms[] = {
    {unpack, fastobject, [](Handle h) { dump(h); }, getsize},
    {unpackspot, fastlist<fastspot>, [](Handle h) { dumpspot(h); }, [](Handle h) { return sizespot(h, 2); }},
    {unpackprop, fastlist<fastprop>, dumprop, sizeprop},
    {unpackalt, fastlist<fastalt>, dumpalt, sizealt},
    {unpackiota, packediota<packiota>, DisposeHandle, nosize},
    {unpacklegacyiota, packediota<packlegacyiota>, DisposeHandle, nosize},
};

}  // namespace

int fuzzpacked(const std::uint8_t* data, std::size_t size) {
  fuzzinput in(data, size);
  const UInt8 mode = in.byte();
  const UInt8 allowed = in.byte();
  const packedform& form = kForms[(mode & 7) % std::size(kForms)];
  const auto input = in.rest();
  handlebalance balance;
  Handle object = handleof(input);
  if (mode & 8) SimulateMemoryShortage(allowed);
  const OSErr err = form.unpackit(object);
  SimulateMemoryShortage(-1);
  if (err != noErr) {
    fuzzcheck(err == kBadObject || err == memFullErr);
    fuzzcheck(handlebytes(object) == Bytes(input.begin(), input.end()));
    DisposeHandle(object);
    return 0;
  }
  form.sizeit(object);
  const Bytes packed = form.writeit(object);
  form.dumpit(object);
  Handle copy = handleof(packed);
  fuzzcheck(form.unpackit(copy) == noErr);
  fuzzcheck(form.writeit(copy) == packed);
  form.dumpit(copy);
  return 0;
}
