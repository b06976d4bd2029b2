// Lookups over a text's embedded objects and an iota's link attachments, and the names of pictures
// written beside packaged RTF text.
#include "fields/fieldobjects.h"

#include "fields/objectkinds.h"

#include "platform/core/bigendian.h"
#include "store/altlists.h"
#include "store/objectrecords.h"

using namespace fieldobjects;

namespace {

// Walks a text record's linked list of embedded objects to number them or gather their link texts,
// and reads the four-character codes kept in a link iota's attachments. An attachment that is
// missing or shorter than four bytes reads as 0.
OSType codeof(Handle h) { return h != nullptr && GetHandleSize(h) >= 4 ? getbe32(*h) : 0; }

}  // namespace

// Counts from 1 to the first object at or after the offset, or to the last one if none is: with
// objects at 3 and 9, offsets 5 and 20 both give 2. 0 means there are no objects.
SInt32 TXCountObjectUpToOffset(TXHandle rec, SInt32 offset) {
  SInt32 position = 1;
  for (TXObjectHandle o = rec ? (*rec)->hObjectList : nullptr; o; o = (**o).hNext, ++position)
    if ((**o).hNext == nullptr || (**o).offset >= offset) return position;
  return 0;
}

// An object in the range that is no text link still gets an empty entry, so indexes keep matching
// the objects.
std::vector<std::optional<std::string>> TXLinkTextsInRange(TXHandle rec, SInt32 start, SInt32 end) {
  std::vector<std::optional<std::string>> texts;
  for (TXObjectHandle o = rec ? (*rec)->hObjectList : nullptr; o; o = (**o).hNext) {
    if ((**o).offset < start || (**o).offset >= end) continue;
    const iota* record = iotaof(o);
    if (record && GetLinkType(*record) == kTextLink) texts.emplace_back(textof(record->data));
    else texts.emplace_back();
  }
  return texts;
}

std::string maketiffname(unsigned long number) { return "picture" + std::to_string(number) + ".tiff"; }

OSType GetLinkType(const iota& record) { return codeof(getaltdata(record.alts, kAltLinkKind)); }

OSType GetLinkImageType(const iota& record) {
  const OSType type = codeof(getaltdata(record.alts, kAltImageType));
  return type ? type : kPicture;
}
