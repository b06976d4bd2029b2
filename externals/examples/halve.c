/* An example function external that calls the engine through the toolbox table: its first
 * argument read as a number by the engine's own reader, halved, and written back in the engine's
 * number format; "not a number" for text that is none. */
#include <string.h>

#include "kvexternal.h"

KVX_DECLARE_EXTERNAL();

static kvx_handle text(const char* chars, size_t length) {
  kvx_handle h = kvx_host->NewHandle((long)length + 1);
  if (h == 0) return 0;
  memcpy(*h, chars, length);
  (*h)[length] = 0;
  return h;
}

/* The toolbox table, asked of the engine (the global-address request, form 2). */
static const kvx_routine* toolbox(kvx_xcmdblock* block) {
  block->request = KVX_REQ_GET_GLOBAL_ADDRESS;
  block->inArgs[0] = 2;
  block->entryPoint(block);
  return block->result == 0 ? (const kvx_routine*)block->outArgs[1] : 0;
}

__attribute__((visibility("default"))) void kvx_main(kvx_xcmdblock* block) {
  const kvx_routine* table = toolbox(block);
  if (table == 0 || block->paramCount < 1) return;
  const kvx_tb_stringtodouble reader = (kvx_tb_stringtodouble)table[KVX_TB_STRINGTODOUBLE];
  const kvx_tb_doubletostring writer = (kvx_tb_doubletostring)table[KVX_TB_DOUBLETOSTRING];
  /* The engine's texts here are length-prefixed, of at most 255 bytes. */
  unsigned char number[256];
  const size_t length = strlen(*block->params[0]);
  number[0] = (unsigned char)(length < 255 ? length : 255);
  memcpy(number + 1, *block->params[0], number[0]);
  double value = 0;
  if (reader(number, &value) != 0) {
    block->returnValue = text("not a number", strlen("not a number"));
    return;
  }
  writer(value / 2, number);
  block->returnValue = text((const char*)number + 1, number[0]);
}
