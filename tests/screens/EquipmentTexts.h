// Equipment record texts as the server sends them, for the equipment list and property sheet tests.
#pragma once

#include "core/QbFunc.h"

#include <string>

namespace equtest {

// A type record: eqid, kindid, type, name, picture frame, can-list.
inline std::string equType(int eqid, int type, const std::string& canList = "0", const std::string& name = "")
{
    return QbFunc::QbFormat("%d_0_%d_%s_eq%d.png_%s", eqid, type,
        (name.empty() ? "Type" + std::to_string(eqid) : name).c_str(), eqid, canList.c_str());
}

// An owned item: eaid, eqid, lv, roleid, roleidb, roleoldid, roleoldidb, exp, then a, d, fara,
// fard, cea, ced, speed, luck, hp, mp from a.
inline std::string equItem(
    int eaid, int eqid, int roleId = 0, int roleOldId = 0, int lv = 1, int exp = 0, int a = 0)
{
    return QbFunc::QbFormat("%d_%d_%d_%d_0_%d_0_%d_%d_%d_%d_%d_%d_%d_%d_%d_%d_%d", eaid, eqid, lv, roleId,
        roleOldId, exp, a, a + 1, a + 2, a + 3, a + 4, a + 5, a + 6, a + 7, a + 8, a + 9);
}

} // namespace equtest
