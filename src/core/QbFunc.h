// The game's shared services: slots, tables, settings, envelope, text, layout, audio, pictures, records.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// for slots, start-up, Java bridge, envelope, layout, audio, clock, pictures
#include "core/FieldList.h"
#include "platform/Geometry.h"

#include <cstdarg> // for the input checks
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

class CsvUtil;
class QbRoleData;
// Records and role helpers (src/model): the types their declarations name.
namespace platform {
template <class T>
class RefPtr;
class Menu;
} // namespace platform
class QbHomeNotice;
namespace platform {
class HttpClient;
class HttpResponse;
class Ref;
class Sprite;
class Texture;
} // namespace platform

class QbFunc {
public:
    // Text, encodings, data tables, the settings store and the local save.

    // Text (QbFuncText.cpp). Character rule: a byte below 0x80 is one character,
    // a byte of 0x80 or more starts a three-byte character; a character cut off
    // by the text's end is only what is left of it, so nothing reads past the end.
    static int GetLenUnicode(const char* text);
    // Characters start to start + count - 1; at most 1023 bytes, whole characters only.
    static std::string substrUnicode(const char* text, unsigned start, unsigned count);
    // Wraps at n characters a line; "#" becomes a tab and "^" a line break, both
    // restarting the count. At most 1023 bytes, whole characters only.
    static std::string addReturnChar(const char* text, unsigned n);
    // Replaces the one-byte character from by to; at most 2047 bytes.
    static std::string replaceChar(const char* text, char from, char to);
    static std::string delChar(const std::string& text, char c);
    // In place, resuming after each inserted text; an empty from changes nothing.
    static void string_replaceQb(std::string& text, const std::string& from, const std::string& to);
    // Row 1323 of data file 1 (at most 4 bytes) n times, at most 49 bytes.
    static std::string getStarString(int n);

    // Keyed byte scrambler (QbFuncEncodings.cpp). Mode 1 pictures, 2 data files,
    // 3 the local save; any other mode has the empty key (output = input).
    // out[i] = in[i] - key byte (Encode) or + key byte (Decode), exactly n bytes,
    // no terminator; in and out may be the same buffer.
    static void Encode(const char* in, char* out, int n, int mode);
    static void Decode(const char* in, char* out, int n, int mode);
    // Three decimal digits a byte ("%03d" of byte - key byte + 256, both signed).
    static std::string Encode2(const char* text, int mode);
    // length/3 groups read like atoi, each giving (key byte + value) mod 256.
    static std::string Decode2(const char* digits, int mode);
    // The local save encoding: Base64, Encode2 mode 3, Base64. *out is malloc'd
    // (free() it); returns the length of the text there.
    static int EncodeForLocal(const char* text, char** out);
    // The inverse; dst needs strlen(text) + 1 bytes, always enough. Returns the
    // decoded length; 0 and an empty text when a Base64 step fails.
    static int DecodeForLocal(const char* text, char* dst);
    // Mode-3 keyed Base64 of server bodies, kept for the interface (the game
    // does not use it). Encode returns QbBase64Encode's buffer size; Decode
    // writes no terminator and dst needs strlen(text)*3/4 bytes.
    static int EncodeForHttp2(const char* text, char** out);
    static int DecodeForHttp2(const char* text, char* dst);
    // Bounded forms of the above, which new code uses.
    [[nodiscard]] static std::string scramble(std::string_view bytes, int mode);
    [[nodiscard]] static std::string unscramble(std::string_view bytes, int mode);
    [[nodiscard]] static std::string encodeForLocal(std::string_view text);
    [[nodiscard]] static std::optional<std::string> decodeForLocal(std::string_view text);
    [[nodiscard]] static std::string encodeForHttp2(std::string_view text);
    [[nodiscard]] static std::optional<std::string> decodeForHttp2(std::string_view text);

    // The mode keys are settings: defaults come from the build configuration
    // (QB_SCRAMBLER_KEY1..3) and are in place from program start. The assets and
    // saves are written with them, so a key must stay the same for as long as
    // those files are to be read. m_str_keyN points at the key of mode N.
    static const char* m_str_key1;
    static const char* m_str_key2;
    static const char* m_str_key3;
    // Replaces the key of mode 1, 2 or 3 with 1 to 127 ASCII letters and digits;
    // false (and no change) otherwise.
    static bool setScramblerKey(int mode, std::string_view key);
    // The key of a mode as it is walked; empty for modes other than 1 to 3.
    [[nodiscard]] static std::string_view getScramblerKey(int mode);

    // Hex digits, URL encoding and ASCII case (QbFuncEncodings.cpp).
    static unsigned char ToHex(unsigned char v);
    static unsigned char FromHex(unsigned char c);
    // Letters, digits and "-._~" stay, a space becomes "+", other bytes "%XX".
    static std::string UrlEncode(const std::string& s);
    // "+" to a space, "%XX" to a byte; a "%" with fewer than two bytes after it stays as it is.
    static std::string UrlDecode(const std::string& s);
    static void toUpperQB(const char* in, char* out, int len);
    static void toLowerQB(const char* in, char* out, int len);
    // An equality test without regard to ASCII case: 0 when equal, else 1.
    static int stricmpQB(const char* a, const char* b);

    // Data tables (QbFuncTables.cpp). File n (1 to 10) is "dvqa", the language
    // letter for files 1, 5, 6, 8 and 10 ("" language 1, "r" language 3, "f"
    // otherwise; int slot 2), "qb", n in three digits, ".pge".
    static std::string m_CsvFileName[10];
    static CsvUtil* m_csvEnv;
    static void initCsvFileName();
    // Names the files and loads all ten into a new store.
    static void initCsv();
    // The name of file n; empty for n outside 1 to 10.
    static std::string getEnvFileName(int n);
    static CsvUtil* getCsv();
    // Column 1 of row r (getDataEnv2: row r + 1499) of file 1, after initStatic;
    // empty for a row the table does not have.
    static std::string getDataEnv(int r);
    static std::string getDataEnv2(int r);
    // String slot 66, filled on first use from row 2 (language 3) or row 0 of file 1.
    static std::string getFontName();
    // The name unchanged (language 1), or with "r" (language 3) or "f" in
    // front; out needs strlen(name) + 2 bytes.
    static void getFileNameByLanguage(const char* name, char* out);
    [[nodiscard]] static std::string getFileNameByLanguage(std::string_view name);
    // Drops files 2 to 10, empties and releases the store. Process end only.
    static void ReleaseCsv();
    // ReleaseCsv, then ends the audio engine.
    static void ReleaseAllResQB();

    // The local save (QbFuncSettings.cpp), built on the Java-side stored keys.
    static bool isHaveSaveFile();
    // The marker, the keys of a new save and the default store in one commit, so a
    // kill leaves no save or a whole one; 1 when kept, 0 when nothing was.
    static int createNewSaveFile(int unused);
    // 0, or -1 when a key could not be kept.
    static int initEnvData();
    // Removes every stored key but keeps the policy agreement (int slot 0).
    static int deleteSaveData(int unused);
    static int flush();


    // Global slots, start-up, the Java side, the request envelope, layout, audio, clock and pictures.

    // Numbered global slots: screens hand values to each other by number. A number
    // outside the range reads as 0 or "" and is dropped on write. Int slot 56 holds
    // the audio id of the music playing and int slot 67 its number (-1 for none).
    static constexpr int kIntSlots = 80;
    static constexpr int kStringSlots = 75;
    static int G_temp_Int[kIntSlots];
    static std::string G_temp_str[kStringSlots];
    [[nodiscard]] static int getGInt(int i);
    static void setGInt(int i, int v);
    [[nodiscard]] static std::string getGString(int i);
    static void setGString(int i, std::string s);
    static void initGInt();
    static void initGString();

    // Values shared by the start scene, the requests and the battles.
    static int nSceneNumNow;       // number of the main screen up (10 start, 60 home, ...)
    static int G_nFmMode;          // play mode chosen at the start scene, 0 or 1
    static long long G_S_lnMaxExp; // largest experience of one battle this run, only ever raised

    [[nodiscard]] static platform::Vec2 ccpAddQb(platform::Vec2 a, platform::Vec2 b);

    // One-time start-up of the core: visible rectangle, slots, settings defaults,
    // language, channel, device values, the ten tables and the core sprite sheet.
    // Every layout function and data-row getter runs it first; later calls return at once.
    static void initStatic();
    // Forgets that start-up ran (the visible rectangle, the cached base address), so a
    // test fixture can start the core again on a fresh view.
    static void resetStartup();
    // Stored "QB_LANGUAGE_CODE_SET", else the device's; outside 1..3 gives 2. Also int slot 2.
    static int getLanguageCodeFromSet();
    static void getChaNoFromMeta();     // int slot 1
    static void getPhoneInfoFromMeta(); // string slot 20
    static void getSerialNoFromMeta();  // string slot 21: "`" -> ":", at most 20 bytes

    // Java activity bridge: each call looks up a static method of the activity by name
    // and signature. Keys never written, and a method the activity lacks, answer the
    // call's default (0, false, "", 0.0).
    [[nodiscard]] static int getIntegerForKey(const char* key);
    static int setIntegerForKey(const char* key, int value);
    [[nodiscard]] static bool getBoolForKey(const char* key);
    static int setBoolForKey(const char* key, bool value);
    [[nodiscard]] static std::string getStringForKey(const char* key);
    static int setStringForKey(const char* key, const char* value);
    [[nodiscard]] static double getDoubleForKey(const char* key);
    static int setDoubleForKey(const char* key, double value);
    static int clearAllKey();
    // Checked reads, for where a store that cannot be read must not pass for a key
    // never written: nothing when the Java side fails the read.
    [[nodiscard]] static std::optional<bool> readBoolForKey(const char* key);
    [[nodiscard]] static std::optional<std::string> readStringForKey(const char* key);
    // Whether stored keys can be kept at all; true when the Java side does not say.
    [[nodiscard]] static bool canWriteKeys();
    [[nodiscard]] static int getLanguageCodeFromMeta();
    [[nodiscard]] static int getGooglePlayFlag();
    [[nodiscard]] static bool getPayMarketFlag();
    static void openUrlQB(const char* url);
    static void openSgWeb();   // account web page: row 300 filled with name, password, language tag
    static void shareToSnsC(); // string slot 14, or row 515 when it is 4 bytes or shorter
    static void shareToWxFriend();
    static void shareToWxQuan();
    // The game shows no adverts; these keep the places where screens call them.
    static void canShowAdChk();
    static void initAdBanner();
    static void showAdBanner();
    static void hideAdBanner();
    [[nodiscard]] static bool canShowAd();
    [[nodiscard]] static bool canShowVipButton();

    // Request envelope. Bodies are "^"-joined fields sent as Base64; the address is the
    // server base (row 366, or the version reply's) plus a path row less its last 4 bytes.
    static std::string m_strDomain;
    [[nodiscard]] static std::string getUrlQB(int r);
    // printf-style, any length; only for formats written in the code itself.
    [[nodiscard]] static std::string QbFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // One value for formatChecked: a text for "%s" or a whole number for "%d".
    struct FormatArg {
        FormatArg(const char* t) : isText(true), text(t ? t : "") { }
        FormatArg(std::string_view t) : isText(true), text(t) { }
        FormatArg(const std::string& t) : isText(true), text(t) { }
        FormatArg(int n) : number(n) { }
        FormatArg(long n) : number(n) { }
        FormatArg(long long n) : number(n) { }
        bool isText = false;
        std::string text;
        long long number = 0;
    };
    // Fills "%s" and "%d" in order ("%%" is a percent sign; any other "%" is copied).
    // For formats from data rows or the server: when the placeholders do not match the
    // arguments in number and kind, the format comes back unfilled.
    [[nodiscard]] static std::string formatChecked(std::string_view format, std::initializer_list<FormatArg> args);
    // Base64 of the text's bytes into a new malloc'd buffer in *out (the caller frees it);
    // returns the length of the Base64 text. An empty text gives 0 and *out == nullptr.
    static int EncodeForHttp(const char* text, char** out);
    // Base64-decodes text into dst up to the first zero byte, terminated; returns the number
    // of decoded bytes. dst must be zero-filled and one byte longer than text; game code
    // uses decodeForHttp, which cannot overrun.
    static int DecodeForHttp(char* text, char* dst);
    [[nodiscard]] static std::string encodeForHttp(std::string_view text);
    // The decoded text up to its first zero byte; nullopt when the Base64 is invalid.
    [[nodiscard]] static std::optional<std::string> decodeForHttp(std::string_view base64);
    // Account id, and password/e-mail when empty; false when the changed store could not be saved
    // (the values stay for this run).
    static bool chkQbIDPassEmail();
    [[nodiscard]] static std::string genQbID(); // 20 digits: local time + 6-digit number
    // A capital, n digits (n at most 31), a small letter; I, L, O, X left out; drawn from
    // the operating system's secure random source.
    [[nodiscard]] static std::string getRandomPass(int n);
    [[nodiscard]] static std::string getCommonEmail();

    // Builds a request body: fields joined by "^". Text fields lose any "^" they hold, so
    // a name or message cannot shift the fields after it.
    class RequestBody {
    public:
        RequestBody& add(std::string_view text);
        RequestBody& add(const char* text) { return add(std::string_view(text ? text : "")); }
        RequestBody& add(const std::string& text) { return add(std::string_view(text)); }
        RequestBody& add(int n) { return add(static_cast<long long>(n)); }
        RequestBody& add(long n) { return add(static_cast<long long>(n)); }
        RequestBody& add(long long n);
        RequestBody& addEnd() { return add("e"); } // the closing field "e"
        [[nodiscard]] const std::string& text() const { return m_text; }
        // A text with every "^" removed, for fields of bodies built with QbFormat.
        [[nodiscard]] static std::string clean(std::string_view text);

    private:
        std::string m_text;
        bool m_first = true;
    };

    // Posts an encoded body: POST, "Content-Type: application/json; charset=utf-8" and
    // "Expect:", the tag, and the client-wide time-outs (connect as given, 30 s by default;
    // read 30 s). The target is retained until the handler has run; the handler runs on the
    // main thread with the response, failed ones included (read it with readReply).
    using ReplyHandler = std::function<void(platform::HttpClient*, platform::HttpResponse*)>;
    static void sendRequest(const std::string& url, std::string_view body, const char* tag,
        platform::Ref* target, ReplyHandler handler, int connectTimeout = 30);
    template <class T, class Owner>
    static void sendRequest(const std::string& url, std::string_view body, const char* tag, T* target,
        void (Owner::*member)(platform::HttpClient*, platform::HttpResponse*), int connectTimeout = 30)
    {
        sendRequest(url, body, tag, target,
            [target, member](platform::HttpClient* c, platform::HttpResponse* r) { (target->*member)(c, r); },
            connectTimeout);
    }

    // A reply taken apart. Failed: no response, transport failure, invalid Base64, fewer
    // than 2 fields, or a code that is neither 0 nor above 7999. Refused: field 1 is the
    // server's message. Relogin (9136, 8055) and Resync (9133, 9134): the handler stops.
    enum class ReplyKind { Failed, Success, Relogin, Resync, Refused };
    struct Reply {
        ReplyKind kind = ReplyKind::Failed;
        bool readable = false; // decoded and at least 2 fields: code and fields are valid
        int code = 0;
        FieldList fields; // the "^" fields, an empty last one dropped
        [[nodiscard]] std::string message() const { return fields.text(1); }
    };
    // Takes the reply apart by the common rule. With handToHome the special codes go to
    // the home-scene notice (toRelogin / needSync) before returning; handlers that read
    // the code without the special codes pass false.
    static Reply readReply(platform::HttpResponse* response, bool handToHome = true);
    [[nodiscard]] static Reply readReplyBody(std::string_view base64Body);
    [[nodiscard]] static Reply readReplyText(std::string_view decoded);
    // Hands a Relogin/Resync reply to the home notice; true when the reply was one.
    static bool handSpecialCode(const Reply& reply);
    // The home scene registers itself here while it exists (null to clear).
    static void setHomeNotice(QbHomeNotice* notice);
    [[nodiscard]] static QbHomeNotice* getHomeNotice();

    // Layout: the visible rectangle and the 720x480 design area centred in it, filled by
    // initStatic. Every function here runs initStatic first.
    static platform::Rect s_visibleRect;
    static platform::Vec2 centerWin;
    static platform::Vec2 centerDesion;
    static platform::Vec2 zeroDesion;
    [[nodiscard]] static platform::Rect getVisibleRect();
    [[nodiscard]] static platform::Vec2 left();
    [[nodiscard]] static platform::Vec2 right();
    [[nodiscard]] static platform::Vec2 top();
    [[nodiscard]] static platform::Vec2 bottom();
    [[nodiscard]] static platform::Vec2 center();
    [[nodiscard]] static platform::Vec2 leftTop();
    [[nodiscard]] static platform::Vec2 rightTop();
    [[nodiscard]] static platform::Vec2 leftBottom();
    [[nodiscard]] static platform::Vec2 rightBottom();
    [[nodiscard]] static platform::Vec2 leftTopDesion();
    [[nodiscard]] static platform::Vec2 rightTopDesion();
    [[nodiscard]] static platform::Vec2 leftBottomDesion();
    [[nodiscard]] static platform::Vec2 rightBottomDesion();
    [[nodiscard]] static platform::Vec2 leftCenterDesion();
    [[nodiscard]] static platform::Vec2 rightCenterDesion();
    [[nodiscard]] static platform::Vec2 topCenterDesion();
    [[nodiscard]] static platform::Vec2 bottomCenterDesion();
    [[nodiscard]] static platform::Vec2 getCenterWin();
    [[nodiscard]] static platform::Vec2 getCenterDesion();
    [[nodiscard]] static platform::Vec2 getZeroDesion();
    [[nodiscard]] static platform::Vec2 pixelToCell(float x, float y); // 24-point cells, not rounded
    [[nodiscard]] static platform::Vec2 pixelToCell(platform::Vec2 p);
    [[nodiscard]] static platform::Vec2 cellToPixel(int col, int row);
    [[nodiscard]] static float getFFontSizeQB(float size, int spare = 0); // size - 3 for languages 1..3
    [[nodiscard]] static int getFontSizeQB(float size, int reduce);       // size - reduce for language 3
    [[nodiscard]] static platform::Color3B getMainColor();

    // Audio and clock. Music "yb%03d.mp3" loops; effects "yx%03d.mp3" play once.
    static bool bMusic;
    static bool bEff;
    static void setMusicOn(bool on); // also stored as "QbPlayMusic_ZOLB"
    static void setEffOn(bool on);   // also stored as "QbPlayEff_ZOLB"
    [[nodiscard]] static bool IsMusicOn();
    [[nodiscard]] static bool IsEffOn();
    static void playMusic(int n, bool spare = false); // n outside 0..2 becomes 1 or 2 at random
    static void stopMusic();
    static void pauseMusic();
    static void resumeMusic();
    static int playEff(int n); // the audio id, or -1 when nothing plays (off, or 15..30)
    [[nodiscard]] static std::uint64_t getMillisecondNow();
    [[nodiscard]] static long getSecondQB();
    [[nodiscard]] static unsigned long getDateQB();   // yyyymmdd, local time
    [[nodiscard]] static std::string getDateTimeQB(); // yyyymmddhhmmss, local time

    // Pictures: stored scrambled (mode 1) as "dvqa" + name less its last 3 chars + "pge".
    [[nodiscard]] static std::string getPictureFileName(const char* name);
    static bool getTextureFromFile(platform::Texture* texture, const char* name);
    static bool addToSpriteFrameCache(const char* list, const char* picture);
    static bool addToSpriteFrameCache(int n); // "jiao%02d.tnc" with "role%02d.png"
    static bool removeFromSpriteFrameCache(const char* list);
    static bool removeFromSpriteFrameCache(int n);
    // A new (autoreleased) sprite of the cached frame; a frame not in the cache gives a
    // sprite without a picture.
    [[nodiscard]] static platform::Sprite* getSpriteFromSpriteFrameCache(const char* frameName);
    [[nodiscard]] static platform::Texture* getTextureFromSpriteFrameCache(const char* frameName);
    static platform::Texture* G_imgNewImage; // retained; no part of the game reads it
    static void getNewImageQb(platform::Texture* image);
    [[nodiscard]] static bool checkFileSystemQB(); // the "qb99.pge" MD5 manifest
    static void MD5OneFile(unsigned char* digest, const char* name);
    static void MD5OneFileTest(unsigned char* digest, const char* name);
    [[nodiscard]] static int getVerNo() { return 236; }


    // Input checks and text replacement.

    // Character checks of what the player types (QbFuncInput.cpp). They look at bytes: a
    // multi-byte character is a run of bytes of 0x80 or above. The three isCanInput checks
    // pass the empty text and take a null one as empty.
    // isEmail: at least one byte after the first full stop that follows the first at sign,
    // which must not be the first byte; false for a null text.
    [[nodiscard]] static bool isEmail(const char* text);
    // Only digits, ASCII letters and , - . = @ _ ~ (the settings popup's fields).
    [[nodiscard]] static bool isCanInput(const char* text);
    // No ASCII punctuation but , = ~ (names and passwords of registration and login);
    // spaces, control bytes and multi-byte characters pass.
    [[nodiscard]] static bool isCanInput2(const char* text);
    // As isCanInput2, and the full stop and the at sign also pass.
    [[nodiscard]] static bool isCanInput3(const char* text);
    // Bytes the formatted text would take, without the terminator; args is not consumed.
    [[nodiscard]] static int vscprintfQb(const char* format, va_list args);
    // Every from replaced by to; the search resumes length(from) - 1 bytes before the end
    // of the inserted text, so a match ending inside it is found again. An empty from
    // gives the text unchanged.
    [[nodiscard]] static std::string replaceStrQb(const char* text, const char* from, const char* to);
    // ASCII punctuation but . = @ [ ] ~ replaced by ch; a byte of 0x80 or above starts a
    // three-byte character copied unchanged.
    [[nodiscard]] static std::string replaceDeli(const char* text, char ch);
    static void showLog(const std::string&) { }


    // Records and role helpers: defined by the records layer (src/model), which core never calls.
    // The record arrays these work on are in model/GlobalArrays.h. Main thread only.
    using RoleList = std::vector<platform::RefPtr<QbRoleData>>;

    // Role import and export (QbFuncRoles.cpp). A role list text is role texts joined
    // by "#"; each role goes to the array its m_nFightFlag names: 0 G_aRoleDataDbYobi,
    // 1 G_aRoleData, 2 G_aRoleDataDef, 3 Shang, 4 Nong, 5 Tec, 9 Ly, 101-168 list
    // flag-101 of G_aRoleData68Def, 1001-1068 list flag-1001 of G_aRoleData68Att;
    // any other flag is dropped. A refused role text is skipped and the import goes on.
    // Full import: empties every role array, imports, sorts the fight, defence, Shang,
    // Nong and 136 city lists by fight number. 1 when every text was read; 0 when a text
    // was refused (the good roles are still imported).
    static int recoveryRoleData(const char* text);
    // Appends without emptying or sorting; returns the number of "#" pieces.
    static int plusRoleData(const char* text);
    // Replaces the settings store from its save text, writes the new-save keys and
    // saves. 1; 0 for a refused text, with the store, keys and save left as they were.
    static int recoveryVirData(const char* text);
    // Save text of the role at that index of G_aRoleData; empty outside.
    [[nodiscard]] static std::string getRoleDataTxt(int index);
    // The fight team's save texts, and its ability sum texts, "#"-joined in array order.
    [[nodiscard]] static std::string getAllRoleDataTxt();
    [[nodiscard]] static std::string getAllAblitySumString();
    [[nodiscard]] static std::string getVirDataTxt();

    // Sorts (stable: equal keys keep their order). sortRoleData: by fight number the
    // list of code -2, 0, 1, 2, 3, 4, 5 or 9 (others: nothing). sortYobiRoleData sorts
    // G_aRoleDataYobi by kind 0 registration date (bytes), 1 level, 2 attack, 3 far
    // attack, 4 ce attack, 5 defence, 6 far defence, 7 ce defence, 8 speed, 9 luck,
    // 10 experience, 11 fame; other kinds nothing. Both return 1.
    static int sortRoleData(int code);
    static int sortYobiRoleData(int kind, bool descending);
    static bool SortRoleDataWithFightNo(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataWithCityNo(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataTime(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataTimeDesc(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataLv(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataLvDesc(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataAtt(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataAttDesc(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataFarAtt(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataFarAttDesc(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataCeAtt(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataCeAttDesc(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataDef(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataDefDesc(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataFarDef(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataFarDefDesc(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataCeDef(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataCeDefDesc(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataSpeed(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataSpeedDesc(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataLuck(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataLuckDesc(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataExp(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataExpDesc(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataMing(QbRoleData* a, QbRoleData* b);
    static bool SortRoleDataMingDesc(QbRoleData* a, QbRoleData* b);

    // A file in the writable folder, by a plain name (a name with "/", "\" or ".." is
    // refused: nothing written, empty text read). saveFileQb returns 0 in every case.
    static int saveFileQb(const char* name, const char* text);
    [[nodiscard]] static std::string getFileQb(const char* name);
    // n characters of "0-9a-z" drawn with rand(); empty for n <= 0, at most 32.
    [[nodiscard]] static std::string getRandomCode(int n);
    static void saveScreen() {}

    // Fight positions and team queries (QbFuncTeams.cpp). A list code names a role list
    // and a fight-number mode: -2 G_aRoleDataTemp (mode 1, the editing number), 0 Yobi,
    // 1 G_aRoleData, 2 Def, 3 Shang, 4 Nong, 5 Tec, 9 Ly, 101-168 G_aRoleData68Def[code-101],
    // 1001-1068 G_aRoleData68Att[code-1001], any other G_aRoleDataTemp (mode 0).
    // Position p (0-4) is held by the first role whose fight number is p + 1.
    static RoleList& getRoleListByCode(int code, int* mode = nullptr);
    // Nothing for a position outside 0-4 or an index outside the list.
    static void G_setFighterPos(int pos, int index, int code);
    // -1 for a position outside 0-4, an empty list or an empty position.
    [[nodiscard]] static int G_getFighterGIndex(int pos, int code);
    // Fight number - 1 of the role at index; -1 outside 1-5 or outside the list.
    [[nodiscard]] static int G_getFighterPosIndex(int index, int code);
    [[nodiscard]] static int G_getRoleIDFromPosIndex(int pos, int code);
    // m_nFightFlag of the first role with that m_nOldID (fight, defence, Yobi, DbYobi,
    // Ly, Shang, Nong, Tec, the 68 attack lists, the 68 defence lists); 0 for 0; else -1.
    [[nodiscard]] static int getTeamNo(int oldId);
    // Column 1 of the role table's row; 0 for a row it does not have.
    [[nodiscard]] static int GetBmpNo(int row);
    [[nodiscard]] static int getSurrendBmpNo(int n);
    [[nodiscard]] static int getHeadNum(int level); // level / 10 + 1
    // Sum of head counts; refresh first sets each role's HP and MP to their maxima.
    static int getTotalHeadNum(const RoleList& team, bool refresh);
    static int getTotalHeadNum(const std::vector<QbRoleData*>& team, bool refresh);
    // Highest m_nLevel, from 0.
    [[nodiscard]] static int getMaxLvInTeam(const RoleList& team);
    [[nodiscard]] static int getMaxLvInTeam(const std::vector<QbRoleData*>& team);
    [[nodiscard]] static int getRoleKind(int kind);
    // Multiset inclusion: every value of b occurs in a at least as often.
    [[nodiscard]] static bool isSubsetQB(std::vector<int> a, std::vector<int> b);
    [[nodiscard]] static bool isSubsetMT(std::vector<int> a, std::vector<int> b) { return isSubsetQB(a, b); }
    // Lowest position of G_aRoleData whose holder has m_nID >= 1 and HP not 0; -1 when none.
    [[nodiscard]] static int getLiveFightRole();
    // Lowest position 0-4 nobody of G_aRoleData holds; -1 when all are held.
    [[nodiscard]] static int getEmptyPosInFightTeam();
    [[nodiscard]] static int isInWork(int) { return 0; }
    // The stored role lists "-"-joined (empty ones skipped), one of them replaced by data:
    // "QbBattleList" for type 2, "QbDefenceList" 1, "QbShangYeList" 3, "QbNoneYeList" 4,
    // "QB_SUNCE_LT" 6, and a numbered "QB_ZHOU_DEF_%d"/"QB_ZHOU_ATT_%d" (1-13) equal to key.
    [[nodiscard]] static std::string getUsedRoleList(int type, const char* data, const std::string& key);

    // Equipment, ore and five elements (QbFuncEquipment.cpp).
    // Role field of equipment slot 1, 2, 3, 7, 8, 9, 11-16; empty for other slots.
    [[nodiscard]] static std::string getEquPropertyNameByNo(int slot);
    // Index in G_aEquData (by "eaid") or G_aEquDataM (by "eqid"); -1 for an id <= 0 or none.
    [[nodiscard]] static int getEquIndex(int eaid);
    [[nodiscard]] static int getEquMIndex(int eqid);
    // As getEquIndex; *typeIndex := the item's "eqindex", -1 when not found.
    static int getEqu2Index(int eaid, int* typeIndex);
    // Takes every item worn by the role off (keeping the previous wearer); nothing for <= 0.
    static void clearEquFromRole(int roleId);
    [[nodiscard]] static int getEquGrade(int level);
    // Counts of every ore from "_" numbers when there are at least as many as ores; -1.
    static int G_setOreNumFormString(const char* text);
    // By position in G_aOreDataM: a position outside is ignored (set), reads -1 (get),
    // 0 (plus) or empty (name).
    static void G_setOreNum(int i, int n);
    [[nodiscard]] static int G_getOreNum(int i);
    static int G_plusOreNum(int i, int d);
    [[nodiscard]] static std::string G_getOreName(int i);
    // Codes: element = units digit (0-1 give 1, 5-9 give 5), grade = 1 below 10, 3 above
    // 39, else tens. Names are data rows 1166 + element, 119 + grade and 136.
    [[nodiscard]] static std::string get5XingName(int code, bool shortForm);
    [[nodiscard]] static int get5XingDownNo(int code); // the element this one overcomes
    [[nodiscard]] static int get5XingUpNo(int code);   // the element that overcomes this one
    [[nodiscard]] static std::string get5XingDownName(int code);
    [[nodiscard]] static std::string get5XingUpName(int code);
    // 1 the attack overcomes the target, 2 the target resists it, 0 otherwise.
    [[nodiscard]] static int Fu_getKeDi(int target, int attack);
    // Name of role type row (language column 2, 49 or 50) and its columns 1, 3 and 5;
    // empty and 0s for a row the table does not have. Null outputs are skipped.
    static std::string getRoleNameFormCSV(int row, int* picture, int* skillKind, int* kind);
    // id when the role table has that row (0 to rows - 1), else fallback.
    [[nodiscard]] static int getCanUseOldID(int id, int fallback);
    // Every item but tags 7777-7780, then the menu itself.
    static void setMenuChildrenEnable(platform::Menu* menu, bool enabled);

    // Server record lists (QbFuncReaders.cpp): "#"-joined records, pieces of 5 bytes or
    // less skipped, refused pieces dropped. A text under 5 bytes gives -1 and changes
    // nothing; else the array is rebuilt, the loaded slot set (43, -, 57, 62) and 0
    // returned. readEquD keeps only items whose "eqid" > 0 names a loaded type.
    static int readEquM(const char* text);
    static int readEquD(const char* text);
    static int readCityM(const char* text);
    static int readOreM(const char* text);
    // At exit: releases the tables and the audio engine, empties the string slots and
    // every record array.
    static void removeGArray();
    static void releaseGString();
    static void endGame();

    // Game formulas (QbFuncFormulas.cpp). Computed in 64 bits, clamped to their ranges.
    // Damage of one hit, 1 to 9999.
    [[nodiscard]] static int Fu_getDamage(int attack, int defence, int skillPower, int attackerLevel,
        int defenderLevel, int attackerBonus, int defenderBonus);
    // value when skillCode and kind share their units digit, else value / 2.
    [[nodiscard]] static int Fu_adjustFriendship(int value, int skillCode, int kind, int level, int oldId);
    [[nodiscard]] static int Fu_getDefWithCityDef(int defence, int cityDefence);
    [[nodiscard]] static int getSuccessPlus(int attackerLuck, int defenderLuck); // 6, 8, 12, 20 or 25
    [[nodiscard]] static int getBaojiPlus(int attackerLuck, int defenderLuck, int c, int d, int e); // -15 to 60
    [[nodiscard]] static int Fu_getMaxLv(int vipFlag); // 199, 149 or 99
    [[nodiscard]] static int Fu_isMainRole(int) { return 0; }
    // Closeness values 1-6 ("ARMY_P12" to "ARMY_P17"), kept within 0 to 99999999.
    [[nodiscard]] static int Fu_getCloseValue(int i);
    static void Fu_setCloseValue(int i, int value);
    static int Fu_plusCloseValue(int i, int delta);
    static void Fu_setAllCloseValue(const char* text);
    static void setArmyVip(int level);
    [[nodiscard]] static int getVipLevel();
    [[nodiscard]] static int getVipRate(bool unused);
    [[nodiscard]] static int getArmyPt(int i); // "ARMY_P<i>", lowered to its cap
    [[nodiscard]] static int getArmyPtMax(int i);
    [[nodiscard]] static int getBaseMoney(); // int slot 53, 100 when not above 0
    // Cities: a city number is 1-based, 0 or less the army's own city; buildings are 0
    // to 8. A city (or getCityLv index) outside G_aCityData, or a building outside 0-8,
    // reads -1 for levels, prices and all three production values, and is never written.
    [[nodiscard]] static int getMyCityLv();
    [[nodiscard]] static int getCityLv(int index); // 0-based
    [[nodiscard]] static int getBuildingLv(int city, int building);
    static void setBuildingLv(int city, int building, int level);
    [[nodiscard]] static int getBuildingUpMoney(int city, int building);
    static int getCityPorduce(int city, int& second, int& third);
    [[nodiscard]] static int getIntWithRange(int value, int upper, int lower);
    // Experience to the role at index of the code's list, then into both totals; the
    // amount is clamped to 32 bits once, so the role and the totals agree.
    static void addExpByTool(int index, int code, long long exp, bool save);
    static long long G_lnTotalExp;
    static long long G_S_lnTotalExpPlus;
    // Experience the figures gained in the current battle; the battles report it and zero it.
    static long long G_lnExpOneBattle;
    [[nodiscard]] static long long getTotalExp() { return 0; }
    [[nodiscard]] static long long getTotalExpFromKey() { return 0; }
    [[nodiscard]] static long long getMaxDiffExpFromKey() { return 0; }
    [[nodiscard]] static int getAllRoleAbTotal() { return 0; }
    static void initCaningValue() {}
    static void syncCaningValue() {}
    static void saveCaningValue() {}

};
