// The settings store: the 78 named account and army values, kept on the phone as one encoded text.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// One global instance, shQbEvn, owned by QbEnv.cpp: it holds the defaults from
// program start, init() (run by QbFunc::initStatic) puts them back, and the
// start scene then reads the stored text or makes a new save. Main thread only.
//
// Keys match without regard to ASCII case. Values 0 ("VER") and 77 ("END")
// cannot be set by name; keys not in the table read as empty (or 0) and are
// ignored by the setters.
//
// Save text: the 78 values in index order joined by "#", stored encoded
// (QbFunc::EncodeForLocal) under the Java-side key "QB_LINE_FIX". The values
// are not escaped, so a "#" in a value would shift every later field at the
// next read: the setters drop every "#" from the texts they are given
// ("a#b" is stored as "ab"). The format itself is unchanged.
class QbEnv {
public:
    static constexpr std::size_t kValueCount = 78;

    QbEnv() { initData(); }
    virtual ~QbEnv() = default;

    virtual bool init();
    void initData();

    // -1 for a key not in the table.
    [[nodiscard]] int getIndexByName(const char* key) const;
    [[nodiscard]] std::string getStringForKey(const char* key) const;
    void setStringForKey(const char* key, const char* value);
    // -1 for an empty value, 0 for an unknown key, else atol of the value cut to 32 bits.
    [[nodiscard]] long getIntegerForKey(const char* key) const;
    void setIntegerForKey(const char* key, long n);
    // value := atol(value) + n, an empty value counting as 0 (kept within long's range).
    void plusValueByKey(const char* key, long n);

    [[nodiscard]] std::string genSaveStringEnv() const;
    // 0 when the text has at least 78 fields: value 0 becomes "236" and values
    // 1 to 77 take fields 1 to 77. -1 and no change otherwise.
    int readSaveDataFromStringEnv(const char* text);
    // Stores the encoded save text; the result of the Java-side setter (1 when kept).
    int saveEnvData();
    // Saves the store; when that fails, puts back the values of before (a copy
    // taken before the change), so what the game holds stays what is stored.
    // True when saved.
    [[nodiscard]] bool saveOrRestore(const QbEnv& before);
    // Reads the stored text back: -1 (store unchanged) when it is missing,
    // undecodable or short.
    int readSaveData();

    // The key of index i (0 to 77), for the code and tests that walk the table.
    [[nodiscard]] static std::string_view keyAt(std::size_t i);

private:
    void store(std::size_t index, std::string value);

    std::array<std::string, kValueCount> m_values;
};

extern QbEnv shQbEvn;
