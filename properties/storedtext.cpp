// Temporary records over stored text.
#include "properties/storedtext.h"

#include <algorithm>

#include "fields/fieldgeometry.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "textengine/editing/txselection.h"
#include "textengine/txrecord.h"
#include "values/objectpredicates.h"

// Sets the spot's live record aside while a temporary one is made from the stored text, with the
// pen hidden and redraw inhibited; the destructor undoes this, so the spot must outlive the
// object.
storedtext::storedtext(spot* s) : spot_(s), live_(s->liverecord) {
  HidePen();
  LongRect dest{}, view{};
  ldestview(s, &dest, &view);
  rec_ = createwerec(s, &dest, &view);
  if (rec_ != nullptr) TXFeatureFlag(featureInhibitRedraw, 1, rec_);
}

storedtext::~storedtext() {
  if (rec_ != nullptr) TXDispose(rec_);
  spot_->liverecord = live_;
  ShowPen();
}

// Needs a record. In a text of 10 characters, -3 to 50 selects 0 to 10.
void storedtext::select(SInt32 start, SInt32 end) const {
  const SInt32 length = TXGetTextLength(rec_);
  TXSetSelection(std::clamp<SInt32>(start, 0, length), std::clamp<SInt32>(end, 0, length), rec_);
}

OSErr storedtext::packback() const {
  // A text graphic that never held text gets its packed text now.
  if (spot_->data == nullptr && (spot_->data = NewHandle(0)) == nullptr) return memFullErr;
  // Second-kind text also passes the spot itself.
  return usestexttwo(spot_) ? wenewpacktext(spot_, rec_) : wepacktext(spot_->data, &spot_->userprops, rec_, 1);
}
