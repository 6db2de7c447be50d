// Feeds arbitrary bytes to the save loader. An odd first byte puts the rest behind a valid
// header, so the fuzzer also reaches the decoders and the graph checks past the checksum:
//   bit 1 of the first byte picks the version (clear: 1, cereal's; set: the newest, ours);
//   bit 2 pads the payload with zeros to a megabyte, so that a few bytes of list lengths stand
//   before a megabyte of data, as in a crafted file. With the fuzzer's malloc limit (16 MB, see
//   run_fuzz.sh) that is what catches a loader that sizes a list by the bytes left alone: such
//   a loader asks for 32 MB for one list there.
#include "save/SaveLoad.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {
constexpr size_t kPadded = 1u << 20;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    const unsigned mode = in.empty() ? 0 : static_cast<unsigned char>(in[0]);
    if (mode & 1) {
        std::string payload(in.substr(1));
        if (mode & 4) payload.resize(std::max<size_t>(payload.size(), kPadded), '\0');
        const uint32_t version = (mode & 2) ? SaveLoad::kFormatVersion : 1;
        (void)SaveLoad::read(SaveLoad::wrapPayload(payload, version));
    } else {
        (void)SaveLoad::read(in);
    }
    return 0;
}
