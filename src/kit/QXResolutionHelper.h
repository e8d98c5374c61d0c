#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "kit/QXResolution.h"

namespace engine {
class String;
}

namespace qorvex {

// Chooses, once, the supported resolution that fits the screen best, and from it the design
// resolution, the content scale and the resource folder.
class QXResolutionHelper : public engine::Object {
public:
    // Created on first use; creation fits the current frame size.
    static QXResolutionHelper* sharedResolutionHelper();

    // The GL view's frame size in device pixels.
    static engine::Size getFrameSize();
    static bool isLandscapeOrientation();

    // Takes the row of a type; a type outside the table changes nothing.
    void fitResolution(QXResolutionType type);
    // The best fit among the supported resolutions for a frame size.
    void fitResolution(const engine::Size& frameSize);

    engine::Array* getSupportResolutions() const { return m_pSupportResolutions; }
    // Null is ignored; otherwise keeps the array and fits the frame size again.
    void setSupportResolutions(engine::Array* resolutions);
    bool isSupportResolutionType(QXResolutionType type) const;
    bool isSupportResolution(const QXResolution* resolution) const;

    QXFitResolutionType getFitResolutionType() const { return m_eFitResolutionType; }
    QXResolutionType getResolutionType() const { return m_eResolutionType; }
    float getFitContentScale() const { return m_fContentScale; }
    // The chosen scale for the large-art types 7, 8 and 10, else 1.
    static float getBackgroundContentScale();
    engine::Size getDesignResolution() const;

    // Overrides the folder of a type; a null folder is ignored.
    void setSearchPath(engine::String* folder, QXResolutionType type);
    // The folder of the chosen type (its override, else its default).
    engine::String* getSearchPatch() const;

    // The table's design resolution of a type (0 outside 1 to 10) and its scale (1 outside).
    static QXFitResolutionType getFitResolutionType(QXResolutionType type);
    static float getFitContentScale(QXResolutionType type);

    // Both in {0, 1} or both in {4, 5} with the chosen design resolution.
    bool isFriendFitResolution(QXFitResolutionType fitType) const;
    bool isFriendResolution(QXResolutionType type) const;

private:
    QXResolutionHelper();

    QXFitResolutionType m_eFitResolutionType = kQXFitResolution_320x480;
    QXResolutionType m_eResolutionType = kQXResolution_320x480;
    float m_fContentScale = 1.0f;
    engine::Ref<engine::Array> m_pSupportResolutions;
    engine::Ref<engine::Dictionary> m_pSearchPaths;
};

} // namespace qorvex
