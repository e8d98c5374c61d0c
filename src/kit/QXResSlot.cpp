/*
 * Matches an offered design resolution against the shared helper's current choice, to pick a slot
 * or one of five arguments.
 */
#include "kit/QXResSlot.h"

#include "kit/QXResolutionHelper.h"

namespace qorvex {

QXResSlot qxResSlotFor(QXFitResolutionType fitType, bool exactSet) {
    QXResolutionHelper* helper = QXResolutionHelper::sharedResolutionHelper();
    if (fitType == helper->getFitResolutionType()) {
        return QXResSlot::Exact;
    }
    // Exact is tested first because a resolution can count as its own friend.
    if (!exactSet && helper->isFriendFitResolution(fitType)) {
        return QXResSlot::Friend;
    }
    return QXResSlot::None;
}

int qxResFiveValueIndex() {
    switch (QXResolutionHelper::sharedResolutionHelper()->getFitResolutionType()) {
    case kQXFitResolution_320x480:
        return 0;
    case kQXFitResolution_320x568:
        return 1;
    case kQXFitResolution_480x800:
        return 2;
    case kQXFitResolution_480x854:
        return 3;
    // Reached for 768x1024, the fifth argument.
    default:
        return 4;
    }
}

} // namespace qorvex
