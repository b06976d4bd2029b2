// The table of text-engine operations the field text reaches, filled at start-up.
#include "textengine/txroutes.h"

#include "textengine/txattributes.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txstreaming.h"
#include "textengine/editing/txundo.h"

// Binds the engine's editing, selection, style, streaming and change-count operations to the
// entries of one global table. The entries hold just their initial values until installtexthooks
// runs, so it must come before the first call through the table.
txroutes texthooks{};

void installtexthooks() {
  texthooks.TXPut = TXPut;
  texthooks.TXUseStyleScrap = TXUseStyleScrap;
  texthooks.TXSetStyle = TXSetStyle;
  texthooks.TXSetAlignment = TXSetAlignment;
  texthooks.TXSetSelection = TXSetSelection;
  texthooks.TXGetModCount = TXGetModCount;
  texthooks.TXResetModCount = TXResetModCount;
  texthooks.TXGetOneAttribute = TXGetOneAttribute;
  texthooks.TXCopyRange = TXCopyRange;
  texthooks.TXStreamRange = TXStreamRange;
}
