/* An example command external. It answers "<count>:<arguments joined by commas>".
 * Its first argument can ask for more: "pass" passes the message on to the built-in command,
 * "set" writes "abc" into the second argument (a variable passed as @name), "none" answers
 * nothing. */
#include <stdio.h>
#include <string.h>

#include "kvexternal.h"

KVX_DECLARE_EXTERNAL();

static int firstis(const kvx_xcmdblock* block, const char* word) {
  return block->paramCount > 0 && strcmp(*block->params[0], word) == 0;
}

static void setsecond(kvx_xcmdblock* block, const char* text) {
  if (block->paramCount < 2) return;
  const long size = (long)strlen(text) + 1;
  if (kvx_host->SetHandleSize(block->params[1], size) == 0) memcpy(*block->params[1], text, (size_t)size);
}

static kvx_handle answer(const kvx_xcmdblock* block) {
  long size = 16;
  for (int i = 0; i < block->paramCount; ++i) size += (long)strlen(*block->params[i]) + 1;
  kvx_handle text = kvx_host->NewHandle(size);
  if (text == 0) return 0;
  char* at = *text;
  at += sprintf(at, "%d:", block->paramCount);
  for (int i = 0; i < block->paramCount; ++i) {
    if (i > 0) *at++ = ',';
    const size_t length = strlen(*block->params[i]);
    memcpy(at, *block->params[i], length);
    at += length;
  }
  *at = 0;
  return text;
}

__attribute__((visibility("default"))) void kvx_main(kvx_xcmdblock* block) {
  if (firstis(block, "pass")) {
    block->passFlag = 1;
    return;
  }
  if (firstis(block, "none")) return;
  if (firstis(block, "set")) setsecond(block, "abc");
  block->returnValue = answer(block);
}
