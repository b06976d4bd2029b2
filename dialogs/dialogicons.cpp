// Icon items of the engine's dialogs.
#include "dialogs/dialogicons.h"

#include <iterator>

#include "dialogs/useritemdrawing.h"
#include "platform/gui/iconsuites.h"
#include "platform/gui/icons.h"
#include "render/renderers/iconresources.h"

namespace {

// The order matters: the resource id is the index, so 0 is stop, 1 note and 2 caution.
constexpr OSType kAlertIcons[] = {fourcc("stop"), fourcc("note"), fourcc("caut")};

}  // namespace

void drawdialogitem(DialogRef dialog, DialogItemIndex item, DialogItemType kind, SInt16 resourceid,
                    const Rect* box) {
  if (kind == kUserDialogItem) {
    drawresourceuseritem(dialog, item);
    return;
  }
  if (kind != kIconDialogItem) return;
  // These ids stop here even when the theme has no such icon; they never fall through to the icon
  // families.
  if (resourceid >= 0 && resourceid < SInt16(std::size(kAlertIcons))) {
    if (IconRef icon = GetSystemIconRef(kAlertIcons[resourceid])) {
      PlotIconRef(box, kAlignAbsoluteCenter, kTransformNone, icon);
      // The reference obtained above is counted and must be given back once drawn.
      ReleaseIconRef(icon);
    }
    return;
  }
  IconSuiteRef suite = nullptr;
  if (geticonsuite(resourceid, &suite) == 0) return;
  PlotIconSuite(box, kAlignAbsoluteCenter, kTransformNone, suite);
  // True disposes of the icon data along with the suite.
  DisposeIconSuite(suite, true);
}
