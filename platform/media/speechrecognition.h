// Speech recognition: pocketsphinx with its English model listening to the default input.
#pragma once

#include <string>
#include <vector>

bool recogavailable();
bool recogopen();
void recogclose();
int recogsetphrases(const std::vector<std::string>& phrases);
bool recogstart();
void recogstop();
bool recogheard(std::string* phrase);
// Where the listening recognizer stands: 0 idle, 1 searching (speech in the utterance), 4 pending
// (a phrase heard and not yet taken).
int recogstatus();
