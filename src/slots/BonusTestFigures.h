#pragma once

#include "slots/Bonus.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

// The developer test of the bonus models: how many plays it runs and how it writes its figures.
namespace bonusfigures {

constexpr int kTestPlayCount = 10000;

// Stores the number under the key as a "%0.2f" text.
inline void setFigure(engine::Dictionary* figures, const char* key, double value) {
    figures->setObject(engine::String::createWithFormat("%0.2f", value), key);
}

// The mean prize of kTestPlayCount simulated plays of the model.
inline double meanTestPrize(Bonus& model) {
    double sum = 0.0;
    for (int i = 0; i < kTestPlayCount; ++i) {
        sum += model.getARandomResult();
    }
    return sum / kTestPlayCount;
}

// The figures of a model that counts how long its plays last: "TestReward", "TestEndCount",
// "ExpectedEndCount", "ExpectedReward".
inline engine::Dictionary* endCountFigures(double testReward, double testEndCount, double expectedEndCount,
                                           double expectedReward) {
    engine::Dictionary* figures = engine::Dictionary::create();
    setFigure(figures, "TestReward", testReward);
    setFigure(figures, "TestEndCount", testEndCount);
    setFigure(figures, "ExpectedEndCount", expectedEndCount);
    setFigure(figures, "ExpectedReward", expectedReward);
    return figures;
}

} // namespace bonusfigures
