#include "save/FormatV1.h"

#include <sstream>

namespace formatV1 {

std::string encode(const GameSave& save) {
    std::ostringstream os(std::ios::binary);
    {
        cereal::PortableBinaryOutputArchive ar(os);
        ar(const_cast<GameSave&>(save)); // serialize() is shared by both directions
    }
    return std::move(os).str();
}

GameSave decode(std::string_view payload) {
    GameSave save;
    MemoryInput buf(payload.data(), payload.size());
    LoadTypes::Table types;
    // The hooks read these while cereal runs; they are cleared however it ends.
    struct Scope {
        Scope(MemoryInput& b, LoadTypes::Table& t) {
            LoadBudget::source() = &b;
            LoadTypes::current() = &t;
        }
        ~Scope() {
            LoadBudget::source() = nullptr;
            LoadTypes::current() = nullptr;
        }
    } scope(buf, types);
    {
        std::istream is(&buf);
        cereal::PortableBinaryInputArchive ar(is);
        ar(save);
    }
    if (buf.left() != 0) throw std::runtime_error("trailing bytes after the career");
    return save;
}

} // namespace formatV1
