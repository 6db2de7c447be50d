#pragma once
#include <cassert>
#include <memory>

// A link to a scene object (or one of its components) that reads as empty once the object
// is destroyed, instead of dangling. Every GameObject owns a life token; a Ref watches it.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    Ref& operator=(T* p) {
        reset(p);
        return *this;
    }
    template <class U> Ref(const Ref<U>& o) : p_(o.p_), life_(o.life_) {}

    T* get() const { return life_.expired() ? nullptr : p_; }
    // Reaching through an empty link is a wiring fault (see Wiring): loud in debug builds.
    T* operator->() const {
        assert(get() && "empty link: a field the layout should have set");
        return get();
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    template <class U> friend class Ref;
    void reset(T* p);
    T* p_ = nullptr;
    std::weak_ptr<void> life_;
};
