// The kestravox program: joins the subsystems and starts the engine.
#include "shell/enginehooks.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  installenginehooks();
  return kestravoxmain(argc, argv);
}
