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
