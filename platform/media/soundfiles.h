// Sound files played with no picture.
#pragma once

#include <string>

int fileopen(const std::string& path);
void filestart(int file);
void filerewind(int file);
bool fileended(int file);
double fileseconds(int file);
void fileclose(int file);
