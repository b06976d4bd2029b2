// The GUI application for a test that cannot run without it. A file of its own, so that programs
// that only start the application (the golden script driver) take in no GoogleTest.
#include "tests/support/guiapplication.h"

#include <gtest/gtest.h>

void EnsureGuiApplication() { ASSERT_TRUE(StartGuiApplication()); }
