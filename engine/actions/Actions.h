#pragma once
// Every action class, for callers that use several.
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/PathActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
