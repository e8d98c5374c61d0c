/*
 * Keeps one unowned, process-wide links pointer and falls back to an empty default when it is
 * null.
 */
#include "bonus/DoubleUpLinks.h"

namespace {

DoubleUpLinks* s_pLinks = nullptr;

} // namespace

void DoubleUpLinks::setCurrent(DoubleUpLinks* links) {
    s_pLinks = links;
}

DoubleUpLinks& DoubleUpLinks::current() {
    static DoubleUpLinks none;
    return s_pLinks ? *s_pLinks : none;
}
