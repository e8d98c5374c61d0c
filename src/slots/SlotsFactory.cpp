/*
 * Hands out one shared machine object per type: a request looks in the cache first and, on a miss,
 * builds the machine and keeps it. The list of types is fixed and does not depend on the cache, so
 * asking for it builds no machine.
 */
#include "slots/SlotsFactory.h"

#include "kit/SharedInstance.h"

#include "slots/SlotsDefine.h"

#include "engine/base/Integer.h"

namespace {

qorvex::SharedInstance<SlotsFactory> s_factory;

} // namespace

SlotsFactory* SlotsFactory::sharedSlotsFactory() {
    return s_factory.get([] { return new SlotsFactory(); });
}

SlotsFactory::SlotsFactory() : m_pSlotsCache(engine::Dictionary::create()) {}

Slots* SlotsFactory::getSlotsWithType(int slotsType) {
    if (auto* slots = engine::cast<Slots>(m_pSlotsCache->objectForKey(slotsType))) {
        return slots;
    }
    Slots* slots = Slots::createWithType(slotsType);
    // A failed creation is not kept, so the next request for that type tries again.
    if (slots) {
        m_pSlotsCache->setObject(slots, slotsType);
    }
    return slots;
}

engine::Array* SlotsFactory::getAllSlotsType() const {
    static const int kAllTypes[] = {kSlotsType1, kSlotsType2, kSlotsType3,
                                    kSlotsType4, kSlotsType5, kSlotsType1001};
    engine::Array* types = engine::Array::createWithCapacity(sizeof(kAllTypes) / sizeof(kAllTypes[0]));
    for (int type : kAllTypes) {
        types->addObject(engine::Integer::create(type));
    }
    return types;
}

void SlotsFactory::purgeCache() {
    m_pSlotsCache->removeAllObjects();
}
