// The libFuzzer entry of one target, chosen when it is compiled (FUZZ_ENTRY).

#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::FUZZ_ENTRY(data, size);
}
