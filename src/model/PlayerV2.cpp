// The created role figure.
#include "model/PlayerV2.h"

// The constructor does the whole setup, so new and create() give equal figures.
PlayerV2::PlayerV2()
{
    setAnchorPoint(platform::Vec2(0.0f, 0.0f));
    scheduleUpdate();
}

PlayerV2* PlayerV2::create()
{
    return platform::createAutoreleased<PlayerV2>();
}
