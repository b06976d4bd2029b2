// The requests of running external code on the current project's resources. Each reads its
// arguments from the call block and answers there: result 0, or 1 when it fails (the project
// then as it was). The code directory follows what they add, delete and rename.
#pragma once

#include "externals/sdk/kvexternal.h"

enum class resourcekey { number, name };

void getstarx(kvx_xcmdblock* block, resourcekey by);
void altstarx(kvx_xcmdblock* block, resourcekey by);
void setstarid(kvx_xcmdblock* block);
void addstarx(kvx_xcmdblock* block);
void delstarx(kvx_xcmdblock* block, resourcekey by);
void setstarname(kvx_xcmdblock* block);
void countresources(kvx_xcmdblock* block);
void getresourceinfo(kvx_xcmdblock* block);
