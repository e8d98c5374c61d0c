#pragma once

namespace qorvex {

enum QXLanguageType : int {
    kQXLanguageNone = 0,
    kQXLanguageEnglish = 1,
    kQXLanguageSimplifiedChinese = 2,
    kQXLanguageTraditionalChinese = 3,
    kQXLanguageRussian = 4,
};

// The app language, decided once from the device language.
class QXLanguageHelper {
public:
    // Decided on the first call (and the first after storing kQXLanguageNone).
    static QXLanguageType getCurrentLanguage();
    // Stores the language and drops the loaded string tables.
    static void setCurrentLanguage(QXLanguageType language);
};

} // namespace qorvex
