/* An example function external: its first argument in capital letters (ASCII letters only). */
#include <ctype.h>
#include <string.h>

#include "kvexternal.h"

KVX_DECLARE_EXTERNAL();

__attribute__((visibility("default"))) void kvx_main(kvx_xcmdblock* block) {
  if (block->paramCount < 1) return;
  const long size = (long)strlen(*block->params[0]) + 1;
  kvx_handle text = kvx_host->NewHandle(size);
  if (text == 0) return;
  for (long i = 0; i < size; ++i) (*text)[i] = (char)toupper((unsigned char)(*block->params[0])[i]);
  block->returnValue = text;
}
