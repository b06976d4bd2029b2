// The report of a refused save or removal, through the host's result callback.
#include "glue/calendarglue/results.h"

#include "glue/calendarglue/gluetext.h"
#include "glue/common/sharedexports.h"

int16_t calrefused(const QString& description, const QString& reason) {
  GlueRef error = GlueDictionaryCreate();
  GlueRef descriptiontext = newgluestring(description);
  GlueRef reasontext = newgluestring(reason);
  GlueDictionarySet(error, "description", descriptiontext);
  GlueDictionarySet(error, "reason", reasontext);
  ReportError(error);
  for (GlueRef value : {error, descriptiontext, reasontext}) GlueRelease(value);
  return kCalRefused;
}
