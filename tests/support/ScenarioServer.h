// The test server in scenario form; it lives with the stand-in game server, built from it.
#pragma once

#include "standin/ScenarioServer.h"
