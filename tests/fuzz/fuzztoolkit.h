// What the script and dialog entries need of the toolkit, since no event loop runs between its inputs: modal
// windows dismissed as they show, and the deletions the toolkit defers carried out.
#pragma once

class scriptsession;

// Installs the dismissal on the toolkit's application (once): a pop-up menu or dialog goes on at
// once as if the person had dismissed it.
void dismissmodalwindows();
// Deletes the toolkit objects whose deletion waits for the event loop (closed windows).
void deletedeferred();
// Draws every byte once in a dialog's texts (once per process), since text drawing keeps the
// glyphs it made and an entry counts live handles.
void warmdialogglyphs();
// The one program session of the process, shared by the entries that run one (the script
// entry's): an empty standard input, modal windows dismissed, a bounded number of statements
// counted from each call on, so that an input does not inherit the count of the ones before it.
scriptsession& fuzzsession();
