// The notices kept for the field told "newFieldObject", sent once the insertion is done.
#include "fields/newobjecttarget.h"

#include "platform/core/memory.h"
#include "script/messagesend.h"
#include "script/scripterrors.h"
#include "store/objectrecords.h"

void NewObjectTarget::announce() {
  std::vector<std::string> notices;
  notices.swap(notices_);
  for (const std::string& message : notices) {
    // An earlier notice's handler may have removed the field.
    if (!namesspot(spots_, index_) || recordsof<spot>(spots_)[index_].id != id_) return;
    Handle text = nullptr;
    if (PtrToHand(message.data(), &text, Size(message.size())) != noErr) return;
    const short result = spotsendlong(kLockOrdinary, spots_, index_, text, window_);
    DisposeHandle(text);
    if (result > 0) doerror(result);
  }
}
