#pragma once

class GameUser;

// What the model's singletons need of the saved player before its owner is in the game.
// Each function is the one place its part is reached from here.
class PlayerSeams {
public:
    // The player of this run: DataSource::sharedDataSource()->getGameUser(). Until the
    // player's owner is built there is none (null).
    static GameUser* currentGameUser();
};
