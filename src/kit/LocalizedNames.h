#pragma once

namespace engine {
class String;
}

// A bitmap font's name in the current language: "-en", "-zh" or "-zh-hant" added, the bare
// name for any other language. Autoreleased.
engine::String* getLocalizedFontName(const char* base);
// A file name with "-zh" or "-zh-hant" in Chinese and "-en" otherwise. Autoreleased.
engine::String* getLocalizedFileName(const char* base);
// Always null: texts come from QXLocalizedString.
engine::String* getLocalizedString(const char* key);
