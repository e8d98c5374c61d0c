#pragma once

// Bonus models made from configuration files written by the test, and the statistics that
// compare a model's simulated plays with its exact expected prize.
//
// A model of type n reads "GameCfg/Slots_n/Bonus_n.plist"; in the editor mode the configuration
// reads an edited copy of that file from the writable folder instead, on every call. The tests
// write their files there, so the factory builds each model exactly as the game does.

#include "slots/Bonus.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Integer.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"
#include "kit/RandomUtil.h"
#include "config/GameConfig.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace bonusfixture {

// The model the factory builds from the given configuration (null when it refuses it).
template <class Model = Bonus> Model* modelWithCfg(int type, const engine::Object* cfg) {
    engine::FileUtils& files = engine::FileUtils::shared();
    const std::string folder = files.writablePath() + "Slots_" + std::to_string(type) + "/";
    const std::string file = folder + "Bonus_" + std::to_string(type) + ".plist";
    std::string xml;
    files.createDirectory(folder);
    EXPECT_TRUE(engine::PropertyList::serialize(cfg, xml) && files.writeFile(file, xml));
    GameConfig* config = GameConfig::sharedGameConfig();
    config->setEditorMode(true);
    Bonus* bonus = Bonus::createWithType(type);
    config->setEditorMode(false);
    files.removeFile(file);
    if (!bonus) {
        return nullptr;
    }
    Model* model = engine::cast<Model>(bonus);
    EXPECT_NE(model, nullptr) << "type " << type << " built " << bonus->kindName();
    return model;
}

// The factory refuses the configuration and says why in the engine's log.
template <class Model> void expectRefused(int type, const engine::Object* cfg, const char* what) {
    testsupport::LogCapture log;
    EXPECT_EQ(modelWithCfg<Model>(type, cfg), nullptr) << what;
    EXPECT_TRUE(log.contains("Error: Bonus_" + std::to_string(type) + ":")) << what;
}

// The model of the sample data.
template <class Model> Model* sampleModel(int type) {
    Bonus* bonus = Bonus::createWithType(type);
    EXPECT_NE(bonus, nullptr) << "the sample model " << type << " does not load";
    return engine::cast<Model>(bonus);
}

inline engine::Integer* number(int value) {
    return engine::Integer::create(value);
}

inline engine::Array* numbers(std::initializer_list<int> values) {
    engine::Array* array = engine::Array::create();
    for (int value : values) {
        array->addObject(engine::Integer::create(value));
    }
    return array;
}

// The int values of an array of integer objects.
inline std::vector<int> valuesOf(const engine::Array* array) {
    std::vector<int> values;
    for (const engine::Object* object : *array) {
        const auto* integer = engine::cast<engine::Integer>(object);
        EXPECT_NE(integer, nullptr);
        values.push_back(integer ? integer->getValue() : 0);
    }
    return values;
}

// The mean of `count` draws and its standard error, from the sample variance.
struct PlayStats {
    double mean = 0.0;
    double standardError = 0.0;
};

inline PlayStats runPlays(int count, const std::function<double()>& play) {
    double mean = 0.0;
    double squares = 0.0;
    for (int i = 1; i <= count; ++i) {
        const double value = play();
        const double delta = value - mean;
        mean += delta / i;
        squares += delta * (value - mean);
    }
    PlayStats stats;
    stats.mean = mean;
    stats.standardError = count > 1 ? std::sqrt(squares / (count - 1) / count) : 0.0;
    return stats;
}

// 100,000 simulated plays of the model agree with its exact expected prize: the mean lies
// within five standard errors (a chance of about 6 in 10 million for a correct model).
inline void expectPlaysMeetExpectedReturn(Bonus* model, int seed, int plays = 100000) {
    ASSERT_NE(model, nullptr);
    const double expected = model->getBonusExpectedReturn();
    RandomUtil::setRandomSeed(seed);
    PlayStats stats = runPlays(plays, [model] { return model->getARandomResult(); });
    EXPECT_NEAR(stats.mean, expected, 5.0 * stats.standardError + 1e-6 * std::fabs(expected))
        << "seed " << seed << ", standard error " << stats.standardError;
}

// A "%0.2f" figure of a developer test as a number.
inline double figure(engine::Dictionary* figures, const char* key) {
    auto* text = engine::cast<engine::String>(figures ? figures->objectForKey(key) : nullptr);
    EXPECT_NE(text, nullptr) << key;
    return text ? text->doubleValue() : NAN;
}

} // namespace bonusfixture
