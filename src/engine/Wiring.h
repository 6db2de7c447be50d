#pragma once
#include "engine/GameObject.h"

#include <cctype>
#include <string>
#include <type_traits>
#include <vector>

// The links a component expects its layout to set, each with the name of the object it must
// point at: the field's own name ("energyText"), or for a screen the class name it is named
// after ("tableScreen" -> "TableScreen"). A component lists them in wire(); the scene test
// checks every entry of every component by name, so a missing or misplaced link fails there
// with its name, and the code may use its links without checking them.
class Wiring {
public:
    struct Wire {
        std::string name;
        const GameObject* target = nullptr; // null: the link is empty
    };

    template <class T> Wiring& operator()(const char* name, const Ref<T>& link) {
        const T* p = link.get();
        const GameObject* o = nullptr;
        if constexpr (std::is_base_of_v<GameObject, T>)
            o = p;
        else
            o = p ? p->gameObject() : nullptr;
        wires.push_back({name, o});
        return *this;
    }

    // Whether the object's name answers the link's name.
    static bool namesMatch(const std::string& wireName, const std::string& objectName) {
        if (wireName == objectName) return true;
        return !wireName.empty() && objectName.size() == wireName.size() &&
               objectName[0] == static_cast<char>(std::toupper(static_cast<unsigned char>(wireName[0]))) &&
               objectName.compare(1, std::string::npos, wireName, 1) == 0;
    }

    std::vector<Wire> wires;
};
