/*
 * Keeps finished pictures in one table and paint functions still to run in another, both in a
 * single process-wide store. Registering a name drops it from the other table, and a lookup turns
 * a waiting paint function into a finished picture.
 */
#include "engine/Picture.h"

#include <map>

namespace {
struct Store {
    std::map<std::string, Picture> pictures;
    std::map<std::string, std::function<Picture()>> unpainted;
    uint64_t generation = 0;
};
Store& store() {
    static Store s;
    return s;
}
} // namespace

void Pictures::add(const std::string& name, Picture picture) {
    store().unpainted.erase(name);
    store().pictures[name] = std::move(picture);
    ++store().generation;
}

void Pictures::addPainted(const std::string& name, std::function<Picture()> paint) {
    store().pictures.erase(name);
    store().unpainted[name] = std::move(paint);
    ++store().generation;
}

const Picture* Pictures::find(const std::string& name) {
    auto& s = store();
    if (auto u = s.unpainted.find(name); u != s.unpainted.end()) {
        auto paint = std::move(u->second);
        // Taken out before it runs, so a paint function runs once per registration and may itself
        // add or look up pictures without upsetting an iterator in use here.
        s.unpainted.erase(u);
        s.pictures[name] = paint();
    }
    auto& p = s.pictures;
    auto it = p.find(name);
    return it == p.end() ? nullptr : &it->second;
}

uint64_t Pictures::generation() {
    return store().generation;
}
