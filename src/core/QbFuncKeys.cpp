// The scrambler keys of modes 1 to 3: settings whose defaults come from the build configuration.
#include "core/QbFunc.h"
#include "core/ScramblerKeyDefaults.h"

#include <algorithm>

namespace {

// Storage of the three keys, in place from program start; m_str_keyN point into it.
std::string g_keys[3] = { QB_SCRAMBLER_KEY1_DEFAULT, QB_SCRAMBLER_KEY2_DEFAULT, QB_SCRAMBLER_KEY3_DEFAULT };

} // namespace

const char* QbFunc::m_str_key1 = g_keys[0].c_str();
const char* QbFunc::m_str_key2 = g_keys[1].c_str();
const char* QbFunc::m_str_key3 = g_keys[2].c_str();

bool QbFunc::setScramblerKey(int mode, std::string_view key)
{
    if (mode < 1 || mode > 3 || key.empty() || key.size() > 127)
        return false;
    bool plain = std::all_of(key.begin(), key.end(),
        [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    if (!plain)
        return false;
    g_keys[mode - 1] = std::string(key);
    const char** pointers[3] = { &m_str_key1, &m_str_key2, &m_str_key3 };
    *pointers[mode - 1] = g_keys[mode - 1].c_str();
    return true;
}

std::string_view QbFunc::getScramblerKey(int mode)
{
    if (mode < 1 || mode > 3)
        return {};
    return g_keys[mode - 1];
}
