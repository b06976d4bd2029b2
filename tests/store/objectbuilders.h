// Test objects of every kind, with lists, attachments and user properties filled in.
#pragma once

#include <string>
#include <vector>

#include "platform/core/memory.h"
#include "store/objectrecords.h"

Handle texthandle(const std::string& text);
std::string textof(Handle h);
std::vector<UInt8> bytesof(Handle h);
Handle byteshandle(const std::vector<UInt8>& bytes);

template <class T>
Handle recordhandle(const T& record, const std::vector<windowdirentry>& directory = {}) {
  Handle h = NewHandleClear(Size(sizeof(T) + directory.size() * sizeof(windowdirentry)));
  *recordsof<T>(h) = record;
  if (!directory.empty())
    std::copy(directory.begin(), directory.end(), reinterpret_cast<windowdirentry*>(*h + sizeof(T)));
  return h;
}

template <class T>
Handle listhandle(const std::vector<T>& entries) {
  Handle h = NewHandle(Size(entries.size() * sizeof(T)));
  std::copy(entries.begin(), entries.end(), recordsof<T>(h));
  return h;
}

Handle sampleprops();
Handle samplealts();
spot samplespot(SInt16 type, SInt16 spotclass, UInt32 id);
Handle samplespots();

// One object of every kind with handles kinds: 0, 4, 5, 6, 7, 8, and a flat book (1).
Handle sampleobject(SInt16 kind);
