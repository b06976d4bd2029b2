// Dialog, alert and item-list resources read from and written to their packed forms.
#include "platform/core/dialogtemplates.h"

#include <optional>

#include "platform/core/bigendian.h"

namespace {

// A cursor over packed bytes: every read is checked against the end.
struct packedreader {
  std::string_view bytes;
  size_t at = 0;
  // The unsigned subtraction relies on at never passing the end, so each advance must follow a
  // successful has. Comparing n with the bytes left also avoids a sum that could overflow.
  bool has(size_t n) const { return n <= bytes.size() - at; }
  // This read and the fixed-width ones below do not check the end themselves: the caller must have
  // asked has for the full width first.
  UInt8 u8() { return UInt8(bytes[at++]); }
  SInt16 s16() {
    const SInt16 v = getbe16s(bytes.data() + at);
    at += 2;
    return v;
  }
  UInt16 u16() { return UInt16(s16()); }
  SInt32 s32() {
    const SInt32 v = getbe32s(bytes.data() + at);
    at += 4;
    return v;
  }
  bool rect(Rect* r) {
    if (!has(8)) return false;
    r->top = s16();
    r->left = s16();
    r->bottom = s16();
    r->right = s16();
    return true;
  }
  // A length byte and its text.
  bool pstring(std::string* out) {
    if (!has(1)) return false;
    const size_t n = u8();
    if (!has(n)) return false;
    out->assign(bytes.substr(at, n));
    at += n;
    return true;
  }
  // The optional placement word that may close a template.
  UInt16 trailingword() { return has(2) ? u16() : 0; }
};

// Writes the order that packedreader::rect reads. The casts keep the bit pattern of negative
// coordinates, so -1 is stored as 0xFFFF and comes back as -1.
void appendrect(std::string* out, const Rect& r) {
  appendbe16(out, UInt16(r.top));
  appendbe16(out, UInt16(r.left));
  appendbe16(out, UInt16(r.bottom));
  appendbe16(out, UInt16(r.right));
}

void appendpstring(std::string* out, std::string_view text) {
  // One length byte can count no further than 255, so a title of 300 bytes is stored as its first
  // 255.
  const size_t n = text.size() > 255 ? 255 : text.size();
  appendbe8(out, UInt32(n));
  out->append(text.substr(0, n));
}

std::optional<DialogItemTemplate> readitem(packedreader& in) {
  DialogItemTemplate item;
  if (!in.has(4)) return std::nullopt;
  // The item's handle slot is stepped over whatever it holds.
  in.at += 4;
  if (!in.rect(&item.rect) || !in.has(2)) return std::nullopt;
  item.type = in.u8();
  const size_t length = in.u8();
  if (!in.has(length)) return std::nullopt;
  switch (itemdatakind(item.type)) {
    case 1:
      item.text.assign(in.bytes.substr(in.at, length));
      break;
    case 2:
      if (length != 2) return std::nullopt;
      // The id is read in place without moving the cursor; the step by length below moves it once
      // for each kind.
      item.resourceid = getbe16s(in.bytes.data() + in.at);
      break;
    // Data found on a user item is passed over, not kept.
    case 0:
      break;
    default:
      return std::nullopt;
  }
  in.at += length;
  // The pad byte of an odd length may be missing after the last item.
  if ((length & 1) != 0 && in.has(1)) ++in.at;
  return item;
}

}  // namespace

int itemdatakind(UInt8 type) {
  // The disable bit is masked off first, so a disabled button, 4 | 128 = 132, is still a text
  // kind.
  switch (itemkind(type)) {
    case kButtonDialogItem:
    case kCheckBoxDialogItem:
    case kRadioButtonDialogItem:
    case kStaticTextDialogItem:
    case kEditTextDialogItem:
      return 1;
    case kResourceControlDialogItem:
    case kIconDialogItem:
    case kPictureDialogItem:
      return 2;
    case kUserDialogItem:
      return 0;
    default:
      return -1;
  }
}

OSErr ReadDialogTemplate(std::string_view bytes, DialogTemplate* out) {
  packedreader in{bytes};
  DialogTemplate d;
  // The sum covers the window definition id, the two flags with their pads, the reference constant
  // and the item list id, so the reads down to itemsid need no further check.
  if (!in.rect(&d.bounds) || !in.has(2 + 2 + 2 + 4 + 2)) return kDamagedDialogResource;
  d.procid = in.s16();
  d.visible = in.u8() != 0;
  in.u8();
  d.goaway = in.u8() != 0;
  in.u8();
  d.refcon = in.s32();
  d.itemsid = in.s16();
  if (!in.pstring(&d.title)) return kDamagedDialogResource;
  // The title's length byte is at offset 20. A title of 4 bytes ends at 25, so one pad byte is
  // skipped and the placement word is read at 26.
  if ((in.at & 1) != 0 && in.has(1)) ++in.at;
  d.placement = in.trailingword();
  *out = std::move(d);
  return noErr;
}

OSErr ReadAlertTemplate(std::string_view bytes, AlertTemplate* out) {
  packedreader in{bytes};
  AlertTemplate a;
  if (!in.rect(&a.bounds) || !in.has(4)) return kDamagedDialogResource;
  a.itemsid = in.s16();
  a.stages = in.u16();
  a.placement = in.trailingword();
  *out = a;
  return noErr;
}

OSErr ReadItemList(std::string_view bytes, std::vector<DialogItemTemplate>* out) {
  packedreader in{bytes};
  if (!in.has(2)) return kDamagedDialogResource;
  // The addition is done in int, so a stored 32767 becomes 32768 without wrapping. A stored -1
  // gives an empty list, and anything lower is refused.
  const int count = in.s16() + 1;
  if (count < 0) return kDamagedDialogResource;
  // Every item takes at least 14 bytes: a count past what the bytes can hold is damage, found
  // before anything is reserved for it.
  if (size_t(count) * 14 > bytes.size() - in.at) return kDamagedDialogResource;
  std::vector<DialogItemTemplate> items;
  items.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    std::optional<DialogItemTemplate> item = readitem(in);
    if (!item) return kDamagedDialogResource;
    items.push_back(std::move(*item));
  }
  *out = std::move(items);
  return noErr;
}

std::string PackDialogTemplate(const DialogTemplate& d) {
  std::string out;
  appendrect(&out, d.bounds);
  appendbe16(&out, UInt16(d.procid));
  // Big-endian 0x0100 is the bytes 01 00: the flag byte followed by its pad.
  appendbe16(&out, d.visible ? 0x100 : 0);
  appendbe16(&out, d.goaway ? 0x100 : 0);
  appendbe32(&out, UInt32(d.refcon));
  appendbe16(&out, UInt16(d.itemsid));
  appendpstring(&out, d.title);
  if ((out.size() & 1) != 0) out.push_back('\0');
  // Placement is written even when it is 0, although the reader would accept its absence.
  appendbe16(&out, d.placement);
  return out;
}

std::string PackAlertTemplate(const AlertTemplate& a) {
  std::string out;
  appendrect(&out, a.bounds);
  appendbe16(&out, UInt16(a.itemsid));
  appendbe16(&out, a.stages);
  appendbe16(&out, a.placement);
  return out;
}

std::string PackItemList(const std::vector<DialogItemTemplate>& items) {
  std::string out;
  // An empty list stores -1, which ReadItemList turns back into a count of 0.
  appendbe16(&out, UInt16(int(items.size()) - 1));
  for (const DialogItemTemplate& item : items) {
    appendbe32(&out, 0);
    appendrect(&out, item.rect);
    appendbe8(&out, item.type);
    std::string data;
    // The length byte below is taken from data after this cut, so the two agree. A user item
    // leaves data empty and gets length 0.
    if (itemdatakind(item.type) == 1) data = item.text.substr(0, 255);
    if (itemdatakind(item.type) == 2) appendbe16(&data, UInt16(item.resourceid));
    appendbe8(&out, UInt32(data.size()));
    out += data;
    // The pad is not counted in the length byte, and it is written after the last item too.
    if ((data.size() & 1) != 0) out.push_back('\0');
  }
  return out;
}
