#pragma once

// Told of the player's saves that fail: once when saving starts to fail (not again until a
// save succeeds), with the reason as a sentence naming the file. The host stops on it; the
// game keeps its state in memory.
class DataSourceDelegate {
public:
    virtual ~DataSourceDelegate() = default;
    virtual void dataSourceSaveDidFail(const char* reason) { (void)reason; }
};
