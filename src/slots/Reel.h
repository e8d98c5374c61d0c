#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "slots/Symbol.h"

#include <vector>

// One reel strip of a machine and the stop it shows on its middle row.
//
// The strip is read once from its configuration and changes only through `addSymbol`; the
// array handed out by `getSymbolArray` is for reading.
class Reel : public engine::Object {
public:
    // Null for a null dictionary. The strip is the "SymbolArray" of the dictionary, top to
    // bottom; values outside 1 to 12 are skipped.
    static Reel* createWithType(int reelType, engine::Dictionary* cfg);

    virtual int getReelType() const { return m_nReelType; }
    virtual const engine::Array* getSymbolArray() const { return m_pSymbolArray; }
    virtual int getSpinIndex() const { return m_nSpinIndex; }
    virtual void setSpinIndex(int index) { m_nSpinIndex = index; }
    virtual engine::Dictionary* getReelCfg() const { return m_pReelCfg; }

    // Strip length; the cells of one symbol.
    int getSymbolCount() const { return static_cast<int>(m_vSymbols.size()); }
    int getSymbolCount(int symbolType) const;
    // Appends n new cells of the symbol.
    void addSymbol(int symbolType, int n);
    void spin(int index) { m_nSpinIndex = index; }
    // A uniform stop, 0 to length - 1; 0 without drawing for an empty strip.
    int getRandomSpinIndex() const;

    // The window of the reel: top, middle and bottom cells around the spin index, wrapping at
    // both ends of the strip. A spin index outside the strip is first reset to 0. An empty
    // strip gives an empty array and null cells.
    engine::Array* getSpinSymbol();
    Symbol* getSpinTopSymbol();
    Symbol* getSpinMiddleSymbol();
    Symbol* getSpinBottomSymbol();

    // The cell at a strip position already known to be inside the strip.
    Symbol* symbolAt(int index) const { return m_vSymbols[static_cast<std::size_t>(index)]; }
    // The spin index, reset to 0 first when outside the strip (the strip must not be empty).
    int validSpinIndex();

protected:
    Reel() = default;
    bool initWithType(int reelType, engine::Dictionary* cfg);

private:
    void appendSymbol(int symbolType);

    int m_nReelType = 0;
    engine::Ref<engine::Array> m_pSymbolArray;
    int m_nSpinIndex = 0;
    engine::Ref<engine::Dictionary> m_pReelCfg;
    // The cells of m_pSymbolArray, which holds their references, for reading without casts.
    std::vector<Symbol*> m_vSymbols;
};
