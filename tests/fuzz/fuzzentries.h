// The entry of every fuzz target: any bytes through one reader of outside data, with its checks.
//
// Each returns 0; a broken invariant (a leak included) traps. libFuzzer calls them through the
// generated LLVMFuzzerTestOneInput of each target; the replay test runs every corpus file
// through them with the normal compiler.
#pragma once

#include <cstddef>
#include <cstdint>

int fuzzatomize(const std::uint8_t* data, std::size_t size);
int fuzzstore(const std::uint8_t* data, std::size_t size);
int fuzzpacked(const std::uint8_t* data, std::size_t size);
int fuzzbitmap(const std::uint8_t* data, std::size_t size);
int fuzzresourcefork(const std::uint8_t* data, std::size_t size);
int fuzzappledouble(const std::uint8_t* data, std::size_t size);
int fuzzfonttable(const std::uint8_t* data, std::size_t size);
int fuzzplist(const std::uint8_t* data, std::size_t size);
int fuzzscript(const std::uint8_t* data, std::size_t size);
int fuzzresourcebook(const std::uint8_t* data, std::size_t size);
int fuzzmenutext(const std::uint8_t* data, std::size_t size);
int fuzzindent(const std::uint8_t* data, std::size_t size);
