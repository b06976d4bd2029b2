// Check and compile's source field.
#include "system/osasourcefield.h"

#include "properties/objectproperty.h"
#include "shell/globals.h"
#include "store/objref.h"
#include "values/objectpredicates.h"

// Selects the text record for a script check or compile and, on destruction, writes an edited
// temporary record back to its field. The constructors set direct_ or stored_, and record()
// returns stored_'s record when there is one. markchanged() has to run before destruction, or a
// temporary record's edits are dropped.
osasourcefield::osasourcefield() : direct_(mainglobals.openfield >= 0 ? mainglobals.openfieldrec : nullptr) {}

osasourcefield::osasourcefield(objread* d) : d_(*d) {
  *d = objread{};
  valid_ = false;
  if (d_.kind != refspot) return;
  s_ = namedspot(d_);
  if (s_.spotclass != classfield || (s_.type != styletextfield && s_.type != styletextfield2)) return;
  valid_ = true;
  if (d_.spotlist == mainglobals.openfieldspots && d_.spotindex == mainglobals.openfield) {
    direct_ = mainglobals.openfieldrec;
  } else if (usestexttwo(&s_) && s_.liverecord != nullptr) {
    direct_ = static_cast<TXHandle>(s_.liverecord);
  } else {
    stored_.emplace(&s_);
  }
}

osasourcefield::~osasourcefield() {
  if (changed_ && stored_ && stored_->record() != nullptr && stored_->packback() == noErr) {
    stored_.reset();
    // stored_ was given a pointer to the copy s_, so s_ goes back into the spot list before
    // spotchanged() and the redraw.
    namedspot(d_) = s_;
    spotchanged(d_);
    wind open{};
    if (spotonscreen(d_, &open)) redrawspot(d_);
  }
  stored_.reset();
  writeobj(&d_);
}

TXHandle osasourcefield::record() const { return stored_ ? stored_->record() : direct_; }

void osasourcefield::markchanged() {
  if (direct_ != nullptr && direct_ == mainglobals.openfieldrec) mainglobals.openfieldchanged = 1;
  changed_ = true;
}
