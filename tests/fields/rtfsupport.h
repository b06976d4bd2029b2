// Helpers for the RTF tests: styled records, embedded pictures and links, files as FSSpecs.
#pragma once

#include "platform/core/files/filetypes.h"
#include "platform/gui/draw/picture.h"
#include "textengine/txtypes.h"

#include <string>
#include <string_view>

// Sets one attribute over [start, end) of the record.
template <typename T>
void SetAttribute(TXHandle rec, SInt32 start, SInt32 end, OSType tag, const T& value);
void SetAttributeBytes(TXHandle rec, SInt32 start, SInt32 end, OSType tag, const void* value, UInt32 size);
template <typename T>
void SetAttribute(TXHandle rec, SInt32 start, SInt32 end, OSType tag, const T& value) {
  SetAttributeBytes(rec, start, end, tag, &value, sizeof value);
}

// A picture of a filled rectangle over a frame of that size.
PicHandle FramedPicture(SInt16 width, SInt16 height);
// Inserts an 'Iota' object at the offset holding a record of that kind with the data, the name
// and the alt entries {300 target, 301 link kind, 302 image type} that are not empty.
TXObjectHandle InsertIota(TXHandle rec, SInt32 offset, OSType kind, Handle data, Point size,
                          std::string_view target = {}, OSType linkKind = 0, std::string_view name = {},
                          OSType imageType = 0);
// The record's whole text as RTF through the handle entry.
std::string WrittenRTF(TXHandle rec, SInt16 flags = 0, const char* footer = nullptr);
// The FSSpec of an existing POSIX path.
FSSpec SpecOf(const std::string& path);
std::string FileBytes(const std::string& path);
