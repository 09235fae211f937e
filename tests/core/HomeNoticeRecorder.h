// A home-scene notice that records what the screens and reply handlers ask of it.
#pragma once

#include "core/QbHomeNotice.h"

#include <utility>
#include <vector>

struct HomeNoticeRecorder : QbHomeNotice {
    void toRelogin(int code) override { relogin.push_back(code); }
    void needSync(int code) override { sync.push_back(code); }
    void p_showInfo(int row) override { infoRows.push_back(row); }
    void p_hideInfo() override { ++infoHidden; }
    void resetHeader(int item) override { headers.push_back(item); }
    void resetFooter(int kind) override { footers.push_back(kind); }
    void toAnswerWrong(int kind, int answer) override { wrongAnswers.emplace_back(kind, answer); }

    std::vector<int> relogin;
    std::vector<int> sync;
    std::vector<int> infoRows;
    int infoHidden = 0;
    std::vector<int> headers;
    std::vector<int> footers;
    std::vector<std::pair<int, int>> wrongAnswers;
};
