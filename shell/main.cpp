// The kestravox program: starts the engine.
#include "shell/startup.h"

int main(int argc, char** argv) { return kestravoxmain(argc, argv); }
