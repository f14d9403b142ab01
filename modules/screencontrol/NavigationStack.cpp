/*
 * Keeps the opening order of screens and finds the top or previous one of a layer. The lookups
 * that return screens skip destroyed ones. UpdateStack edits the history: it cuts back to a single
 * reopened screen, appends new ones, removes closed ones that nothing covers, and last narrows
 * `open`. That order matters, as the removal looks at the full `open` list.
 */
#include "modules/screencontrol/NavigationStack.h"

#include "engine/reflect/TypeRegistry.h"
#include "modules/screencontrol/ScreenBase.h"

#include <map>

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::NavigationStack, "NavigationStack")

namespace WispModules::ScreenControl {

ScreenList NavigationStack::Screens() const {
    ScreenList out;
    for (const auto& s : stack)
        if (s) out.push_back(s.Get());
    return out;
}

bool NavigationStack::OnStack(const ScreenBase* s) const {
    for (const auto& e : stack)
        if (e.Get() == s) return true;
    return false;
}

ScreenBase* NavigationStack::GetLastOfLayer(int layer) const {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (*it && (*it)->layer == layer) return it->Get();
    return nullptr;
}

ScreenBase* NavigationStack::GetPrevious(const ScreenBase* from) const {
    const ScreenList screens = Screens();
    if (screens.size() < 2) return nullptr;
    std::ptrdiff_t start = static_cast<std::ptrdiff_t>(screens.size()) - 1;
    if (from) {
        const auto it = std::find(screens.begin(), screens.end(), from);
        if (it == screens.end()) return nullptr;
        start = it - screens.begin();
    }
    // With A on layer 0, B on layer 1 and C on layer 0, going back from C passes B and returns A;
    // with a null `from` it returns B, right below the top.
    for (std::ptrdiff_t i = start - 1; i >= 0; --i) {
        ScreenBase* s = screens[static_cast<std::size_t>(i)];
        if (!from || s->layer == from->layer) return s;
    }
    return nullptr;
}

ScreenList NavigationStack::GetAllOfLayer(int layer) const {
    ScreenList out;
    for (ScreenBase* s : Screens())
        if (s->layer == layer) out.push_back(s);
    return out;
}

ScreenList NavigationStack::GetAllOfLayers(const std::vector<int>& layers) const {
    ScreenList out;
    for (ScreenBase* s : Screens())
        if (std::find(layers.begin(), layers.end(), s->layer) != layers.end()) out.push_back(s);
    return out;
}

void NavigationStack::CleanStack() {
    std::erase_if(stack, [](const engine::Ref<ScreenBase>& s) { return !s; });
}

void NavigationStack::UpdateStack(ScreenList& open, const ScreenList& close) {
    // The steps below read an entry's layer without a null check, so destroyed screens must go
    // first.
    CleanStack();
    auto indexOf = [this](const ScreenBase* s) -> std::ptrdiff_t {
        for (std::size_t i = 0; i < stack.size(); ++i)
            if (stack[i].Get() == s) return static_cast<std::ptrdiff_t>(i);
        return -1;
    };
    // 1. Going back to a screen already on the stack drops what was opened after it on its layer.
    if (open.size() == 1 && indexOf(open[0]) >= 0) {
        const std::ptrdiff_t at = indexOf(open[0]);
        const int layer = open[0]->layer;
        // Runs from the top down so an erase doesn't shift entries still to be visited. The
        // reopened screen keeps its place, and other layers are untouched.
        for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(stack.size()) - 1; i > at; --i)
            if (stack[static_cast<std::size_t>(i)]->layer == layer) stack.erase(stack.begin() + i);
    } else if (open.size() > 1) {
        std::map<int, std::ptrdiff_t> lowest;
        for (ScreenBase* s : open)
            if (const std::ptrdiff_t i = indexOf(s); i >= 0) {
                auto [it, fresh] = lowest.emplace(s->layer, i);
                if (!fresh) it->second = std::min(it->second, i);
            }
        for (const auto& [layer, from] : lowest)
            for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(stack.size()) - 1; i >= from; --i)
                if (stack[static_cast<std::size_t>(i)]->layer == layer) stack.erase(stack.begin() + i);
    }
    // 2. New screens go on top.
    for (ScreenBase* s : open)
        if (indexOf(s) < 0) stack.emplace_back(s);
    // 3. A closed screen stays in the history only while something later on its layer covers it.
    for (ScreenBase* c : close) {
        // Looked up anew for each screen, since earlier erases shift the indexes.
        const std::ptrdiff_t at = indexOf(c);
        if (at < 0) continue;
        bool covered = false;
        for (std::size_t i = static_cast<std::size_t>(at) + 1; i < stack.size() && !covered; ++i) {
            ScreenBase* later = stack[i].Get();
            // A screen in `open` may not have started opening yet, so it counts as well. Opening B
            // over A on one layer keeps A for going back; closing B with nothing above it removes
            // B.
            covered = later->layer == c->layer && (later->isOpen() || Contains(open, later));
        }
        if (!covered) stack.erase(stack.begin() + at);
    }
    // 4. Of several opened screens on one layer only the last one opens.
    ScreenList kept;
    // If A and B share a layer and C has its own, A, B, C becomes B, C. Only `open` shrinks here,
    // not the stack, so A can still be there to go back to.
    for (std::size_t i = 0; i < open.size(); ++i) {
        bool laterOnLayer = false;
        for (std::size_t j = i + 1; j < open.size() && !laterOnLayer; ++j)
            laterOnLayer = open[j]->layer == open[i]->layer;
        if (!laterOnLayer) kept.push_back(open[i]);
    }
    open = std::move(kept);
}

}  // namespace WispModules::ScreenControl
