// Feeds arbitrary bytes to the save loader. An odd first byte puts the rest behind a valid
// header, so the fuzzer also reaches the decoder and the graph checks past the checksum.
#include "save/SaveLoad.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    if (!in.empty() && (static_cast<unsigned char>(in[0]) & 1)) {
        std::string file = SaveLoad::wrapPayload(in.substr(1));
        (void)SaveLoad::decode(file);
    } else {
        (void)SaveLoad::decode(in);
    }
    return 0;
}
