// The store's one instance: kept for the Java side's shape, it holds nothing and does nothing.
#pragma once

// The purchases run through the store bridge (QbFunc::setupPayment and the others); nothing
// in the game uses this class.
class GamePayment {
public:
    // Made on the first call.
    static GamePayment* getInstance();

private:
    GamePayment() = default;
};
