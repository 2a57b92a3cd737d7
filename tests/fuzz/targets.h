#pragma once

// The fuzz targets: readers of text that every program runs on what the user types or a file
// holds. Each takes any bytes, must not crash or hit undefined behaviour, and checks the
// properties its functions promise; a broken promise aborts, which the fuzzer reports.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

int numbers(const std::uint8_t* data, std::size_t size);
int dates(const std::uint8_t* data, std::size_t size);
int commaFix(const std::uint8_t* data, std::size_t size);
int periodKeys(const std::uint8_t* data, std::size_t size);
int percent(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name; // also the folder of its corpus
    Entry entry;
};

const std::vector<Target>& targets();

} // namespace fuzz
