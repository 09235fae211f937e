// The scripted HTTP test server on 127.0.0.1; it lives with the stand-in game server, built from it.
#pragma once

#include "standin/TestHttpServer.h"
