// What the desktop host tells the stand-in Java activity about the "device".
#pragma once

#include <string>

namespace platform {

// Filled by the host from its options; the defaults make a plausible device,
// so the game runs without any option set.
struct DesktopSettings {
    // Answer of "getChaNo": the distribution channel of this build.
    int channelNumber = 1;
    // Answer of "getLanguageCode", as the game numbers languages (1, 2 or 3);
    // 2 is also what the game falls back to.
    int languageCode = 2;
    // Answers of "getPhoneInfo" and "getSerialNo".
    std::string phoneInfo = "desktop";
    std::string serialNumber = "desktop-0001";
    // Answer of "getGooglePlayFlag"; 1 turns the diamond store's purchase path on.
    int storeFlag = 1;
    // Program that opens web pages, run without arguments and given the address
    // as one line on its standard input (found through PATH when it has no "/").
    // Empty: pages are only recorded.
    std::string webOpener;
    // The key store's file name within the writable folder.
    std::string keyStoreFileName = "qb_keys.sqlite";
};

} // namespace platform
