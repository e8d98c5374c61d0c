/*
 * Makes autoreleased symbols of a given type, with no name set.
 */
#include "slots/Symbol.h"

Symbol* Symbol::createWithType(int symbolType) {
    Symbol* symbol = new Symbol();
    symbol->m_nSymbolType = symbolType;
    return engine::autoreleased(symbol);
}
