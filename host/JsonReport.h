#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

#include <string>
#include <vector>

// One JSON object of a command's figures, written through the game's JSON writer.
// Keys keep the order they were set in.
class JsonReport {
public:
    JsonReport();

    JsonReport& set(const char* key, long long value);
    JsonReport& set(const char* key, int value);
    JsonReport& set(const char* key, double value);
    JsonReport& set(const char* key, bool value);
    JsonReport& set(const char* key, const char* text);
    JsonReport& set(const char* key, const std::string& text);
    JsonReport& set(const char* key, const std::vector<std::string>& texts);
    JsonReport& set(const char* key, const JsonReport& child);

    // The object on one line of standard output; false (and a message) if it cannot be written.
    bool print() const;

private:
    engine::Ref<engine::Dictionary> m_pRoot;
};
