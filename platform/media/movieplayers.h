// Movies played with a picture: one toolkit media player per movie on the media thread, its
// frames caught by a video sink and handed out as 32-bit pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

int movieopen(const std::string& path, int* error);
void movieclose(int movie);
bool movieinfo(int movie, int* width, int* height, std::int64_t* milliseconds);
void movieplay(int movie);
void moviepause(int movie);
void movieseek(int movie, std::int64_t milliseconds);
void moviesetrate(int movie, double rate);
std::int64_t movieposition(int movie);
bool movieended(int movie);
void moviesetvolume(int movie, double volume);
std::uint64_t movieframe(int movie, std::vector<std::uint32_t>* pixels, int* width, int* height);
