#pragma once
#include "engine/GameObject.h"

// A template copy keeps its original's links; a component of the copy takes the objects of
// its own subtree instead, found by the name of the object the link pointed at.
namespace minigame_links {

inline bool isUnder(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

inline void relink(Ref<GameObject>& link, const GameObject& root) {
    GameObject* o = link.get();
    if (!o || isUnder(o, &root)) return;
    if (GameObject* own = root.find(o->name)) link = own;
}

template <class T> void relink(Ref<T>& link, const GameObject& root) {
    T* c = link.get();
    if (!c || isUnder(c->gameObject(), &root)) return;
    if (GameObject* own = root.find(c->gameObject()->name))
        if (T* mine = own->getComponent<T>()) link = mine;
}

} // namespace minigame_links
