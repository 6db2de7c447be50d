#pragma once
// The two directions of the compact format, for CompactFormat.cpp's description of the records
// (and the tests of the description's rules). Not for other callers: use CompactFormat.h.
#include "core/GameSave.h"
#include "core/Item.h"
#include "save/CompactFormat.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace compactFormat::codec {

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// --- the two directions ---------------------------------------------------------------------
// Both offer the same calls, so each record is described once (see `describe` below):
//   io(since, field)              an int, bool (one byte), float, string or enumeration
//   io(since, until, field)       the same for a field that left in version `until`: written
//                                 and read only in versions since <= v < until
//   io.club / io.item / io.league a reference, as its index in its table plus one (0: none)
//   io.list(since, v, minBytes, max, each)  a list; on reading, at most `max` elements and no
//                                 more than the bytes left allow at `minBytes` an element
//   io.obj(ptr)                   the record a shared pointer holds (the reader makes it)

class Writer {
public:
    static constexpr bool reading = false;
    // Writes version `version`: the newest, or an older one for the tests of the reader.
    explicit Writer(const GameSave& s, std::uint32_t version = kNewestVersion) : version_(version) {
        out.reserve(8192);
        for (const auto& l : s.leagues)
            if (l)
                for (const auto& t : l->teams)
                    if (t && clubIndex_.emplace(t.get(), static_cast<std::uint32_t>(clubs_.size())).second)
                        clubs_.push_back(t);
        if (s.player)
            for (const auto& i : s.player->ownedItems)
                if (i && itemIndex_.emplace(i.get(), static_cast<std::uint32_t>(items_.size())).second)
                    items_.push_back(i);
        leagues_ = &s.leagues;
    }

    std::string out;

    void operator()(int since, int& v) {
        if (has(since)) signedInt(v);
    }
    void operator()(int since, bool& v) {
        if (has(since)) out.push_back(v ? 1 : 0);
    }
    void operator()(int since, float& v) {
        if (!has(since)) return;
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }
    void operator()(int since, std::string& v) {
        if (!has(since)) return;
        varint(v.size());
        out.append(v);
    }
    template <class E>
    requires std::is_enum_v<E>
    void operator()(int since, E& v) {
        if (has(since)) signedInt(static_cast<int>(v));
    }
    // A field that left in version `until` is not written from that version on.
    template <class T> void operator()(int since, int until, T& v) {
        if (version_ < static_cast<std::uint32_t>(until)) (*this)(since, v);
    }

    // A club in no league (which the loader refuses) is written as none.
    void club(int since, std::shared_ptr<Team>& t) {
        if (!has(since)) return;
        auto it = t ? clubIndex_.find(t.get()) : clubIndex_.end();
        varint(it == clubIndex_.end() ? 0 : it->second + 1);
    }
    void item(int since, std::shared_ptr<Item>& i) {
        if (!has(since)) return;
        auto it = i ? itemIndex_.find(i.get()) : itemIndex_.end();
        varint(it == itemIndex_.end() ? 0 : it->second + 1);
    }
    void league(int since, std::shared_ptr<League>& l) {
        if (!has(since)) return;
        std::uint64_t ref = 0;
        for (size_t k = 0; k < leagues_->size() && l; ++k)
            if ((*leagues_)[k] == l) ref = k + 1;
        varint(ref);
    }

    template <class T, class Each>
    void list(int since, std::vector<T>& v, std::size_t, std::size_t, Each each) {
        if (!has(since)) return;
        varint(v.size());
        for (auto& e : v)
            each(e);
    }
    template <class K, class V, class Each>
    void map(int since, std::map<K, V>& m, std::size_t, std::size_t, Each each) {
        if (!has(since)) return;
        varint(m.size());
        for (auto& [k, v] : m) {
            K key = k;
            each(key, v);
        }
    }
    // An empty entry (which the loader refuses) is written as a default record.
    template <class T> T& obj(std::shared_ptr<T>& p) {
        static T empty;
        return p ? *p : empty;
    }

    std::vector<std::shared_ptr<Team>>& clubTable() { return clubs_; }
    std::vector<std::shared_ptr<Item>>& itemTable() { return items_; }

private:
    bool has(int since) const { return static_cast<std::uint32_t>(since) <= version_; }
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            out.push_back(static_cast<char>(v | 0x80));
            v >>= 7;
        }
        out.push_back(static_cast<char>(v));
    }
    // Zigzag, so small negative numbers stay small too.
    void signedInt(int v) {
        const auto u = static_cast<std::uint32_t>(v);
        varint((u << 1) ^ (v < 0 ? 0xFFFFFFFFu : 0u));
    }

    std::uint32_t version_;
    std::vector<std::shared_ptr<Team>> clubs_;
    std::vector<std::shared_ptr<Item>> items_;
    std::unordered_map<const Team*, std::uint32_t> clubIndex_;
    std::unordered_map<const Item*, std::uint32_t> itemIndex_;
    const std::vector<std::shared_ptr<League>>* leagues_ = nullptr;
};

class Reader {
public:
    static constexpr bool reading = true;
    Reader(std::string_view in, std::uint32_t version, GameSave& save)
        : p_(in.data()), end_(in.data() + in.size()), version_(version), save_(save) {}

    std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }

    void operator()(int since, int& v) {
        if (has(since)) v = signedInt();
    }
    void operator()(int since, bool& v) {
        if (!has(since)) return;
        need(1);
        const auto b = static_cast<unsigned char>(*p_++);
        if (b > 1) throw FormatError("a yes-or-no that is neither");
        v = b == 1;
    }
    void operator()(int since, float& v) {
        if (!has(since)) return;
        need(4);
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(p_[i])) << (8 * i);
        p_ += 4;
        std::memcpy(&v, &bits, 4);
    }
    void operator()(int since, std::string& v) {
        if (!has(since)) return;
        std::uint64_t n = varint();
        need(n);
        v.assign(p_, static_cast<std::size_t>(n));
        p_ += n;
    }
    template <class E>
    requires std::is_enum_v<E>
    void operator()(int since, E& v) {
        if (has(since)) v = static_cast<E>(signedInt());
    }
    // A field that left in version `until`: files from that version on lack it, and it keeps
    // its default.
    template <class T> void operator()(int since, int until, T& v) {
        if (version_ < static_cast<std::uint32_t>(until)) (*this)(since, v);
    }

    void club(int since, std::shared_ptr<Team>& t) {
        if (has(since)) t = ref(clubs_, "club");
    }
    void item(int since, std::shared_ptr<Item>& i) {
        if (has(since)) i = ref(items_, "item");
    }
    void league(int since, std::shared_ptr<League>& l) {
        if (has(since)) l = ref(save_.leagues, "league");
    }

    template <class T, class Each>
    void list(int since, std::vector<T>& v, std::size_t minBytes, std::size_t max, Each each) {
        if (!has(since)) return;
        v.clear();
        v.resize(count(minBytes, max));
        for (auto& e : v)
            each(e);
    }
    template <class K, class V, class Each>
    void map(int since, std::map<K, V>& m, std::size_t minBytes, std::size_t max, Each each) {
        if (!has(since)) return;
        m.clear();
        for (std::size_t n = count(minBytes, max); n > 0; --n) {
            K key{};
            V value{};
            each(key, value);
            m.emplace(key, value); // a repeated key leaves the map short, which the checks refuse
        }
    }
    template <class T> T& obj(std::shared_ptr<T>& p) {
        p = std::make_shared<T>();
        return *p;
    }

    std::vector<std::shared_ptr<Team>>& clubTable() { return clubs_; }
    std::vector<std::shared_ptr<Item>>& itemTable() { return items_; }

private:
    bool has(int since) const { return static_cast<std::uint32_t>(since) <= version_; }
    void need(std::uint64_t n) const {
        if (n > left()) throw FormatError("cut short");
    }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            need(1);
            const auto b = static_cast<unsigned char>(*p_++);
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        throw FormatError("a number too long");
    }
    int signedInt() {
        std::uint64_t u = varint();
        if (u > 0xFFFFFFFFu) throw FormatError("a number beyond 32 bits");
        const auto z = static_cast<std::uint32_t>(u);
        return static_cast<int>((z >> 1) ^ (0u - (z & 1)));
    }
    std::size_t count(std::size_t minBytes, std::size_t max) {
        std::uint64_t n = varint();
        if (n > max) throw FormatError("a list longer than a save may hold");
        if (n > left() / minBytes) throw FormatError("length beyond the data");
        return static_cast<std::size_t>(n);
    }
    template <class T>
    std::shared_ptr<T> ref(const std::vector<std::shared_ptr<T>>& table, const char* what) {
        std::uint64_t n = varint();
        if (n == 0) return nullptr;
        if (n > table.size()) throw FormatError(std::string("a reference to no ") + what);
        return table[static_cast<std::size_t>(n - 1)];
    }

    const char* p_;
    const char* end_;
    std::uint32_t version_;
    GameSave& save_;
    std::vector<std::shared_ptr<Team>> clubs_;
    std::vector<std::shared_ptr<Item>> items_;
};

} // namespace compactFormat::codec
