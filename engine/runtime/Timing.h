#pragma once

namespace engine {

// Frame times are summed in double precision, and a deadline counts as reached when the sum
// is within this many seconds of it. Sixty steps of 1/60 s (a float, or a sum that rounds a
// little low) therefore reach 1.0 s on the 60th step, not the 61st.
constexpr double kTimeTolerance = 1e-5;

inline bool timeReached(double elapsed, double deadline) {
    return elapsed + kTimeTolerance >= deadline;
}

} // namespace engine
