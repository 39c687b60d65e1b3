// Arbitrary bytes into the save-file reader. Besides not crashing, whatever it accepts must be
// writable, and the written stream must read back to the same objects (compared by their bytes, so
// that NaN members compare equal).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/nrbf/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nrbf::Object object;
    try {
        object = nrbf::Read(std::span(data, size));
    } catch (const nrbf::FormatError&) {
        return 0;
    }
    const std::vector<std::uint8_t> written = nrbf::Write(object);

    // The writer never shares arrays or strings, so its stream may be larger than the input.
    nrbf::Limits roomy;
    roomy.maxInputBytes = SIZE_MAX;
    roomy.outputBase = SIZE_MAX / 4;
    roomy.outputPerInputByte = 0;
    if (nrbf::Write(nrbf::Read(written, roomy)) != written) {
        std::fputs("a written stream reads back differently\n", stderr);
        std::abort();
    }
    return 0;
}
