/*
 * Collects a command's figures by wrapping each one in an engine object and storing it under its
 * key in a single dictionary, which print() turns into text at the end. Each setter returns the
 * report itself, so calls can be chained.
 */
#include "JsonReport.h"

#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "kit/QXJSON.h"
#include "kit/QXNumber.h"

#include <cstdio>

using qorvex::QXNumber;

JsonReport::JsonReport() : m_pRoot(engine::Dictionary::create()) {}

JsonReport& JsonReport::set(const char* key, long long value) {
    m_pRoot->setObject(QXNumber::create(value), key);
    return *this;
}

JsonReport& JsonReport::set(const char* key, int value) {
    m_pRoot->setObject(QXNumber::create(value), key);
    return *this;
}

JsonReport& JsonReport::set(const char* key, double value) {
    m_pRoot->setObject(QXNumber::create(value), key);
    return *this;
}

JsonReport& JsonReport::set(const char* key, bool value) {
    m_pRoot->setObject(QXNumber::create(value), key);
    return *this;
}

// Without this overload a string literal would go to the bool one, because C++ prefers
// pointer-to-bool over building a std::string.
JsonReport& JsonReport::set(const char* key, const char* text) {
    m_pRoot->setObject(engine::String::create(text), key);
    return *this;
}

JsonReport& JsonReport::set(const char* key, const std::string& text) {
    m_pRoot->setObject(engine::String::create(text), key);
    return *this;
}

JsonReport& JsonReport::set(const char* key, const std::vector<std::string>& texts) {
    engine::Array* array = engine::Array::create();
    for (const std::string& text : texts) {
        array->addObject(engine::String::create(text));
    }
    m_pRoot->setObject(array, key);
    return *this;
}

JsonReport& JsonReport::set(const char* key, const JsonReport& child) {
    // The child's root dictionary becomes the value itself, which is what nests one object inside
    // another.
    m_pRoot->setObject(child.m_pRoot.get(), key);
    return *this;
}

bool JsonReport::print() const {
    const engine::String* text = qorvex::QXJSON::create()->stringWithObject(m_pRoot.get());
    if (!text) {
        // The message goes to stderr, so standard output carries nothing but JSON.
        std::fprintf(stderr, "brimvale: the figures could not be written as JSON\n");
        return false;
    }
    std::printf("%s\n", text->getCString());
    return true;
}
