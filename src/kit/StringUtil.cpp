#include "kit/StringUtil.h"

std::vector<std::string> split(const std::string& text, const std::string& separator,
                               const std::string& fill) {
    std::vector<std::string> pieces;
    if (text.empty() || separator.empty()) {
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t found = text.find(separator, start);
        std::size_t end = found == std::string::npos ? text.size() : found;
        pieces.push_back(end > start ? text.substr(start, end - start) : fill);
        if (found == std::string::npos) {
            return pieces;
        }
        start = found + separator.size();
    }
}

std::string& replace_all(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) {
        return text;
    }
    if (to.find(from) != std::string::npos) {
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
        return text;
    }
    // A new occurrence can only start within from.size() - 1 characters before the last
    // replacement, so the search resumes there instead of at the start.
    std::size_t at = text.find(from);
    while (at != std::string::npos) {
        text.replace(at, from.size(), to);
        std::size_t back = from.size() - 1;
        at = text.find(from, at > back ? at - back : 0);
    }
    return text;
}
