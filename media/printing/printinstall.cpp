// Printing's entries in the media hooks, the printing words' values and the script-error path.
#include "media/printing/printinstall.h"

#include "commands/mediavalueroutes.h"
#include "media/mediaroutes.h"
#include "media/printing/printerproperties.h"
#include "media/printing/printjobs.h"
#include "media/printing/printsession.h"
#include "script/errorroutes.h"

// Fills the hook tables through which page setup, batch jobs, session releases and the printing
// words' values are reached. It must run before those hooks are used.
void installprinting() {
  mediahooks.pagesetup = pagesetup;
  mediahooks.pagefile = pagefile;
  mediahooks.openbatchprintsession = openbatchprintsession;
  mediahooks.closebatchprintsession = closebatchprintsession;
  mediahooks.MyReleasePageFormat = MyReleasePageFormat;
  mediahooks.MyReleasePrintSettings = MyReleasePrintSettings;
  mediahooks.MyReleasePrintSession = MyReleasePrintSession;
  mediavaluehooks.printing = printervalue;
  // Needs no test for an open job, since closing without one does nothing; the close's error is
  // dropped.
  errorhooks.closebatchprint = [] { closebatchprintsession(0); };
}
