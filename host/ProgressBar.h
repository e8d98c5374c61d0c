#pragma once

#include <chrono>
#include <string>

// A one-line progress bar on standard error, drawn only when standard error is a terminal.
class ProgressBar {
public:
    ProgressBar(std::string label, long long total);
    // Clears the line.
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    bool isShown() const { return m_bShown; }
    // Redraws at most ten times a second, and on the last step.
    void update(long long done);

private:
    void draw(long long done);

    std::string m_sLabel;
    long long m_lTotal = 0;
    bool m_bShown = false;
    std::chrono::steady_clock::time_point m_lastDraw;
};
