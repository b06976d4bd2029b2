// kvrescompile: compiles the engine's readable resources into one resource file.
//   kvrescompile <resources folder> <output file>
#include <iostream>

#include "resources/compiler/resourcesource.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kvrescompile <resources folder> <output file>\n";
    return 2;
  }
  std::vector<std::string> errors;
  const std::vector<CompiledResource> resources = CompileResourceFolder(argv[1], &errors);
  for (const std::string& error : errors) std::cerr << error << '\n';
  if (!errors.empty()) return 1;
  std::string error;
  if (!WriteCompiledResources(resources, argv[2], &error)) {
    std::cerr << error << '\n';
    return 1;
  }
  return 0;
}
