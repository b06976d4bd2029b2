// Dialog, alert and item-list resources ('DLOG', 'ALRT', 'DITL') in their packed forms.
//
// 'DLOG' (big-endian): bounds {top, left, bottom, right: i16}, window definition id (i16),
// visible (u8) and a pad byte, close box (u8) and a pad byte, reference constant (i32), item
// list id (i16), title (length byte + text), a pad byte when the title leaves an odd offset,
// then optionally the placement word (u16).
// 'ALRT': bounds (4 × i16), item list id (i16), stages (u16), optionally the placement word.
// 'DITL': item count − 1 (i16; −1 for no item), then per item: 4 bytes kept for the item's
// handle (0 on disk), its rectangle (4 × i16), its type byte (kind | 0x80 when disabled), the
// length byte of its data and the data, padded to an even length. Buttons, check boxes, radio
// buttons, static and edit text hold their text; resource controls, icons and pictures a
// resource id (i16, length 2); user items nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/mactypes.h"

enum : UInt8 {
  kUserDialogItem = 0,
  kButtonDialogItem = 4,
  kCheckBoxDialogItem = 5,
  kRadioButtonDialogItem = 6,
  kResourceControlDialogItem = 7,
  kStaticTextDialogItem = 8,
  kEditTextDialogItem = 16,
  kIconDialogItem = 32,
  kPictureDialogItem = 64,
  kItemDisableBit = 128,
};

// The damaged-resource answer of the readers.
inline constexpr OSErr kDamagedDialogResource = -199;

struct DialogTemplate {
  Rect bounds{};
  SInt16 procid = 0;
  bool visible = false;
  bool goaway = false;
  SInt32 refcon = 0;
  SInt16 itemsid = 0;
  std::string title;  // Mac Roman
  UInt16 placement = 0;
};

struct AlertTemplate {
  Rect bounds{};
  SInt16 itemsid = 0;
  UInt16 stages = 0;
  UInt16 placement = 0;
};

struct DialogItemTemplate {
  UInt8 type = kUserDialogItem;  // with the disable bit
  Rect rect{};
  std::string text;      // Mac Roman; the text kinds only
  SInt16 resourceid = 0;  // resource controls, icons and pictures
};

// The kind without the disable bit.
constexpr UInt8 itemkind(UInt8 type) { return UInt8(type & ~kItemDisableBit); }
// 1 for the kinds whose data is text, 2 for those whose data is a resource id, 0 for user items;
// -1 for a byte that is no kind.
int itemdatakind(UInt8 type);

// noErr, or kDamagedDialogResource when the bytes are cut short, a count or length runs past the
// end, a kind is unknown or a resource-id item's data is not two bytes. Nothing is filled then.
OSErr ReadDialogTemplate(std::string_view bytes, DialogTemplate* out);
OSErr ReadAlertTemplate(std::string_view bytes, AlertTemplate* out);
OSErr ReadItemList(std::string_view bytes, std::vector<DialogItemTemplate>* out);

// The packed forms, as the readers take them (texts cut at 255 bytes).
std::string PackDialogTemplate(const DialogTemplate& dialog);
std::string PackAlertTemplate(const AlertTemplate& alert);
std::string PackItemList(const std::vector<DialogItemTemplate>& items);
