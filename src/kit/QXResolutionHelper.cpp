/*
 * Chooses the supported resolution that suits the screen frame and answers what follows from it:
 * design size, content scale, search folder and which design resolutions are friends. The first
 * use of the shared helper and each new support list run the fit by frame size, which ends in the
 * fit by type. That one sets type, design type and scale together, so the three stay in step. When
 * no fit is possible, the previous choice stays.
 */
#include "kit/QXResolutionHelper.h"

#include "kit/SharedInstance.h"

#include "engine/base/String.h"
#include "engine/runtime/GLView.h"
#include "kit/QXResolutionTable.h"

#include <cmath>
#include <string>
#include <vector>

namespace qorvex {

namespace {

// Aspect differences closer than this to the best one count as a tie.
constexpr double kAspectTie = 0.0012;

// |trunc(a - b)|, the distance of two lengths in whole pixels.
double pixelDistance(float a, float b) {
    return std::fabs(std::trunc(static_cast<double>(a - b)));
}

qorvex::SharedInstance<QXResolutionHelper> s_helper;

} // namespace

QXResolutionHelper* QXResolutionHelper::sharedResolutionHelper() {
    // The starting fit relies on the frame, the support list and static lookups, and does not ask
    // for the shared helper again, which would re-enter this call.
    return s_helper.get([] { return new QXResolutionHelper(); },
                        [](QXResolutionHelper* helper) { helper->fitResolution(getFrameSize()); });
}

QXResolutionHelper::QXResolutionHelper()
    : m_pSupportResolutions(engine::Array::create()), m_pSearchPaths(engine::Dictionary::create()) {
    for (QXResolutionType type :
         {kQXResolution_480x800, kQXResolution_480x854, kQXResolution_768x1280, kQXResolution_768x1366}) {
        m_pSupportResolutions->addObject(QXResolution::create(type));
    }
}

engine::Size QXResolutionHelper::getFrameSize() {
    return engine::GLView::shared().getFrameSize();
}

bool QXResolutionHelper::isLandscapeOrientation() {
    engine::Size frame = getFrameSize();
    // A square frame counts as portrait.
    return frame.width > frame.height;
}

void QXResolutionHelper::fitResolution(QXResolutionType type) {
    // A type outside the table changes nothing.
    const QXResolutionRow* row = qxResolutionRow(type);
    if (!row) {
        return;
    }
    m_eResolutionType = type;
    m_eFitResolutionType = row->fitType;
    m_fContentScale = row->contentScale;
}

// Takes an exact size match if there is one, else the nearest aspect, and among near-equal aspects
// the nearest pixel size. For 1080x1920 (0.5625) and the default list, 480x854 and 768x1366 tie on
// aspect, and 768x1366 wins because its width is 312 pixels off rather than 600.
void QXResolutionHelper::fitResolution(const engine::Size& frameSize) {
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // lengths; the aspect below divides by the height.
    if (!m_pSupportResolutions || !(frameSize.width > 0.0f) || !(frameSize.height > 0.0f)) {
        return;
    }
    std::vector<QXResolution*> supported;
    for (engine::Object* item : *m_pSupportResolutions) {
        if (QXResolution* resolution = engine::cast<QXResolution>(item)) {
            supported.push_back(resolution);
        }
    }
    // Sizes come already swapped for landscape, so they compare directly with the frame. The first
    // match in list order wins.
    for (QXResolution* resolution : supported) {
        if (resolution->getResolutionSize() == frameSize) {
            fitResolution(resolution->getResolutionType());
            return;
        }
    }

    const float frameAspect = frameSize.width / frameSize.height;
    float bestDifference = -1.0f;
    std::vector<QXResolution*> candidates;
    for (QXResolution* resolution : supported) {
        engine::Size size = resolution->getResolutionSize();
        float difference = std::fabs(frameAspect - size.width / size.height);
        // Differences are never negative, so -1 marks that no resolution was measured yet.
        if (bestDifference == -1.0f) {
            bestDifference = difference;
            candidates.push_back(resolution);
        } else if (std::fabs(static_cast<double>(bestDifference) - static_cast<double>(difference)) <
                   kAspectTie) {
            // A tie leaves bestDifference as it was, so later ties are measured against the
            // resolution that opened the group, not the closest one.
            candidates.push_back(resolution);
        } else if (difference < bestDifference) {
            bestDifference = difference;
            // A clearly better aspect drops the whole earlier group.
            candidates.clear();
            candidates.push_back(resolution);
        }
    }
    if (candidates.empty()) {
        return;
    }

    QXResolution* choice = candidates.front();
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        engine::Size chosen = choice->getResolutionSize();
        engine::Size other = candidates[i]->getResolutionSize();
        // Being nearer in one direction is enough to replace the choice, so list order can matter.
        // Parts of a pixel are cut off and do not count as nearer.
        if (pixelDistance(other.width, frameSize.width) < pixelDistance(chosen.width, frameSize.width) ||
            pixelDistance(other.height, frameSize.height) < pixelDistance(chosen.height, frameSize.height)) {
            choice = candidates[i];
        }
    }
    fitResolution(choice->getResolutionType());
}

void QXResolutionHelper::setSupportResolutions(engine::Array* resolutions) {
    if (!resolutions) {
        return;
    }
    m_pSupportResolutions = resolutions;
    // Fits again at once, so the chosen resolution follows the new list. If nothing in it can be
    // used, the previous choice remains.
    fitResolution(getFrameSize());
}

bool QXResolutionHelper::isSupportResolutionType(QXResolutionType type) const {
    if (!m_pSupportResolutions) {
        return false;
    }
    for (engine::Object* item : *m_pSupportResolutions) {
        const QXResolution* resolution = engine::cast<QXResolution>(item);
        if (resolution && resolution->getResolutionType() == type) {
            return true;
        }
    }
    return false;
}

bool QXResolutionHelper::isSupportResolution(const QXResolution* resolution) const {
    return resolution && isSupportResolutionType(resolution->getResolutionType());
}

// Three types use the helper's content scale and the others give 1, even 720x1280 and 640x960,
// whose table scales are 1.5 and 2.
float QXResolutionHelper::getBackgroundContentScale() {
    QXResolutionHelper* helper = sharedResolutionHelper();
    switch (helper->getResolutionType()) {
    case kQXResolution_768x1280:
    case kQXResolution_768x1366:
    case kQXResolution_1536x2048:
        return helper->getFitContentScale();
    default:
        return 1.0f;
    }
}

engine::Size QXResolutionHelper::getDesignResolution() const {
    // The cast holds because a design resolution has the same number and size as its physical
    // type: 5 is 480x854 in both enums. In landscape the result is 854 x 480.
    return QXResolution::getSizeFromType(static_cast<QXResolutionType>(m_eFitResolutionType));
}

void QXResolutionHelper::setSearchPath(engine::String* folder, QXResolutionType type) {
    if (!folder) {
        return;
    }
    // The key is the type's number as text, "7" for 768x1280; getSearchPatch must build it the
    // same way.
    m_pSearchPaths->setObject(folder, std::to_string(static_cast<int>(type)));
}

engine::String* QXResolutionHelper::getSearchPatch() const {
    engine::String* folder = engine::cast<engine::String>(
        m_pSearchPaths->objectForKey(std::to_string(static_cast<int>(m_eResolutionType))));
    // Without a folder set for the current type, the table's own name is used, such as "768x1280".
    return folder ? folder : QXResolution::getDefaultSearchPath(m_eResolutionType);
}

QXFitResolutionType QXResolutionHelper::getFitResolutionType(QXResolutionType type) {
    const QXResolutionRow* row = qxResolutionRow(type);
    // An unknown type maps to 320x480 here, while QXResolution's size and folder lookups fall back
    // to 480x800.
    return row ? row->fitType : kQXFitResolution_320x480;
}

float QXResolutionHelper::getFitContentScale(QXResolutionType type) {
    const QXResolutionRow* row = qxResolutionRow(type);
    // The result is at least 1 for any type, so callers can divide by it.
    return row ? row->contentScale : 1.0f;
}

// Friends are the pair 320x480 and 320x568, and the pair 480x800 and 480x854. Each of these is
// also its own friend, while 768x1024 has none, not even itself.
bool QXResolutionHelper::isFriendFitResolution(QXFitResolutionType fitType) const {
    const QXFitResolutionType chosen = m_eFitResolutionType;
    auto isSmall = [](QXFitResolutionType type) {
        return type == kQXFitResolution_320x480 || type == kQXFitResolution_320x568;
    };
    if (isSmall(fitType) && isSmall(chosen)) {
        return true;
    }
    if (chosen == kQXFitResolution_480x800 || chosen == kQXFitResolution_480x854) {
        return fitType == kQXFitResolution_480x800 || fitType == kQXFitResolution_480x854;
    }
    return false;
}

bool QXResolutionHelper::isFriendResolution(QXResolutionType type) const {
    // Compares design resolutions, so 640x1136 is a friend when 320x480 is chosen.
    return isFriendFitResolution(getFitResolutionType(type));
}

} // namespace qorvex
