#include "engine/Picture.h"

#include <map>

namespace {
struct Store {
    std::map<std::string, Picture> pictures;
    uint64_t generation = 0;
};
Store& store() {
    static Store s;
    return s;
}
} // namespace

void Pictures::add(const std::string& name, Picture picture) {
    store().pictures[name] = std::move(picture);
    ++store().generation;
}

const Picture* Pictures::find(const std::string& name) {
    auto& p = store().pictures;
    auto it = p.find(name);
    return it == p.end() ? nullptr : &it->second;
}

uint64_t Pictures::generation() {
    return store().generation;
}
