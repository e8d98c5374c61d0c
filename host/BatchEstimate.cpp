/*
 * Keeps running totals for the ratio and the single batches for its spread.
 */
#include "BatchEstimate.h"

#include <cmath>

void BatchEstimate::add(double staked, double won) {
    m_vBatches.push_back({staked, won});
    m_dStaked += staked;
    m_dWon += won;
}

double BatchEstimate::value() const {
    return m_dStaked > 0 ? m_dWon / m_dStaked : 0.0;
}

// Batches (10, 8) and (10, 12) have ratio 1 and residuals -2 and 2: sqrt(8 / (2 * 1)) / 10 = 0.2.
// The early return keeps count - 1 and the mean stake above zero.
double BatchEstimate::standardError() const {
    const std::size_t count = m_vBatches.size();
    if (count < 2 || m_dStaked <= 0) {
        return 0.0;
    }
    // The ratio estimate's variance from the batches' residuals.
    const double ratio = value();
    double squares = 0.0;
    for (const Batch& batch : m_vBatches) {
        double residual = batch.won - ratio * batch.staked;
        squares += residual * residual;
    }
    const double meanStaked = m_dStaked / static_cast<double>(count);
    return std::sqrt(squares / (static_cast<double>(count) * static_cast<double>(count - 1))) / meanStaked;
}

double BatchEstimate::halfWidth() const {
    return 1.96 * standardError();
}
