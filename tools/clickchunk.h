// What a click into a locked field names: the word (or grouped run) under the point, its line and
// its characters, as the click texts clickText, clickLine and clickChunk read them.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/draw/port.h"
#include "store/iotalookup.h"
#include "store/objectrecords.h"
#include "textengine/txtypes.h"

// The text record of a locked field for the time of a click's computation: the open field's, the
// field's own (drawing into the current port), or one made from its packed text and disposed
// after; its redrawing is held meanwhile. Null when none can be had.
class clicktext {
 public:
  clicktext(Handle spots, SInt16 index);
  ~clicktext();
  clicktext(const clicktext&) = delete;
  clicktext& operator=(const clicktext&) = delete;
  TXHandle get() const { return rec_; }

 private:
  Handle spots_;
  SInt16 index_;
  spot field_{};
  TXHandle rec_ = nullptr;
  bool made_ = false;
  GrafPtr port_ = nullptr;
  SInt16 inhibited_ = 0;
};

// The character at the offset carries the group style.
bool groupedat(SInt32 offset, TXHandle rec);

// Fills the three click texts for the click at pt (card coordinates) on the field at that index,
// and the clicked-object index when the click is on an embedded object; what that object holds
// when it is an iota (else all zero).
iotafields lockedclickchunk(Handle spots, SInt16 index, Point pt);
