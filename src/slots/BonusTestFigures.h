#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

// The developer test of the bonus models: how many plays it runs and how it writes its figures.
namespace bonusfigures {

constexpr int kTestPlayCount = 10000;

// Stores the number under the key as a "%0.2f" text.
inline void setFigure(engine::Dictionary* figures, const char* key, double value) {
    figures->setObject(engine::String::createWithFormat("%0.2f", value), key);
}

} // namespace bonusfigures
