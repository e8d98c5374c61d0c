/*
 * Loads a reel strip and reads the three cells visible around its stop. Symbols enter through
 * appendSymbol, which fills an owning array and a plain vector in step. The stop may be set to any
 * number; the window methods bring it into range through validSpinIndex before they use it.
 */
#include "slots/Reel.h"

#include "kit/DictionaryPath.h"
#include "kit/RandomUtil.h"
#include "slots/SlotsDefine.h"

Reel* Reel::createWithType(int reelType, engine::Dictionary* cfg) {
    Reel* reel = new Reel();
    return engine::autoreleasedIf(reel, reel->initWithType(reelType, cfg));
}

bool Reel::initWithType(int reelType, engine::Dictionary* cfg) {
    if (!cfg) {
        return false;
    }
    m_nReelType = reelType;
    m_pReelCfg = cfg;
    m_pSymbolArray = engine::Array::create();
    engine::Array* strip = arrayAtPath(cfg, "SymbolArray", nullptr);
    if (strip) {
        m_pSymbolArray->reserve(strip->count());
        m_vSymbols.reserve(strip->count());
        for (engine::Object* value : *strip) {
            int number = 0;
            // Skipped values leave no gap: later symbols move up, so strip positions count
            // accepted symbols only.
            if (valueAsNumber(value, number) && number >= kSymbolTypeBonus && number <= kSymbolTypeLast) {
                appendSymbol(number);
            }
        }
    }
    return true;
}

void Reel::appendSymbol(int symbolType) {
    Symbol* symbol = Symbol::createWithType(symbolType);
    // The array keeps the symbol alive for the raw pointer in the vector, so both must grow
    // together and in the same order.
    m_pSymbolArray->addObject(symbol);
    m_vSymbols.push_back(symbol);
}

int Reel::getSymbolCount(int symbolType) const {
    int count = 0;
    for (const Symbol* symbol : m_vSymbols) {
        if (symbol->getSymbolType() == symbolType) {
            ++count;
        }
    }
    return count;
}

void Reel::addSymbol(int symbolType, int n) {
    for (int i = 0; i < n; ++i) {
        appendSymbol(symbolType);
    }
}

int Reel::getRandomSpinIndex() const {
    int length = getSymbolCount();
    if (length == 0) {
        return 0;
    }
    return RandomUtil::randomInt(length - 1);
}

int Reel::validSpinIndex() {
    if (m_nSpinIndex < 0 || m_nSpinIndex >= getSymbolCount()) {
        m_nSpinIndex = 0;
    }
    return m_nSpinIndex;
}

engine::Array* Reel::getSpinSymbol() {
    engine::Array* window = engine::Array::createWithCapacity(3);
    if (m_vSymbols.empty()) {
        return window;
    }
    window->addObject(getSpinTopSymbol());
    // Uses the spin index directly because getSpinTopSymbol has just reset it if it was out of
    // range; this order matters.
    window->addObject(symbolAt(m_nSpinIndex));
    window->addObject(getSpinBottomSymbol());
    return window;
}

Symbol* Reel::getSpinTopSymbol() {
    if (m_vSymbols.empty()) {
        return nullptr;
    }
    int length = getSymbolCount();
    // Adding the length first keeps the left side of % from going negative: with 20 cells, stop 0
    // gives 19, the last cell.
    return symbolAt((length + validSpinIndex() - 1) % length);
}

Symbol* Reel::getSpinMiddleSymbol() {
    if (m_vSymbols.empty()) {
        return nullptr;
    }
    return symbolAt(validSpinIndex());
}

Symbol* Reel::getSpinBottomSymbol() {
    if (m_vSymbols.empty()) {
        return nullptr;
    }
    return symbolAt((validSpinIndex() + 1) % getSymbolCount());
}
