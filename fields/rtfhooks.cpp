// The RTF entries the text engine reaches; empty until the RTF code fills them.
#include "fields/rtfhooks.h"

rtfservices rtfhooks{};
