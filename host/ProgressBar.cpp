/*
 * Draws a bar over its own line on standard error and erases it on destruction; update() limits
 * how often draw() runs, by the time that draw() itself stores.
 */
#include "ProgressBar.h"

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kBarWidth = 40;

} // namespace

ProgressBar::ProgressBar(std::string label, long long total)
    : m_sLabel(std::move(label)), m_lTotal(total), m_bShown(isatty(STDERR_FILENO) == 1 && total > 0) {
    if (m_bShown) {
        draw(0);
    }
}

ProgressBar::~ProgressBar() {
    if (m_bShown) {
        std::fputs("\r\033[2K", stderr);
        std::fflush(stderr);
    }
}

void ProgressBar::update(long long done) {
    if (!m_bShown) {
        return;
    }
    auto now = std::chrono::steady_clock::now();
    if (done >= m_lTotal || now - m_lastDraw >= std::chrono::milliseconds(100)) {
        draw(done);
    }
}

void ProgressBar::draw(long long done) {
    m_lastDraw = std::chrono::steady_clock::now();
    double part = m_lTotal > 0 ? static_cast<double>(done) / static_cast<double>(m_lTotal) : 1.0;
    // Clamped to 0..1 so that neither run of characters gets a negative length: 50 of 200 gives
    // 0.25, so 10 '#' and 30 '.'.
    part = part < 0 ? 0 : part > 1 ? 1 : part;
    int filled = static_cast<int>(part * kBarWidth);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kBarWidth - filled), '.');
    std::fprintf(stderr, "\r%s [%s] %5.1f%% %lld/%lld", m_sLabel.c_str(), bar.c_str(), part * 100.0, done,
                 m_lTotal);
    std::fflush(stderr);
}
