// The renderer tests' project of resources.
#include "tests/render/renderers/rendererdoubles.h"

#include <memory>

#include "shell/globals.h"
#include "tests/support/fixturefile.h"

namespace {

fixtureproject described;
std::unique_ptr<FixtureFile> project;

}  // namespace

// The file is written again from the whole description on each call, so resources added earlier
// stay available.
void addprojectresource(OSType type, SInt32 id, const std::string& data) {
  addresource(described, type, id, "", data);
  // Closed first, since plain assignment would open the new file while the old one still existed.
  project.reset();
  project = std::make_unique<FixtureFile>(described);
  mainglobals.current.project = project->project();
}

void resetrendererdoubles() {
  project.reset();
  described = {};
  mainglobals.current.project = nullptr;
}
