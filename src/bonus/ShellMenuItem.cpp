/*
 * Makes a menu item for one shell from a style number, which picks the picture: style 3 uses
 * "MiniGameAlert/shell_3_1.png".
 */
#include "bonus/ShellMenuItem.h"

#include "bonus/MiniGameAlert.h"

#include "engine/runtime/Sprite.h"

#include <string>

ShellMenuItem* ShellMenuItem::createWithStyle(int style) {
    ShellMenuItem* shell = new ShellMenuItem();
    if (!shell->initWithStyle(style)) {
        shell->release();
        return nullptr;
    }
    return engine::autoreleased(shell);
}

bool ShellMenuItem::initWithStyle(int style) {
    m_nStyle = style;
    const std::string frame = "MiniGameAlert/shell_" + std::to_string(style) + "_1.png";
    engine::Sprite* pressed = MiniGameAlert::frameSprite(frame);
    // The pressed look is the same picture tinted to 200 of 255, about 78% brightness, so a style
    // needs no second image for it.
    pressed->setColor(engine::Color3B(200, 200, 200));
    return initWithNormalSprite(MiniGameAlert::frameSprite(frame), pressed, nullptr, nullptr, nullptr);
}
