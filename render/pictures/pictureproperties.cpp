// The picture properties of objects as values.
#include "render/pictures/pictureproperties.h"

#include <algorithm>

#include "platform/core/memory.h"
#include "render/pictures/picturetext.h"
#include "store/objectrecords.h"
#include "values/fred.h"

bool ispicturepropertytoken(SInt16 token) {
  return token == tkpictureinfo ||
         std::find(kPictureInfoOrder.begin(), kPictureInfoOrder.end(), token) != kPictureInfoOrder.end();
}

short getpictureproperty(SInt16 token, const spot& s, fred* value) {
  if (!ispicturepropertytoken(token)) return -1;
  Handle text = NewHandle(0);
  if (!text) return 37;
  spot copy = s;  // the text routines take the record itself; they never change it
  short err = GetPictureInfo(&copy, text, token);
  if (err == 0) err = charstonewfred(*text, GetHandleSize(text), value);
  DisposeHandle(text);
  return err;
}
