// Modal windows closed as soon as they show, so that a fuzz entry that reaches a pop-up menu or a
// dialog goes on at once as if the person had dismissed it.
#pragma once

// Installs the dismissal on the toolkit's application (once; the application must exist).
void dismissmodalwindows();
