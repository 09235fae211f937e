// One line of a stage script (data file 3 or 7).
#pragma once

#include "platform/Ref.h"

#include <string>
#include <string_view>

// The home scene fills one per table row of the current stage: value 1 the stage
// (column 0), values 2 to 7 columns 1 to 6 (slot, role code, type, x, y, direction),
// the message column 7.
class QbScript : public platform::Ref {
public:
    QbScript() = default;
    ~QbScript() override = default;

    virtual bool init();
    void releaseString() { }

    void setMsg(std::string_view text) { m_msg = text; }
    [[nodiscard]] std::string getMsg() const { return m_msg; }

    int m_nValue1 = 0;
    int m_nValue2 = 0;
    int m_nValue3 = 0;
    int m_nValue4 = 0;
    int m_nValue5 = 0;
    int m_nValue6 = 0;
    int m_nValue7 = 0;

private:
    std::string m_msg;
};
