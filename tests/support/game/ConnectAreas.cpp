// Linked into every game test program: the areas are linked as the app links them at start,
// before any test runs.
#include "app/GameStart.h"

namespace {

const bool s_connected = (GameStart::connectAreas(), true);

} // namespace
