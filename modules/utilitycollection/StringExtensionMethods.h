#pragma once

#include <string>

namespace WispModules::UtilityCollection::StringExtensionMethods {

/// The first maxLength characters (bytes), or the text itself when not longer.
inline std::string Truncate(const std::string& value, std::size_t maxLength) {
    return value.size() <= maxLength ? value : value.substr(0, maxLength);
}

}  // namespace WispModules::UtilityCollection::StringExtensionMethods
