#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class Node;
class Sprite;
} // namespace engine

// Places given in pixels of the 768x1280 art, on a board of a known art size: the board is
// fitted into the picture it lies on (keeping its aspect, centred), so the art places land
// on the picture whatever size the picture was made at.
class ArtBoard {
public:
    // The board of `artSize` art pixels over a picture of `pictureSize` points.
    ArtBoard(const engine::Size& pictureSize, const engine::Size& artSize);

    engine::Point at(float x, float y) const;
    float length(float artPixels) const { return artPixels * m_fScale; }
    float scale() const { return m_fScale; }

    // A sprite of a frame of the frame cache; an empty sprite when the frame is missing, so a
    // screen still builds (and shows a gap) without its art.
    static engine::Sprite* frame(const std::string& name);
    // A picture file; an empty sprite when it cannot be read.
    static engine::Sprite* picture(const std::string& file);
    // Loads the sheet "key" and, when the language has one, its localised twin.
    static void loadSheetWithTwin(const char* key);
    // The font file of the localised bitmap font ("Font/MissionTitle" -> "Font/MissionTitle-en.fnt").
    static std::string localizedFontFile(const char* base);

private:
    float m_fScale = 1.0f;
    engine::Point m_origin;
};
