// The items of a folder as the catalog shows them: sorted by name, without sidecars, "." and "..".
#pragma once

#include <string>
#include <vector>

std::vector<std::string> FolderItemNames(const std::string& posixFolder);
