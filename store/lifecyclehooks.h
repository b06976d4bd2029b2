// Puts the project life cycle into the hook tables of the modules that reach it: the quit of the
// script-error alert, the resource fork the object cache opens with a project, and start-up's
// first project.
#pragma once

void installlifecyclehooks();
