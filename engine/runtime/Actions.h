#pragma once

// Every action of the engine, for code that builds animations.
#include "engine/runtime/Action.h"
#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/ActionEase.h"
#include "engine/runtime/ActionInstant.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/ActionManager.h"
#include "engine/runtime/Animate.h"
#include "engine/runtime/OrbitCamera.h"
