/*
 * Builds resource names by adding a suffix for the language that QXLanguageHelper reports at the
 * moment of the call, so a name fetched before a language change keeps its old suffix. The two
 * name functions share withSuffix and part ways in their default branch.
 */
#include "kit/LocalizedNames.h"

#include "engine/base/String.h"
#include "kit/QXLanguageHelper.h"

using namespace qorvex;

namespace {

// A null base counts as empty, which leaves the suffix alone.
engine::String* withSuffix(const char* base, const char* suffix) {
    return engine::String::createWithFormat("%s%s", base ? base : "", suffix);
}

} // namespace

engine::String* getLocalizedFontName(const char* base) {
    switch (QXLanguageHelper::getCurrentLanguage()) {
    case kQXLanguageEnglish:
        return withSuffix(base, "-en");
    case kQXLanguageSimplifiedChinese:
        return withSuffix(base, "-zh");
    case kQXLanguageTraditionalChinese:
        return withSuffix(base, "-zh-hant");
    default:
        return withSuffix(base, "");
    }
}

engine::String* getLocalizedFileName(const char* base) {
    switch (QXLanguageHelper::getCurrentLanguage()) {
    case kQXLanguageSimplifiedChinese:
        return withSuffix(base, "-zh");
    case kQXLanguageTraditionalChinese:
        return withSuffix(base, "-zh-hant");
    default:
        return withSuffix(base, "-en");
    }
}

engine::String* getLocalizedString(const char*) {
    return nullptr;
}
