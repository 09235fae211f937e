// The store's one instance.
#include "core/GamePayment.h"

GamePayment* GamePayment::getInstance()
{
    static GamePayment instance;
    return &instance;
}
