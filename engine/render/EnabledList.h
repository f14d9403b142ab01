#pragma once
// The enabled instances of a component type, in the order they were enabled, for the
// systems that walk them every frame (cameras, lights, volumes).

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class EnabledList {
public:
    static void Add(T* item) {
        auto& all = Items();
        if (std::find(all.begin(), all.end(), item) == all.end()) all.push_back(item);
    }
    static void Remove(T* item) {
        auto& all = Items();
        all.erase(std::remove(all.begin(), all.end(), item), all.end());
    }
    static const std::vector<T*>& All() { return Items(); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine
