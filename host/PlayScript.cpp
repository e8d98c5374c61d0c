/*
 * Turns the text of a play script into a tree of PlayStep values and runs none of them. Each line
 * loses its comment, is split at blanks and goes to one parser, which picks the step kind and
 * hands numbers, waits, clock moves and changes to small helpers. Repeat blocks wait on a stack
 * until their end line, so a nested block lands in the body of the block around it. Parsing stops
 * at the first line it cannot read, and the caller gets that line's number with the reason.
 */
#include "PlayScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// Longest a clock step may move the clock: ten years.
const long long kMaxClockSeconds = 10LL * 366 * 86400;
// Upper limit for the rounds of a repeat step; the lower limit of one is checked where the step is
// parsed.
const long long kMaxRounds = 1000000;

// The whole text must be one finite number from 0 to 3600: the end pointer rejects trailing
// letters as in "5x", and isfinite rejects "nan" and "inf". At 60 frames a second the cap keeps
// later frame counts at 216000 or less, well inside an int. value may be overwritten even when the
// answer is false.
bool parseNumber(const std::string& text, float& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(value) && value >= 0.0f && value <= 3600.0f;
}

// A trailing f means frames and must follow a whole number, so "30f" gives 30 and "1.5f" is
// refused. Otherwise the text is seconds at 60 frames each; adding 0.5 before the cast rounds to
// the nearest frame, so 0.33 becomes 19.8 + 0.5 and then 20.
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

// Digits, with '_' allowed between them as a thousands separator; at most `limit`.
bool parseCount(const std::string& text, long long limit, long long& value) {
    // Refusing a leading '_' also keeps the look back at text[i - 1] below inside the string.
    if (text.empty() || text.front() == '_' || text.back() == '_') {
        return false;
    }
    value = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_') {
            if (text[i - 1] == '_') {
                return false;
            }
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
        const int digit = c - '0';
        // Tested before multiplying, so value cannot overflow on the way. With a limit of 3660,
        // 366 followed by 0 is accepted, since 366 is not above 3660 / 10, while 366 followed by 1
        // is refused, since 3659 / 10 is 365.
        if (value > (limit - digit) / 10) {
            return false;
        }
        value = value * 10 + digit;
    }
    return true;
}

// +N with an optional unit: s, m, h or d.
bool parseClock(const std::string& text, PlayStep& step) {
    if (text.size() < 2 || text[0] != '+') {
        return false;
    }
    std::string digits = text.substr(1);
    long long unit = 1;
    switch (digits.back()) {
    case 'd':
        unit = 86400;
        break;
    case 'h':
        unit = 3600;
        break;
    case 'm':
        unit = 60;
        break;
    case 's':
        break;
    default:
        // No unit letter: 0 marks that nothing is to be cut off, and the number then counts as
        // seconds.
        unit = 0;
    }
    if (unit != 0) {
        digits.pop_back();
    } else {
        unit = 1;
    }
    long long count = 0;
    // Dividing the limit by the unit bounds the product, not just the count: days may go up to
    // 3660, and "+2h" gives 2 * 3600 = 7200 seconds. A bare "+h" leaves no digits and fails here.
    if (!parseCount(digits, kMaxClockSeconds / unit, count)) {
        return false;
    }
    step.amount = count * unit;
    return true;
}

// +N, -N, 0, >0 or <0.
bool parseChange(const std::string& text, PlayStep& step) {
    // These two forms ask for the direction of a move, the others for its exact size.
    if (text == ">0" || text == "<0") {
        step.compare = text[0] == '>' ? PlayStep::Compare::Above : PlayStep::Compare::Below;
        step.amount = 0;
        return true;
    }
    step.compare = PlayStep::Compare::Equal;
    if (text == "0") {
        step.amount = 0;
        return true;
    }
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) {
        return false;
    }
    long long count = 0;
    // The limit lies below the largest long long, so the negation that follows cannot overflow.
    // "-1_000" becomes -1000.
    if (!parseCount(text.substr(1), 4000000000000000000LL, count)) {
        return false;
    }
    step.amount = text[0] == '-' ? -count : count;
    return true;
}

// The carriage return counts as a blank, so scripts with Windows line ends leave no stray
// character in messages.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string lineError(int number, const std::string& what) {
    return "line " + std::to_string(number) + ": " + what;
}

// One line's step; false when it cannot be read.
bool parseStep(const std::vector<std::string>& args, PlayStep& step) {
    // args must hold at least the command word. Each branch checks the word together with its
    // argument count, so a known command with the wrong count ends in false further down. A
    // refused step may be partly filled in; the caller drops it.
    const std::string& name = args[0];
    const std::size_t count = args.size() - 1;
    if (name == "wait" && count == 1) {
        step.kind = PlayStep::Kind::Wait;
        return parseWait(args[1], step);
    }
    if ((name == "tap" || name == "shot" || name == "expect" || name == "expect-not") && count == 1) {
        step.kind = name == "tap"      ? PlayStep::Kind::Tap
                    : name == "shot"   ? PlayStep::Kind::Shot
                    : name == "expect" ? PlayStep::Kind::Expect
                                       : PlayStep::Kind::ExpectNot;
        step.target = args[1];
        return true;
    }
    if (name == "drag" && (count == 2 || count == 3)) {
        step.kind = PlayStep::Kind::Drag;
        step.target = args[1];
        step.to = args[2];
        // Used when the script gives no duration; a third argument overwrites it.
        step.seconds = 0.25f;
        return count == 2 || parseNumber(args[3], step.seconds);
    }
    if (name == "press" && count == 2) {
        step.kind = PlayStep::Kind::Press;
        step.target = args[1];
        return parseNumber(args[2], step.seconds);
    }
    if (name == "until" && count == 2) {
        step.kind = PlayStep::Kind::Until;
        step.target = args[1];
        if (!parseNumber(args[2], step.seconds)) {
            return false;
        }
        // The same rounding as for a wait in seconds, so 2 becomes 120 frames.
        step.frames = static_cast<int>(step.seconds * 60.0f + 0.5f);
        return true;
    }
    if (name == "clock" && count == 1) {
        step.kind = PlayStep::Kind::Clock;
        return parseClock(args[1], step);
    }
    if (name == "repeat" && (count == 1 || (count == 3 && args[2] == "until"))) {
        step.kind = PlayStep::Kind::Repeat;
        if (count == 3) {
            step.target = args[3];
        }
        // Zero rounds are refused. Without an until part, target stays empty.
        return parseCount(args[1], kMaxRounds, step.amount) && step.amount > 0;
    }
    if (name == "change" && count == 2) {
        step.kind = PlayStep::Kind::Change;
        const std::vector<std::string>& fields = playChangeFields();
        step.target = args[1];
        return std::find(fields.begin(), fields.end(), args[1]) != fields.end() && parseChange(args[2], step);
    }
    if (name == "billing" && count == 1) {
        step.kind = PlayStep::Kind::Billing;
        step.target = args[1];
        return step.target == "prices" || step.target == "buy" || step.target == "fail";
    }
    if (name == "video" && count == 1) {
        step.kind = PlayStep::Kind::Video;
        step.target = args[1];
        return step.target == "ready" || step.target == "done";
    }
    // The commands left take no arguments, so "back now" is refused rather than read as back.
    if (count != 0) {
        return false;
    }
    static const std::pair<const char*, PlayStep::Kind> kPlain[] = {
        {"back", PlayStep::Kind::Back},
        {"background", PlayStep::Kind::Background},
        {"foreground", PlayStep::Kind::Foreground},
        {"lose-context", PlayStep::Kind::LoseContext},
        {"dump", PlayStep::Kind::Dump},
        {"quit", PlayStep::Kind::Quit},
        {"mark", PlayStep::Kind::Mark},
    };
    for (const auto& plain : kPlain) {
        if (name == plain.first) {
            step.kind = plain.second;
            return true;
        }
    }
    return false;
}

} // namespace

// Built once and kept until the program ends, so the returned reference stays valid.
const std::vector<std::string>& playChangeFields() {
    static const std::vector<std::string> fields = {"coins", "gems",  "x2",    "x3",    "x5",
                                                    "x10",   "level", "spins", "bonus", "free"};
    return fields;
}

// New steps are added to whatever steps already holds, and on failure the finished ones stay in
// it. An empty script, or one of comments alone, succeeds and adds nothing.
bool parsePlayScript(const std::string& text, std::vector<PlayStep>& steps, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // The repeat blocks not yet ended, innermost last.
    std::vector<PlayStep> open;
    while (std::getline(lines, line)) {
        ++number;
        const std::size_t hash = line.find('#');
        // Cuts at the first '#' wherever it stands, so a name cannot contain one.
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
        if (args[0] == "end" && args.size() == 1) {
            if (open.empty()) {
                error = lineError(number, "end without repeat");
                return false;
            }
            // The block leaves the stack before its destination is chosen, so open.back() is then
            // the block around it. With B inside A, the first end puts B into A's body and the
            // second puts A into steps.
            PlayStep block = std::move(open.back());
            open.pop_back();
            (open.empty() ? steps : open.back().body).push_back(std::move(block));
            continue;
        }
        PlayStep step;
        step.line = number;
        step.text = trimmed(line);
        if (!parseStep(args, step)) {
            error = lineError(number, "cannot read \"" + step.text + "\"");
            return false;
        }
        // A repeat is held back until its end line, because its body is still to be filled.
        if (step.kind == PlayStep::Kind::Repeat) {
            open.push_back(std::move(step));
        } else {
            (open.empty() ? steps : open.back().body).push_back(std::move(step));
        }
    }
    // The error names the innermost open block, by the line of its repeat.
    if (!open.empty()) {
        error = lineError(open.back().line, "repeat without end");
        return false;
    }
    return true;
}
