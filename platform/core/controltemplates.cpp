// Control resources: the checked reader and the writer of the packed form.
#include "platform/core/controltemplates.h"

#include <algorithm>

#include "platform/core/bigendian.h"

namespace {
constexpr size_t kTitleOffset = 22;
constexpr size_t kListDescriptionSize = 18;
}  // namespace

OSErr ReadControlTemplate(std::string_view bytes, ControlTemplate* out) {
  if (bytes.size() <= kTitleOffset) return kDamagedControlResource;
  const size_t length = UInt8(bytes[kTitleOffset]);
  if (kTitleOffset + 1 + length > bytes.size()) return kDamagedControlResource;
  const char* b = bytes.data();
  ControlTemplate c;
  c.bounds = Rect{getbe16s(b), getbe16s(b + 2), getbe16s(b + 4), getbe16s(b + 6)};
  c.value = getbe16s(b + 8);
  c.visible = b[10] != 0;
  c.maximum = getbe16s(b + 12);
  c.minimum = getbe16s(b + 14);
  c.procid = getbe16s(b + 16);
  c.refcon = getbe32s(b + 18);
  c.title.assign(bytes.substr(kTitleOffset + 1, length));
  *out = std::move(c);
  return noErr;
}

std::string PackControlTemplate(const ControlTemplate& c) {
  std::string out;
  for (const SInt16 v : {c.bounds.top, c.bounds.left, c.bounds.bottom, c.bounds.right, c.value}) appendbe16(&out, UInt16(v));
  out.push_back(c.visible ? 1 : 0);
  out.push_back(0);
  for (const SInt16 v : {c.maximum, c.minimum, c.procid}) appendbe16(&out, UInt16(v));
  appendbe32(&out, UInt32(c.refcon));
  const size_t length = std::min<size_t>(c.title.size(), 255);
  out.push_back(char(length));
  out.append(c.title, 0, length);
  return out;
}

OSErr ReadListDescription(std::string_view bytes, ListDescription* out) {
  if (bytes.size() < kListDescriptionSize) return kDamagedControlResource;
  const char* b = bytes.data();
  ListDescription l;
  l.rows = getbe16s(b + 2);
  l.columns = getbe16s(b + 4);
  l.cellheight = getbe16s(b + 6);
  l.cellwidth = getbe16s(b + 8);
  l.vertical = b[10] != 0;
  l.horizontal = b[12] != 0;
  l.definition = getbe16s(b + 14);
  l.grow = b[16] != 0;
  if (l.rows < 0 || l.columns < 0 || l.cellheight < 0 || l.cellwidth < 0) return kDamagedControlResource;
  *out = l;
  return noErr;
}

std::string PackListDescription(const ListDescription& l) {
  std::string out;
  for (const SInt16 v : {SInt16(0), l.rows, l.columns, l.cellheight, l.cellwidth}) appendbe16(&out, UInt16(v));
  for (const bool flag : {l.vertical, l.horizontal}) {
    out.push_back(flag ? 1 : 0);
    out.push_back(0);
  }
  appendbe16(&out, UInt16(l.definition));
  out.push_back(l.grow ? 1 : 0);
  out.push_back(0);
  return out;
}
