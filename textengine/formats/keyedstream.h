// Keyed descriptor streams: a small writer that appends to a growing handle and a reader that
// walks a stream in place. The private style and ruler scraps are written in this form.
//
// Layout (big-endian; offsets from the start of the handle):
//   0  4  reserved, 0
//   4  4  reserved, 0
//   8  4  header size, 24
//   12 4  container type 'list'
//   16 4  u32 item count of the top-level list
//   20 4  reserved, 0
//   24 .. the items, one after another; the list has no size and runs to the end of the handle.
// An item (always at an even offset; the writer writes only records):
//   0  4  item type 'reco'
//   4  4  u32 data size: the bytes after this field, 8 plus 12 plus the padded value size of
//         every keyed item
//   8  4  u32 key count
//   12 4  reserved, 0
//   16 .. the keyed items
// A keyed item:
//   0  4  key (four-char code of the attribute)
//   4  4  value type (four-char code)
//   8  4  u32 value size n, without the pad byte
//   12 n  the value
//   12+n  one zero pad byte when n is odd
// The next item of a container starts at (its type field + 8 + data size) rounded up to even; in
// a record the next item's key comes before that type field.
//
// The reader trusts nothing in the stream: every count, size and walk is checked against the
// container and the handle, and a stream that claims more than it holds gives
// kTXErrMalformedData.
#pragma once

#include "textengine/txtypes.h"

constexpr OSType kTXTypeList = 0x6C697374;    // 'list'
constexpr OSType kTXTypeRecord = 0x7265636F;  // 'reco'

enum : OSErr { kTXErrBadContainer = -1760 };

struct TXStream {
  Handle output;
  UInt32 capacity;
  UInt32 position;
  SInt32 depth;  // innermost open container, -1 when none
  UInt32 containers[4];
};

struct TXDataDesc {
  OSType type;
  Handle handle;  // borrowed
  UInt32 offset;  // 0: the whole stream; else the designated item's type field
};

OSErr _TXStream_Open(Handle output, TXStream* stream);
OSErr _TXStream_OpenList(TXStream* stream);
OSErr _TXStream_OpenRecord(TXStream* stream, OSType type);
OSErr _TXStream_WriteKeyDesc(TXStream* stream, OSType key, OSType valueType, const void* value, UInt32 size);
OSErr _TXStream_CloseRecord(TXStream* stream);
OSErr _TXStream_CloseList(TXStream* stream);
// Trims the handle to what was written.
OSErr _TXStream_Close(TXStream* stream);

OSErr _TXDataDesc_CountItems(const TXDataDesc* desc, UInt32* count);
// key may be null; it is 0 for the items of a list.
OSErr _TXDataDesc_GetNthItem(const TXDataDesc* desc, UInt32 index, OSType* key, TXDataDesc* item);
OSErr _TXDataDesc_GetKeyItem(const TXDataDesc* desc, OSType key, TXDataDesc* item);
// The designated bytes, valid until the handle moves; null (size 0) when they do not fit the
// handle. size may be null.
const void* _TXDataDesc_GetData(const TXDataDesc* desc, UInt32* size);
// Copies min(data size, capacity) bytes when buffer is given; size (may be null) gets the data size.
void _TXDataDesc_CopyData(const TXDataDesc* desc, UInt32* size, void* buffer, UInt32 capacity);
// A value read into a zero-filled buffer of a fixed length: a shorter value fills its leading bytes.
void _TXDataDesc_ReadFixed(const TXDataDesc* desc, void* buffer, UInt32 length);
