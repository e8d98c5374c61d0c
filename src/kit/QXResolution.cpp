/*
 * Holds the table that ties each physical resolution to its portrait size, design resolution,
 * content scale and folder, and answers size and folder queries from it. The helper reads the same
 * table through qxResolutionRow.
 */
#include "kit/QXResolution.h"

#include "engine/base/String.h"
#include "kit/QXResolutionHelper.h"
#include "kit/QXResolutionTable.h"

#include <utility>

namespace qorvex {

namespace {

// A row's position is its QXResolutionType value, so rows and enum must keep the same order. The
// scale is art pixels per design unit: 768x1280 at 1.6 is 480x800.
const QXResolutionRow kRows[] = {
    {320, 480, kQXFitResolution_320x480, 1.0f, "320x480"},
    {320, 568, kQXFitResolution_320x568, 1.0f, "320x568"},
    {640, 960, kQXFitResolution_320x480, 2.0f, "640x960"},
    {640, 1136, kQXFitResolution_320x568, 2.0f, "640x1136"},
    {480, 800, kQXFitResolution_480x800, 1.0f, "480x800"},
    {480, 854, kQXFitResolution_480x854, 1.0f, "480x854"},
    {720, 1280, kQXFitResolution_480x854, 1.5f, "720x1280"},
    {768, 1280, kQXFitResolution_480x800, 1.6f, "768x1280"},
    {768, 1366, kQXFitResolution_480x854, 1.6f, "768x1366"},
    {768, 1024, kQXFitResolution_768x1024, 1.0f, "768x1024"},
    {1536, 2048, kQXFitResolution_768x1024, 2.0f, "1536x2048"},
};

constexpr int kRowCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));

const QXResolutionRow& rowOrDefault(int type) {
    const QXResolutionRow* row = qxResolutionRow(type);
    return row ? *row : kRows[kQXResolution_480x800];
}

} // namespace

// Gives null outside the table, so each caller picks its own fallback.
const QXResolutionRow* qxResolutionRow(int type) {
    if (type < 0 || type >= kRowCount) {
        return nullptr;
    }
    return &kRows[type];
}

QXResolution* QXResolution::create(QXResolutionType type) {
    return engine::autoreleased(new QXResolution(type));
}

engine::Size QXResolution::getResolutionSize() const {
    return getSizeFromType(m_eResolutionType);
}

engine::Size QXResolution::getSizeFromType(QXResolutionType type) {
    const QXResolutionRow& row = rowOrDefault(type);
    engine::Size size(row.width, row.height);
    // Orientation follows the current frame, so the same type can give 480 x 800 or 800 x 480.
    if (QXResolutionHelper::isLandscapeOrientation()) {
        std::swap(size.width, size.height);
    }
    return size;
}

engine::String* QXResolution::getDefaultSearchPath(QXResolutionType type) {
    return engine::String::create(rowOrDefault(type).folder);
}

} // namespace qorvex
