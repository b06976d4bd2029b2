// The global-variable requests of externals, over the table of global variables.
#include "externals/globalrequests.h"

#include <functional>

#include "externals/requesttexts.h"
#include "externals/xcall.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/namekeys.h"
#include "values/strings.h"
#include "values/variables.h"

namespace {

constexpr int16_t kFailed = 1;

// A global that doesn't exist is no error: the text stays empty and the external receives a handle
// of one zero byte, with the result unchanged.
void getglobal(kvx_xcmdblock* block) {
  if (block->inArgs[0] == 0) {
    block->result = kFailed;
    return;
  }
  Handle text = NewHandle(0);
  const varentry* global = findglobal(argpointer<const unsigned char>(block->inArgs[0]));
  if (text != nullptr && global != nullptr && fredtohand(recordof(*global), text) != 0) {
    DisposeHandle(text);
    // Null sends a failed conversion down the same path as a failed allocation, without disposing
    // the handle twice.
    text = nullptr;
  }
  if (text == nullptr || appendcharhand(text, 0) != 0) {
    if (text != nullptr) DisposeHandle(text);
    block->result = kFailed;
    return;
  }
  block->outArgs[0] = pointerword(text);
}

}  // namespace

// The pointer returned leads into the table's own block, so it must not be kept across anything
// that can resize or move the table, such as addvars.
varentry* findglobal(ConstStr255Param name) {
  Handle table = mainglobals.globalvars;
  if (table == nullptr) return nullptr;
  UInt32 key = 0;
  getkey(name, &key);
  const long count = long(GetHandleSize(table) / Size(sizeof(varentry)));
  for (long i = 0; i < count; ++i) {
    varentry& entry = reinterpret_cast<varentry*>(*table)[i];
    // The key is a quick filter. Different names may share one, so a match is still confirmed by
    // comparing the names.
    if (entry.key != key) continue;
    Str255 own;
    SetPascal(own, entryname(entry));
    if (myequalstring(own, name) != 0) return &entry;
  }
  return nullptr;
}

short storeglobal(ConstStr255Param name, const std::function<short(fred*)>& store) {
  if (varentry* global = findglobal(name); global != nullptr) return store(recordof(*global));
  varentry entry{};
  short err = lowcreate(name, &entry);
  if (err != 0) return err;
  // The value is stored while the entry is still local, so a store that fails never leaves a
  // half-made global in the table.
  err = store(recordof(entry));
  entry.state = kVarShared;
  if (err == 0) {
    if (mainglobals.globalvars == nullptr) mainglobals.globalvars = NewHandle(0);
    // The table is made with the first global; 37 means that even the empty table could not be
    // allocated.
    err = mainglobals.globalvars != nullptr ? addvars(mainglobals.globalvars, &entry) : 37;
  }
  // Only a failed entry is released here. After success the table holds it, and dumping it would
  // destroy the value of the new global.
  if (err != 0) dumpentry(&entry);
  return err;
}

void setglob(kvx_xcmdblock* block) {
  if (block->inArgs[0] == 0 || block->inArgs[1] == 0) {
    block->result = kFailed;
    return;
  }
  const auto* name = argpointer<const unsigned char>(block->inArgs[0]);
  Handle text = makezerohand(argpointer<char*>(block->inArgs[1]));
  if (text == nullptr) {
    block->result = kFailed;
    return;
  }
  // The store runs before storeglobal returns, so the captured handle is still alive then and can
  // be disposed right after.
  const short err = storeglobal(name, [text](fred* value) { return handtofred(text, value); });
  DisposeHandle(text);
  if (err != 0) block->result = kFailed;
}

bool globalrequest(kvx_xcmdblock* block) {
  switch (block->request) {
    case KVX_REQ_GET_GLOBAL: getglobal(block); break;
    case KVX_REQ_SET_GLOBAL: setglob(block); break;
    default: return false;
  }
  return true;
}
