#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "slots/Slots.h"

// Keeps one Slots per machine type for the life of the process.
class SlotsFactory : public engine::Object {
public:
    static SlotsFactory* sharedSlotsFactory();

    // The machine, made and kept on first use; null for a machine without a file.
    Slots* getSlotsWithType(int slotsType);
    // A new array of Integer objects: 1, 2, 3, 4, 5, 1001.
    engine::Array* getAllSlotsType() const;
    // Drops every kept machine.
    void purgeCache();

private:
    SlotsFactory();

    // Integer machine type -> Slots.
    engine::Ref<engine::Dictionary> m_pSlotsCache;
};
