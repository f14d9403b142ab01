#pragma once

#include <algorithm>
#include <vector>

namespace WispModules::ScreenControl {

class ScreenBase;

/// Screens of one switch request. Plain pointers: valid for the call they are passed to.
using ScreenList = std::vector<ScreenBase*>;

inline bool Contains(const ScreenList& list, const ScreenBase* s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}
/// Removes every occurrence; true if there was one.
inline bool Remove(ScreenList& list, const ScreenBase* s) {
    const auto old = list.size();
    list.erase(std::remove(list.begin(), list.end(), s), list.end());
    return list.size() != old;
}

}  // namespace WispModules::ScreenControl
