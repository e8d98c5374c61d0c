#pragma once

#include "engine/base/Geometry.h"

#include <initializer_list>
#include <string>

#include "engine/runtime/Selectors.h"

namespace engine {
class Object;
class Sprite;
} // namespace engine

class MenuItemSpriteExt;
class QXLabelBMFont;

// The lobby's pictures and layout helpers.
class LobbyArt {
public:
    LobbyArt() = delete;

    // A sprite of a frame of the loaded sheets; an empty sprite when the frame is missing, so
    // that a screen without its art still builds.
    static engine::Sprite* frameSprite(const std::string& frameName);
    // A sprite of a picture file; an empty sprite when the file is missing.
    static engine::Sprite* fileSprite(const std::string& file);
    // A sheet and its localised twin.
    static void loadWithTwin(const char* key);
    static void unloadWithTwin(const char* key);
    // The localised font file of a font key ("Font/NoticeInfo" gives its .fnt of the language).
    static std::string localizedFont(const char* key);
    // A point of the 800 x 480 fit, with its value at the 854 x 480 fit; the other fits take
    // the first value.
    static engine::Point fitPoint(const engine::Point& at800, const engine::Point& at854);
    static engine::Point fitPoint(const engine::Point& at800) { return fitPoint(at800, at800); }
    // True at the 854 x 480 fit.
    static bool isWideFit();
    // The notice popups' parts: the title bar with the notice title on it; the close button;
    // and a centred message in the localised notice font, wrapped at `width`, breaking
    // anywhere but in English, with the line kerning for Russian. The label is null when the
    // font cannot be loaded.
    static engine::Sprite* noticeTitleBar();
    static MenuItemSpriteExt* closeButton(engine::Object* target, engine::MenuSelector selector);
    static QXLabelBMFont* noticeMessage(const char* text, float width, float russianLineKerning);
    // What a notice popup leaves loaded: its background and the notice font's page.
    static void unloadNoticeAlert();
    // A text of the string tables with its "%d" filled by the numbers in order ("%%" is a
    // percent sign); anything else in the text is shown as it stands, so a table text can
    // never read past the numbers given.
    static std::string fillNumbers(const std::string& format, std::initializer_list<long long> numbers);
};
