#include "platform/QXGameCommon.h"

namespace qorvex {

bool QXGameCommon::isTraditionalChineseLanguage() {
    return false;
}

} // namespace qorvex
