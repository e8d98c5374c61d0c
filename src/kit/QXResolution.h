#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {
class String;
}

namespace qorvex {

// The physical resolutions the art ships for (portrait width x height).
enum QXResolutionType : int {
    kQXResolution_320x480 = 0,
    kQXResolution_320x568 = 1,
    kQXResolution_640x960 = 2,
    kQXResolution_640x1136 = 3,
    kQXResolution_480x800 = 4,
    kQXResolution_480x854 = 5,
    kQXResolution_720x1280 = 6,
    kQXResolution_768x1280 = 7,
    kQXResolution_768x1366 = 8,
    kQXResolution_768x1024 = 9,
    kQXResolution_1536x2048 = 10,
};

// A design resolution: always one of the resolution types 0, 1, 4, 5 or 9.
enum QXFitResolutionType : int {
    kQXFitResolution_320x480 = 0,
    kQXFitResolution_320x568 = 1,
    kQXFitResolution_480x800 = 4,
    kQXFitResolution_480x854 = 5,
    kQXFitResolution_768x1024 = 9,
};

// One resolution type, as an object for the supported list.
class QXResolution : public engine::Object {
public:
    explicit QXResolution(QXResolutionType type) : m_eResolutionType(type) {}
    static QXResolution* create(QXResolutionType type);

    void setResolutionType(QXResolutionType type) { m_eResolutionType = type; }
    QXResolutionType getResolutionType() const { return m_eResolutionType; }
    engine::Size getResolutionSize() const;

    // The type's size, swapped in landscape; an unknown type gives the size of 480x800.
    static engine::Size getSizeFromType(QXResolutionType type);
    // The type's folder name ("768x1280"); an unknown type gives "480x800". Autoreleased.
    static engine::String* getDefaultSearchPath(QXResolutionType type);

private:
    QXResolutionType m_eResolutionType;
};

} // namespace qorvex
