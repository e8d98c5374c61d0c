/*
 * Answers null on each call, so callers must handle having no player.
 */
#include "model/PlayerSeams.h"

GameUser* PlayerSeams::currentGameUser() {
    return nullptr;
}
