#pragma once

#include <cstddef>
#include <vector>

// A return estimated from batches of spins, with the 95% interval of the estimate. The
// batches are independent, so the spread of their returns around the whole return gives its
// standard error, whatever the distribution of a single spin's win.
class BatchEstimate {
public:
    void add(double staked, double won);
    std::size_t batches() const { return m_vBatches.size(); }
    // Won over staked in all batches; 0 with nothing staked.
    double value() const;
    double standardError() const;
    // 1.96 standard errors; 0 with fewer than two batches.
    double halfWidth() const;

private:
    struct Batch {
        double staked;
        double won;
    };
    std::vector<Batch> m_vBatches;
    double m_dStaked = 0.0;
    double m_dWon = 0.0;
};
