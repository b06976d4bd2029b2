// Keyed descriptor streams: the written bytes, growth in 256-byte steps, and a reader that checks
// every size against the stream.
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "textengine/formats/keyedstream.h"

#include "formatsupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// kFont goes in as the key and kShort as the type of the one value a record holds, so a lookup by
// kShort has to find nothing.
constexpr OSType kFont = fourcc("fnt#"), kShort = fourcc("shor");

// Builds a list of records that hold one keyed value apiece and returns the stream as a string.
// The checks are EXPECT rather than ASSERT because ASSERT needs a function that returns void.
std::string writeRecords(int records, const void* value, UInt32 size) {
  Handle out = NewHandle(0);
  TXStream s{};
  EXPECT_EQ(_TXStream_Open(out, &s), noErr);
  EXPECT_EQ(_TXStream_OpenList(&s), noErr);
  for (int i = 0; i < records; ++i) {
    EXPECT_EQ(_TXStream_OpenRecord(&s, kTXTypeRecord), noErr);
    EXPECT_EQ(_TXStream_WriteKeyDesc(&s, kFont, kShort, value, size), noErr);
    EXPECT_EQ(_TXStream_CloseRecord(&s), noErr);
  }
  EXPECT_EQ(_TXStream_CloseList(&s), noErr);
  EXPECT_EQ(_TXStream_Close(&s), noErr);
  // The bytes are taken after the close, since an open stream's handle still has its spare
  // capacity at the end.
  std::string bytes = HandleBytes(out);
  DisposeHandle(out);
  return bytes;
}

TEST(KeyedStream, WritesTheDocumentedBytes) {
  const UInt8 three[2] = {0, 3};
  EXPECT_EQ(writeRecords(1, three, 2), Fixture("stream_one_record.bin"));
  // With no records the loop body does not run, so the null value is not passed on.
  EXPECT_EQ(writeRecords(0, nullptr, 0), Fixture("stream_empty.bin"));
  // An odd value is padded; its size field keeps the odd length, the record counts the pad.
  const std::string odd = writeRecords(1, "abc", 3);
  // A 24-byte list header, a 16-byte record header, 12 bytes of key, type and size, then "abc"
  // with one pad byte: 56 in all. The check is fatal because the reads below use fixed offsets.
  ASSERT_EQ(odd.size(), 24u + 16 + 12 + 4);
  // The record starts at 24 and its size word is at 28. It counts what follows itself: 8 more
  // header bytes, the 12 before the value, and the padded 4.
  EXPECT_EQ(getbe32(odd, 28), 8u + 12 + 4);
  EXPECT_EQ(getbe32(odd, 48), 3u);
  EXPECT_EQ(odd.back(), '\0');
}

TEST(KeyedStream, GrowsInStepsOf256AndIsTrimmedAtClose) {
  Handle out = NewHandle(0);
  TXStream s{};
  ASSERT_EQ(_TXStream_Open(out, &s), noErr);
  ASSERT_EQ(_TXStream_OpenList(&s), noErr);
  ASSERT_EQ(_TXStream_OpenRecord(&s, kTXTypeRecord), noErr);
  // 248 bytes, which bring the position to exactly 300: past the first step of 256, so the second
  // step to 512 is needed.
  const std::string value(300 - 24 - 16 - 12, 'v');
  ASSERT_EQ(_TXStream_WriteKeyDesc(&s, kFont, kShort, value.data(), UInt32(value.size())), noErr);
  EXPECT_EQ(s.position, 300u);
  EXPECT_EQ(s.capacity, 512u);
  EXPECT_EQ(GetHandleSize(out), 512);
  // The close succeeds with the record and the list still open, and cuts the handle from 512 back
  // to the 300 bytes written.
  ASSERT_EQ(_TXStream_Close(&s), noErr);
  EXPECT_EQ(GetHandleSize(out), 300);
  // A closed stream gives the same error as a missing handle, while the handle itself is still the
  // caller's to dispose.
  EXPECT_EQ(_TXStream_Close(&s), nilHandleErr);
  EXPECT_EQ(_TXStream_Open(nullptr, &s), nilHandleErr);
  DisposeHandle(out);
}

TEST(KeyedStream, ReadsBackWhatWasWritten) {
  const UInt8 color[6] = {1, 2, 3, 4, 5, 6};
  Handle h = BytesHandle(writeRecords(2, color, 6));
  const TXDataDesc list{kTXTypeList, h, 0};
  UInt32 count = 0;
  ASSERT_EQ(_TXDataDesc_CountItems(&list, &count), noErr);
  EXPECT_EQ(count, 2u);
  TXDataDesc record{}, value{};
  // Indexes count from 0, so this is the second record. The key pointer may be null when the
  // caller has no use for it.
  ASSERT_EQ(_TXDataDesc_GetNthItem(&list, 1, nullptr, &record), noErr);
  EXPECT_EQ(record.type, kTXTypeRecord);
  OSType key = 0;
  ASSERT_EQ(_TXDataDesc_GetNthItem(&record, 0, &key, &value), noErr);
  EXPECT_EQ(key, kFont);
  EXPECT_EQ(value.type, kShort);
  UInt8 buffer[4] = {9, 9, 9, 9};
  UInt32 size = 0;
  // The value is longer than the buffer: the size reports the full 6 bytes, but only 4 are copied.
  _TXDataDesc_CopyData(&value, &size, buffer, 4);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), std::string("\1\2\3\4"));
  TXDataDesc found{};
  EXPECT_EQ(_TXDataDesc_GetKeyItem(&record, kFont, &found), noErr);
  EXPECT_EQ(found.offset, value.offset);
  EXPECT_EQ(_TXDataDesc_GetKeyItem(&record, kShort, &found), kTXErrNotFound);
  DisposeHandle(h);
}

TEST(KeyedStream, ReaderErrors) {
  const UInt8 three[2] = {0, 3};
  const std::string good = writeRecords(1, three, 2);
  // count is the result expected from _TXDataDesc_CountItems and nth the one from
  // _TXDataDesc_GetNthItem. They differ where counting does not notice what fetching an item
  // rejects.
  struct Case {
    const char* what;
    std::string bytes;
    OSType type;
    UInt32 index;
    OSErr count, nth;
  };
  std::string reserved = good;
  // Offset 20 is the last word of the 24-byte list header. Counting ignores it; fetching an item
  // does not.
  putbe32(reserved.data() + 20, 1);
  std::string overlong = good;  // the record claims more data than the stream holds
  putbe32(overlong.data() + 28, 0x100);
  std::string manyItems = good;
  // Offset 16 holds the list's item count. At 16 bytes for a record header, 0x10000000 records
  // need 2^32 bytes, a product that wraps to 0 in 32 bits, so the count must be refused in another
  // way.
  putbe32(manyItems.data() + 16, 0x10000000);
  const Case cases[] = {
      {"index at the count", good, kTXTypeList, 1, noErr, kTXErrNotFound},
      {"reserved word set", reserved, kTXTypeList, 0, noErr, kTXErrBadContainer},
      {"not a container", good, fourcc("enum"), 0, kTXErrWrongDescriptor, kTXErrWrongDescriptor},
      {"record past the end", overlong, kTXTypeList, 0, noErr, kTXErrMalformedData},
      {"count past the end", manyItems, kTXTypeList, 5, kTXErrMalformedData, kTXErrMalformedData},
      {"shorter than a header", good.substr(0, 20), kTXTypeList, 0, kTXErrMalformedData, kTXErrMalformedData},
  };
  for (const Case& c : cases) {
    Handle h = BytesHandle(c.bytes);
    const TXDataDesc desc{c.type, h, 0};
    // Starts at 77 so that the zero expected after an error must have been written by the call.
    UInt32 count = 77;
    TXDataDesc item{};
    EXPECT_EQ(_TXDataDesc_CountItems(&desc, &count), c.count) << c.what;
    if (c.count) {
      EXPECT_EQ(count, 0u) << c.what;
    }
    EXPECT_EQ(_TXDataDesc_GetNthItem(&desc, c.index, nullptr, &item), c.nth) << c.what;
    DisposeHandle(h);
  }
}

TEST(KeyedStream, KeyedItemsPastTheirRecordAreRejected) {
  const UInt8 three[2] = {0, 3};
  std::string bytes = writeRecords(1, three, 2);
  putbe32(bytes.data() + 32, 2);  // two keys, one present
  putbe32(bytes.data() + 48, 0x7FFFFFFF);  // and a value size beyond the record
  Handle h = BytesHandle(bytes);
  const TXDataDesc list{kTXTypeList, h, 0};
  TXDataDesc record{}, value{};
  // The record's own size is still right, so the list hands it out. The damage inside shows only
  // when the record is asked about its items.
  ASSERT_EQ(_TXDataDesc_GetNthItem(&list, 0, nullptr, &record), noErr);
  UInt32 count = 0;
  EXPECT_EQ(_TXDataDesc_CountItems(&record, &count), kTXErrMalformedData);
  EXPECT_EQ(_TXDataDesc_GetNthItem(&record, 0, nullptr, &value), kTXErrMalformedData);
  DisposeHandle(h);
}

}  // namespace
