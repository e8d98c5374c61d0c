/*
 * Maps the device language to one of four app languages on the first request and keeps the answer
 * in a static until it is replaced. Replacing it also empties the text tables, which are cached
 * without their language.
 */
#include "kit/QXLanguageHelper.h"

#include "engine/runtime/Application.h"

#include "kit/KitPlatformDelegate.h"
#include "kit/QXLocalizedString.h"

namespace qorvex {

namespace {

QXLanguageType s_eCurrentLanguage = kQXLanguageNone;

QXLanguageType decideLanguage() {
    switch (engine::Application::getCurrentLanguage()) {
    case engine::Language::Chinese:
        return KitPlatformDelegate::current()->isTraditionalChineseLanguage() ? kQXLanguageTraditionalChinese
                                                                              : kQXLanguageSimplifiedChinese;
    case engine::Language::Russian:
        return kQXLanguageRussian;
    // Any other device language falls back to English, so kQXLanguageNone is never the result and
    // the choice sticks.
    default:
        return kQXLanguageEnglish;
    }
}

} // namespace

QXLanguageType QXLanguageHelper::getCurrentLanguage() {
    if (s_eCurrentLanguage == kQXLanguageNone) {
        s_eCurrentLanguage = decideLanguage();
    }
    return s_eCurrentLanguage;
}

void QXLanguageHelper::setCurrentLanguage(QXLanguageType language) {
    s_eCurrentLanguage = language;
    QXLocalizedString::releaseCache();
}

} // namespace qorvex
