#include "PlayScript.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

bool parseNumber(const std::string& text, float& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(value) && value >= 0.0f && value <= 3600.0f;
}

bool parseWait(const std::string& text, PlayStep& step) {
    if (!text.empty() && text.back() == 'f') {
        float frames = 0.0f;
        if (!parseNumber(text.substr(0, text.size() - 1), frames) || frames != std::floor(frames)) {
            return false;
        }
        step.frames = static_cast<int>(frames);
        return true;
    }
    float seconds = 0.0f;
    if (!parseNumber(text, seconds)) {
        return false;
    }
    step.frames = static_cast<int>(seconds * 60.0f + 0.5f);
    return true;
}

} // namespace

bool parsePlayScript(const std::string& text, std::vector<PlayStep>& steps, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::vector<std::string> args;
        for (std::string word; words >> word;) {
            args.push_back(word);
        }
        if (args.empty()) {
            continue;
        }
        PlayStep step;
        step.line = number;
        const std::string& name = args[0];
        const std::size_t count = args.size() - 1;
        bool ok = true;
        if (name == "wait" && count == 1) {
            step.kind = PlayStep::Kind::Wait;
            ok = parseWait(args[1], step);
        } else if (name == "tap" && count == 1) {
            step.kind = PlayStep::Kind::Tap;
            step.target = args[1];
        } else if (name == "drag" && (count == 2 || count == 3)) {
            step.kind = PlayStep::Kind::Drag;
            step.target = args[1];
            step.to = args[2];
            step.seconds = 0.25f;
            ok = count == 2 || parseNumber(args[3], step.seconds);
        } else if (name == "press" && count == 2) {
            step.kind = PlayStep::Kind::Press;
            step.target = args[1];
            ok = parseNumber(args[2], step.seconds);
        } else if (name == "shot" && count == 1) {
            step.kind = PlayStep::Kind::Shot;
            step.target = args[1];
        } else if (count == 0 && name == "back") {
            step.kind = PlayStep::Kind::Back;
        } else if (count == 0 && name == "background") {
            step.kind = PlayStep::Kind::Background;
        } else if (count == 0 && name == "foreground") {
            step.kind = PlayStep::Kind::Foreground;
        } else if (count == 0 && name == "lose-context") {
            step.kind = PlayStep::Kind::LoseContext;
        } else if (count == 0 && name == "dump") {
            step.kind = PlayStep::Kind::Dump;
        } else if (count == 0 && name == "quit") {
            step.kind = PlayStep::Kind::Quit;
        } else {
            ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
        steps.push_back(step);
    }
    return true;
}
