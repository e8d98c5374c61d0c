#pragma once

namespace qorvex {

class QXGameCommon {
public:
    static bool isTraditionalChineseLanguage();
};

} // namespace qorvex
