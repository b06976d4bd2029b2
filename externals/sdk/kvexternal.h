/* The binary interface between Kestravox and externals: code compiled outside the engine that
 * scripts call as commands (XCMD) and functions (XFCN).
 *
 * An external is an x86-64 ELF shared object that exports
 *   void kvx_main(kvx_xcmdblock* block);
 * and states KVX_DECLARE_EXTERNAL() once, at file scope. Before the first call the engine fills
 * kvx_host with its handle routines, and checks kvx_abi_version against its own.
 *
 * The call block holds the arguments as handles of zero-terminated text (params[0] to
 * params[paramCount - 1]). An external answers by leaving a handle of zero-terminated text in
 * returnValue (made with kvx_host->NewHandle; the engine disposes it), or passes the message on
 * to the engine's built-in command or function by setting passFlag. It calls back into the engine
 * through entryPoint with request, inArgs and outArgs. Numbers travel in the low 32 bits of a
 * word (signed ones sign-extended); true is all bits set.
 *
 * Every routine of the engine is called on the engine's thread only, within kvx_main.
 */
#ifndef KESTRAVOX_KVEXTERNAL_H
#define KESTRAVOX_KVEXTERNAL_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KVX_ABI_VERSION 1

/* A relocatable block: *h is its first byte; its size is kvx_host->GetHandleSize(h). */
typedef char** kvx_handle;

typedef struct kvx_xcmdblock kvx_xcmdblock;

struct kvx_xcmdblock {
  int16_t paramCount;                         /*   0: 0 to 16 */
  kvx_handle params[16];                      /*   8: zero-terminated texts; unused slots 0 */
  kvx_handle returnValue;                     /* 136: zero-terminated answer, or 0 */
  uint8_t passFlag;                           /* 144: non-zero passes the message on */
  uint8_t reserved;                           /* 145 */
  void (*entryPoint)(kvx_xcmdblock* block);   /* 152: makes the request below */
  int16_t request;                            /* 160: the callback's request code */
  int16_t result;                             /* 162: 0 success, 1 failure, 2 not implemented */
  intptr_t inArgs[8];                         /* 168 */
  intptr_t outArgs[4];                        /* 232 */
};

/* What the engine lends an external: its handles, so that an external's answer and the engine's
 * arguments are the same kind of block. */
struct kvx_host {
  int32_t abi_version;                        /* KVX_ABI_VERSION */
  int32_t size;                               /* sizeof(struct kvx_host) */
  kvx_handle (*NewHandle)(long size);         /* 0 when memory is short */
  void (*DisposeHandle)(kvx_handle h);
  long (*GetHandleSize)(kvx_handle h);        /* 0 for a handle that is not live */
  int (*SetHandleSize)(kvx_handle h, long size); /* 0, or -108 when memory is short */
  int (*HandleIsValid)(kvx_handle h);         /* 1 for a live handle of the engine, else 0 */
};

#if defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(sizeof(void*) == 8, "externals are 64-bit code");
_Static_assert(offsetof(kvx_xcmdblock, params) == 8, "call block layout");
_Static_assert(offsetof(kvx_xcmdblock, returnValue) == 136, "call block layout");
_Static_assert(offsetof(kvx_xcmdblock, passFlag) == 144, "call block layout");
_Static_assert(offsetof(kvx_xcmdblock, entryPoint) == 152, "call block layout");
_Static_assert(offsetof(kvx_xcmdblock, request) == 160, "call block layout");
_Static_assert(offsetof(kvx_xcmdblock, result) == 162, "call block layout");
_Static_assert(offsetof(kvx_xcmdblock, inArgs) == 168, "call block layout");
_Static_assert(offsetof(kvx_xcmdblock, outArgs) == 232, "call block layout");
_Static_assert(sizeof(kvx_xcmdblock) == 264, "call block layout");
#endif

/* States the symbols the engine looks for besides kvx_main. */
#define KVX_DECLARE_EXTERNAL()                                                            \
  __attribute__((visibility("default"))) const int32_t kvx_abi_version = KVX_ABI_VERSION; \
  __attribute__((visibility("default"))) const struct kvx_host* kvx_host = 0

#ifdef __cplusplus
}
#endif

#endif
