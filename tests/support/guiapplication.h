// The GUI application that tests of fonts and drawing need, made once on Qt's offscreen platform.
#pragma once

// Makes the application on first use; whether it could be had.
bool StartGuiApplication();
// The same, failing the calling test when it cannot be had.
void EnsureGuiApplication();
