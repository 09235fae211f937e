// A home-scene notice that records the special result codes handed to it.
#pragma once

#include "core/QbHomeNotice.h"

#include <vector>

struct HomeNoticeRecorder : QbHomeNotice {
    void toRelogin(int code) override { relogin.push_back(code); }
    void needSync(int code) override { sync.push_back(code); }
    std::vector<int> relogin;
    std::vector<int> sync;
};
