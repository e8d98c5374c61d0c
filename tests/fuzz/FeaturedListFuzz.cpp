// The featured-list reader on any bytes: null or a list of games that can be trusted as far
// as the kit trusts them (ids that stay inside the kit folder, web icons, web or store pages,
// bounded prices and points, sorted by group), saved and read back unchanged.
#include "kit/BuildSettings.h"
#include "kit/QXCoder.h"
#include "platform/QXAdKitInput.h"
#include "platform/QXAdRequestManager.h"
#include "platform/QXAdUnit.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using qorvex::QXAdKitInput;
using qorvex::QXAdUnit;

// Unlike assert, this still stops the run when NDEBUG is defined.
void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The rank by which the list must be sorted: new units before the others, and within each half
// those of the kit's own app type first. A unit that is not new and of another type ranks 2 + 1 =
// 3.
int group(const QXAdUnit* unit) {
    int own = unit->getAppType() == qorvex::kAppType ? 0 : 1;
    return unit->getIsNew() ? own : 2 + own;
}

// Null matches only null, so a text that is lost in saving and comes back null does not pass for
// an empty one.
bool sameText(const engine::String* a, const engine::String* b) {
    return (!a && !b) || (a && b && a->getString() == b->getString());
}

void checkUnit(QXAdUnit* unit) {
    check(unit->hasSafeAppID());
    check(!unit->getAppID() || unit->getAppID()->getString() != qorvex::BuildSettings::current().adKitAppId);
    // Both comparisons are false for NaN, so a NaN price fails here just like one out of range.
    check(unit->getPrice() >= 0.0f && unit->getPrice() <= QXAdKitInput::kMaxPrice);
    check(unit->getPoints() >= 0.0f && unit->getPoints() <= QXAdKitInput::kMaxPoints);
    check(!unit->getIconUrl() || QXAdKitInput::isWebUrl(unit->getIconUrl()->getString()));
    check(!unit->getAppUrl() || QXAdKitInput::isOpenableAppUrl(unit->getAppUrl()->getString()));

    qorvex::QXCoder* coder = qorvex::QXCoder::create();
    unit->encodeWithCoder(coder);
    QXAdUnit* back = QXAdUnit::create();
    // The second coder starts from what the first one wrote, so a compared field that the encoder
    // drops shows up below unless it held its default value.
    back->initWithCoder(qorvex::QXCoder::create(qorvex::QXCoder::getDecodeDictionary(coder->getEncodeDic())));
    check(sameText(back->getAppID(), unit->getAppID()) && sameText(back->getIconUrl(), unit->getIconUrl()) &&
          sameText(back->getAppUrl(), unit->getAppUrl()) && sameText(back->getAppNameEn(), unit->getAppNameEn()));
    // The floats are compared exactly. That works because the range checks above have already
    // ruled out NaN, which would not equal itself.
    check(back->getPoints() == unit->getPoints() && back->getPrice() == unit->getPrice() &&
          back->getIconVersion() == unit->getIconVersion() && back->getIsNew() == unit->getIsNew());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        const char* text = reinterpret_cast<const char*>(data);
        engine::Array* list = qorvex::QXAdRequestManager::parseFeatureList(text, size);
        if (list) {
            // No rank is below 0, so the first unit passes whatever its group.
            int previous = 0;
            for (engine::Object* element : *list) {
                QXAdUnit* unit = engine::cast<QXAdUnit>(element);
                check(unit != nullptr);
                checkUnit(unit);
                check(group(unit) >= previous);
                previous = group(unit);
            }
        }
    }
    // Drained after the block has closed, when its pointers to the list and units are out of
    // scope. Without this, pooled objects would pile up from one input to the next in the same
    // process.
    engine::AutoreleasePool::shared().drain();
    return 0;
}
