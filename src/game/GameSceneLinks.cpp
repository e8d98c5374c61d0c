/*
 * Holds one process-wide pointer to the registered links, with an empty object as fallback.
 */
#include "game/GameSceneLinks.h"

namespace {

GameSceneLinks* s_pLinks = nullptr;

} // namespace

void GameSceneLinks::setCurrent(GameSceneLinks* links) {
    s_pLinks = links;
}

GameSceneLinks& GameSceneLinks::current() {
    static GameSceneLinks none;
    return s_pLinks ? *s_pLinks : none;
}
