// What the screens and battles below the home layer ask of the home scene.
#pragma once

// The home scene implements this and registers itself with QbFunc::setHomeNotice while
// it exists; until then (or after) the calls have nowhere to go: reply handlers drop the
// special codes and stop, and the callers of the other members skip them. The screens
// and battles are the home scene's children but live in lower layers, so they reach it
// only through this. Called on the main thread.
class QbHomeNotice {
public:
    virtual ~QbHomeNotice() = default;

    // Special reply codes.
    // 9136 or 8055: the login is no longer valid; the notice's button ends the game.
    virtual void toRelogin(int code) = 0;
    // 9133 or 9134: the army must be synchronised; the notice's button sends the sync.
    virtual void needSync(int code) = 0;

    // The status line: shows the text of that row of the first data table; hides it.
    virtual void p_showInfo(int row) = 0;
    virtual void p_hideInfo() = 0;
    // Redraws one value of the head bar (items 0 to 9) from the settings store.
    virtual void resetHeader(int item) = 0;
    // Redraws the foot bar's count of ore kind 0 to 4; any other value redraws all five.
    virtual void resetFooter(int kind) = 0;
    // Reports a wrong quiz answer of the given kind and answer index to the server.
    virtual void toAnswerWrong(int kind, int answer) = 0;
};
