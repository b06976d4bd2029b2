/* A test function external that makes any callback request a script names and answers what came
 * back: kvprobe(code, argument, …). Each argument is tagged:
 *   s:text  a length-prefixed string (a destination too: requests write into it)
 *   c:text  a zero-terminated text
 *   h:text  a handle of zero-terminated text
 *   n:number
 *   p:n     the address of a pointer to byte n of the next argument's text
 *   b:      the probe's object-descriptor buffer, kept between calls
 *   w:n     the address of a 32-bit word holding n
 *   v:      the address of a handle variable holding 0
 *   q:t,l,b,r  a picture handle of that frame (the engine takes it over)
 * The answer is the result, then each out word the request gives, joined by commas: a handle as
 * its text ("0" for none), a bitmap graphic and a resource's description as their fields, a
 * pointer into a text as its offset (-1 for none), an address as "address", the by-reference
 * flags as 16 digits; then each string the request wrote and each pointer it moved, as offset,
 * each word as its number and each handle variable as its text ("0" for none).
 * kvprobe("region", "t,l,b,r", …) instead answers the number of a region block made by the host
 * from the union of the rectangles. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kvexternal.h"

KVX_DECLARE_EXTERNAL();

#define MAX_ARGS 8
#define ANSWER_SIZE 4096

typedef struct {
  char tag;
  unsigned char string[256];
  char* text;
  kvx_handle handle;
  char* pointer;
  long offset;
  int32_t word;
  kvx_handle variable;
} argument;

static unsigned char descriptor[KVX_DESCRIPTOR_SIZE];
static char answer[ANSWER_SIZE];
static size_t used;

static void add(const char* format, const char* text, long number) {
  if (used >= ANSWER_SIZE - 1) return;
  const int n = text ? snprintf(answer + used, ANSWER_SIZE - used, format, text)
                     : snprintf(answer + used, ANSWER_SIZE - used, format, number);
  if (n > 0) used += (size_t)n;
  if (used > ANSWER_SIZE - 1) used = ANSWER_SIZE - 1;
}

static void addhandle(intptr_t word) {
  kvx_handle h = (kvx_handle)word;
  if (h == 0) {
    add(",0", 0, 0);
    return;
  }
  const long size = kvx_host->GetHandleSize(h);
  add(",%s", "", 0);
  const char* zero = memchr(*h, 0, (size_t)size);
  const long length = zero ? (long)(zero - *h) : size;
  if (used + (size_t)length < ANSWER_SIZE - 1) {
    memcpy(answer + used, *h, (size_t)length);
    used += (size_t)length;
    answer[used] = 0;
  }
  kvx_host->DisposeHandle(h);
}

static void addpix(intptr_t word) {
  const kvx_pix* p = (const kvx_pix*)word;
  if (p == 0) {
    add(",0", 0, 0);
    return;
  }
  add(",%ld", 0, p->bitmap ? kvx_host->GetHandleSize(p->bitmap) : 0);
  add(",%ld", 0, p->colours ? 1 : 0);
  const int16_t fields[] = {p->top, p->left, p->bottom, p->right, p->colourflag, p->rowbytes, p->mode};
  for (size_t i = 0; i < sizeof fields / sizeof fields[0]; ++i) add(",%ld", 0, fields[i]);
}

static void addinfo(intptr_t word) {
  const kvx_resourceinfo* info = (const kvx_resourceinfo*)word;
  if (info == 0) {
    add(",0", 0, 0);
    return;
  }
  char type[5] = {(char)(info->type >> 24), (char)(info->type >> 16), (char)(info->type >> 8), (char)info->type, 0};
  char name[256];
  memcpy(name, info->name + 1, info->name[0]);
  name[info->name[0]] = 0;
  add(",%s", type, 0);
  add(",%ld", 0, (long)info->size);
  add(",%ld", 0, (long)info->number);
  add(",%ld", 0, (long)info->position);
  add(",%s", name, 0);
}

static int returnshandle(int code) {
  return code == 2 || code == 7 || code == 18 || (code >= 20 && code <= 22) || code == 5004 || code == 5005 ||
         code == 5502;
}

static int writesstring(int code) {
  return code == 8 || (code >= 13 && code <= 16) || code == 27 || code == 5022 || code == 5032;
}

static void putbe16(unsigned char* at, long value) {
  at[0] = (unsigned char)((unsigned long)value >> 8);
  at[1] = (unsigned char)value;
}

/* A picture of the frame and nothing else: size, frame, then the end opcode. */
static kvx_handle makepicture(const char* frame) {
  long edges[4] = {0, 0, 0, 0};
  char* end = (char*)frame;
  for (int i = 0; i < 4; ++i) {
    edges[i] = strtol(end, &end, 10);
    if (*end == ',') ++end;
  }
  kvx_handle h = kvx_host->NewHandle(12);
  if (h == 0) return 0;
  unsigned char* bytes = (unsigned char*)*h;
  putbe16(bytes, 12);
  for (int i = 0; i < 4; ++i) putbe16(bytes + 2 + 2 * i, edges[i]);
  putbe16(bytes + 10, 0x00FF);
  return h;
}

static intptr_t makeword(argument* a, const char* tagged, argument* next) {
  a->tag = tagged[0];
  const char* text = tagged[0] && tagged[1] == ':' ? tagged + 2 : tagged;
  switch (a->tag) {
    case 's': {
      const size_t length = strlen(text) > 255 ? 255 : strlen(text);
      a->string[0] = (unsigned char)length;
      memcpy(a->string + 1, text, length);
      return (intptr_t)a->string;
    }
    case 'c':
      a->text = malloc(strlen(text) + 1);
      if (a->text) strcpy(a->text, text);
      return (intptr_t)a->text;
    case 'h': {
      const long size = (long)strlen(text) + 1;
      a->handle = kvx_host->NewHandle(size);
      if (a->handle) memcpy(*a->handle, text, (size_t)size);
      return (intptr_t)a->handle;
    }
    case 'p':
      a->offset = strtol(text, 0, 10);
      if (next == 0 || next->text == 0) return 0;
      a->pointer = next->text + a->offset;
      return (intptr_t)&a->pointer;
    case 'b': return (intptr_t)descriptor;
    case 'w':
      a->word = (int32_t)strtol(text, 0, 10);
      return (intptr_t)&a->word;
    case 'v': return (intptr_t)&a->variable;
    case 'q': return (intptr_t)makepicture(text);
    default: return (intptr_t)strtoll(text, 0, 10);
  }
}

static void answertext(kvx_xcmdblock* block) {
  block->returnValue = kvx_host->NewHandle((long)used + 1);
  if (block->returnValue) memcpy(*block->returnValue, answer, used + 1);
}

static void regionblock(kvx_xcmdblock* block) {
  kvx_rect rects[MAX_ARGS];
  int count = 0;
  for (int i = 1; i < block->paramCount && count < MAX_ARGS; ++i) {
    int t = 0, l = 0, b = 0, r = 0;
    if (sscanf(*block->params[i], "%d,%d,%d,%d", &t, &l, &b, &r) != 4) continue;
    rects[count].top = (int16_t)t;
    rects[count].left = (int16_t)l;
    rects[count].bottom = (int16_t)b;
    rects[count].right = (int16_t)r;
    ++count;
  }
  add("%ld", 0, (long)kvx_host->NewRegionBlock(rects, count));
  answertext(block);
}

__attribute__((visibility("default"))) void kvx_main(kvx_xcmdblock* block) {
  used = 0;
  answer[0] = 0;
  if (block->paramCount > 0 && strcmp(*block->params[0], "region") == 0) {
    regionblock(block);
    return;
  }
  argument args[MAX_ARGS];
  memset(args, 0, sizeof args);
  const int count = block->paramCount - 1 < MAX_ARGS ? block->paramCount - 1 : MAX_ARGS;
  const int code = block->paramCount > 0 ? atoi(*block->params[0]) : 0;
  block->request = (int16_t)code;
  memset(block->inArgs, 0, sizeof block->inArgs);
  memset(block->outArgs, 0, sizeof block->outArgs);
  /* Later arguments first, so that a pointer can point into the text after it. */
  for (int i = count - 1; i >= 0; --i)
    block->inArgs[i] = makeword(&args[i], *block->params[i + 1], i + 1 < count ? &args[i + 1] : 0);
  block->entryPoint(block);

  add("%ld", 0, block->result);
  if (returnshandle(code)) {
    addhandle(block->outArgs[0]);
  } else if (code >= 5000 && code <= 5002) {
    addpix(block->outArgs[0]);
  } else if (code == 5011) {
    addinfo(block->outArgs[0]);
  } else if (code == 4) {
    add(",%ld", 0, block->outArgs[0] ? (long)((char*)block->outArgs[0] - args[1].text) : -1);
  } else if (code == 4502) {
    for (int i = 0; i < 4; ++i) {
      if (block->outArgs[i] != 0 && block->outArgs[i] != 1) add(",%s", "address", 0);
      else add(",%ld", 0, (long)block->outArgs[i]);
    }
  } else if (code == 4504) {
    const int16_t* flags = (const int16_t*)block->outArgs[0];
    add(",", "", 0);
    for (int i = 0; flags && i < 16; ++i) add("%ld", 0, flags[i]);
  } else {
    add(",%ld", 0, (long)block->outArgs[0]);
  }
  for (int i = 0; i < count; ++i) {
    if (args[i].tag == 's' && writesstring(code)) {
      char text[256];
      memcpy(text, args[i].string + 1, args[i].string[0]);
      text[args[i].string[0]] = 0;
      add(",%s", text, 0);
    }
    if (args[i].tag == 'p' && args[i].pointer && i + 1 < count)
      add(",%ld", 0, (long)(args[i].pointer - args[i + 1].text));
    if (args[i].tag == 'w') add(",%ld", 0, (long)args[i].word);
    if (args[i].tag == 'v') addhandle((intptr_t)args[i].variable);
  }
  for (int i = 0; i < count; ++i) {
    free(args[i].text);
    if (args[i].handle) kvx_host->DisposeHandle(args[i].handle);
  }
  answertext(block);
}
