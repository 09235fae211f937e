// What reply handlers ask of the home scene when the server ends the login or wants a sync.
#pragma once

// The home scene implements this and registers itself with QbFunc::setHomeNotice while
// it exists; until then (or after) the special codes are dropped and the handler stops.
// Called on the main thread, from the reply handler that read the code.
class QbHomeNotice {
public:
    virtual ~QbHomeNotice() = default;
    // 9136 or 8055: the login is no longer valid; the notice's button ends the game.
    virtual void toRelogin(int code) = 0;
    // 9133 or 9134: the army must be synchronised; the notice's button sends the sync.
    virtual void needSync(int code) = 0;
};
