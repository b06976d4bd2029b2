// Handle bytes as text for the file services.
#include "system/handletext.h"

#include "platform/core/memory.h"

#include <cstring>

std::string handletext(Handle h) {
  if (h == nullptr || *h == nullptr) return {};
  return std::string(*h, size_t(GetHandleSize(h)));
}

bool sethandletext(Handle h, std::string_view text) {
  if (h == nullptr) return false;
  Size old = GetHandleSize(h);
  SetHandleSize(h, Size(text.size()));
  if (MemError() != noErr) {
    if (GetHandleSize(h) != old) SetHandleSize(h, old);
    return false;
  }
  if (!text.empty()) std::memcpy(*h, text.data(), text.size());
  return true;
}

Handle newhandlewith(std::string_view text) {
  Handle h = NewHandle(Size(text.size()));
  if (h == nullptr) return nullptr;
  if (!text.empty()) std::memcpy(*h, text.data(), text.size());
  return h;
}

std::string withoutnuls(std::string text) {
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}
