/*
 * Filters addresses before they reach a network's browser opener. openUrl() hands an address to
 * the subclass's openCheckedUrl() only when isWebUrl() accepts it.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"

namespace platform {

bool isWebUrl(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            // Only the address is lowered, so prefixes must be written in lower case. The cast
            // keeps negative char values out of tolower().
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    size_t hostStart = 0;
    if (startsWith("https://")) {
        hostStart = 8;
    } else if (startsWith("http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    // Control characters and spaces have no place in an address handed to the shell's opener.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

bool AdNetwork::openUrl(std::string_view url) {
    if (!isWebUrl(url)) {
        LOG_WARN("ads: refusing to open '%.*s': only http(s) addresses are opened",
                 static_cast<int>(url.size()), url.data());
        return false;
    }
    return openCheckedUrl(std::string(url));
}

}  // namespace platform
