// The core's part of the game's shared services: text, encodings, tables, settings, start-up, the Java
// side, the request envelope, layout, audio, pictures and input checks. The records layer adds its own
// part in model/QbFuncRecords.h and model/QbFuncFormulas.h; the numbered slots are in core/Slots.h.
#pragma once

#include "core/FieldList.h"
#include "core/Slots.h"
#include "platform/Geometry.h"

#include <cstdarg> // for the input checks
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

class CsvUtil;
class QbHomeNotice;
namespace platform {
class HttpClient;
class HttpResponse;
class Ref;
class Sprite;
class Texture;
} // namespace platform

// A namespace, not a class: each layer declares the part it defines in its own header.
namespace QbFunc {
// Text, encodings, data tables, the settings store and the local save.

// Text (QbFuncText.cpp). Character rule: a byte below 0x80 is one character,
// a byte of 0x80 or more starts a three-byte character; a character cut off
// by the text's end is only what is left of it, so nothing reads past the end.
int GetLenUnicode(const char* text);
// Characters start to start + count - 1; at most 1023 bytes, whole characters only.
std::string substrUnicode(const char* text, unsigned start, unsigned count);
// Wraps at n characters a line; "#" becomes a tab and "^" a line break, both
// restarting the count. At most 1023 bytes, whole characters only.
std::string addReturnChar(const char* text, unsigned n);
// Replaces the one-byte character from by to; at most 2047 bytes.
std::string replaceChar(const char* text, char from, char to);
// A text as a plain label shows it: each "^" that marks a line break in a data row becomes one.
[[nodiscard]] std::string shownText(const std::string& text);
// Data row r (getDataEnv) as a plain label shows it.
[[nodiscard]] std::string getShownRow(int r);
std::string delChar(const std::string& text, char c);
// In place, resuming after each inserted text; an empty from changes nothing.
void string_replaceQb(std::string& text, const std::string& from, const std::string& to);
// Row 1323 of data file 1 (at most 4 bytes) n times, at most 49 bytes.
std::string getStarString(int n);

// Keyed byte scrambler (QbFuncEncodings.cpp). Mode 1 pictures, 2 data files,
// 3 the local save; any other mode has the empty key (output = input).
// out[i] = in[i] - key byte (Encode) or + key byte (Decode), exactly n bytes,
// no terminator; in and out may be the same buffer.
void Encode(const char* in, char* out, int n, int mode);
void Decode(const char* in, char* out, int n, int mode);
// Three decimal digits a byte ("%03d" of byte - key byte + 256, both signed).
std::string Encode2(const char* text, int mode);
// length/3 groups read like atoi, each giving (key byte + value) mod 256.
std::string Decode2(const char* digits, int mode);
// The local save encoding: Base64, Encode2 mode 3, Base64. *out is malloc'd
// (free() it); returns the length of the text there.
int EncodeForLocal(const char* text, char** out);
// The inverse; dst needs strlen(text) + 1 bytes, always enough. Returns the
// decoded length; 0 and an empty text when a Base64 step fails.
int DecodeForLocal(const char* text, char* dst);
// Mode-3 keyed Base64 of server bodies, kept for the interface (the game
// does not use it). Encode returns QbBase64Encode's buffer size; Decode
// writes no terminator and dst needs strlen(text)*3/4 bytes.
int EncodeForHttp2(const char* text, char** out);
int DecodeForHttp2(const char* text, char* dst);
// Bounded forms of the above, which new code uses.
[[nodiscard]] std::string scramble(std::string_view bytes, int mode);
[[nodiscard]] std::string unscramble(std::string_view bytes, int mode);
[[nodiscard]] std::string encodeForLocal(std::string_view text);
[[nodiscard]] std::optional<std::string> decodeForLocal(std::string_view text);
[[nodiscard]] std::string encodeForHttp2(std::string_view text);
[[nodiscard]] std::optional<std::string> decodeForHttp2(std::string_view text);

// The mode keys are settings: defaults come from the build configuration
// (QB_SCRAMBLER_KEY1..3) and are in place from program start. The assets and
// saves are written with them, so a key must stay the same for as long as
// those files are to be read. m_str_keyN points at the key of mode N.
extern const char* m_str_key1;
extern const char* m_str_key2;
extern const char* m_str_key3;
// Replaces the key of mode 1, 2 or 3 with 1 to 127 ASCII letters and digits;
// false (and no change) otherwise.
bool setScramblerKey(int mode, std::string_view key);
// The key of a mode as it is walked; empty for modes other than 1 to 3.
[[nodiscard]] std::string_view getScramblerKey(int mode);

// Hex digits, URL encoding and ASCII case (QbFuncEncodings.cpp).
unsigned char ToHex(unsigned char v);
unsigned char FromHex(unsigned char c);
// Letters, digits and "-._~" stay, a space becomes "+", other bytes "%XX".
std::string UrlEncode(const std::string& s);
// "+" to a space, "%XX" to a byte; a "%" with fewer than two bytes after it stays as it is.
std::string UrlDecode(const std::string& s);
void toUpperQB(const char* in, char* out, int len);
void toLowerQB(const char* in, char* out, int len);
// An equality test without regard to ASCII case: 0 when equal, else 1.
int stricmpQB(const char* a, const char* b);

// Data tables (QbFuncTables.cpp). File n (1 to 10) is "dvqa", the language
// letter for files 1, 5, 6, 8 and 10 ("" language 1, "r" language 3, "f"
// otherwise; IntSlot::Language), "qb", n in three digits, ".pge".
// How many data tables the game reads.
inline constexpr int kTableCount = 10;
extern std::string m_CsvFileName[kTableCount];
extern CsvUtil* m_csvEnv;
void initCsvFileName();
// Names the files and loads all ten into a new store.
void initCsv();
// The name of file n; empty for n outside 1 to 10.
std::string getEnvFileName(int n);
CsvUtil* getCsv();
// Column 1 of row r (getDataEnv2: row r + 1499) of file 1, after initStatic;
// empty for a row the table does not have.
std::string getDataEnv(int r);
std::string getDataEnv2(int r);
// StringSlot::FontName, filled on first use from row 2 (language 3) or row 0 of file 1.
std::string getFontName();
// The name unchanged (language 1), or with "r" (language 3) or "f" in
// front; out needs strlen(name) + 2 bytes.
void getFileNameByLanguage(const char* name, char* out);
[[nodiscard]] std::string getFileNameByLanguage(std::string_view name);
// Drops files 2 to 10, empties and releases the store. Process end only.
void ReleaseCsv();
// ReleaseCsv, then ends the audio engine.
void ReleaseAllResQB();
// Ends the director, so the host leaves its frame loop and the process ends.
void endGame();

// The local save (QbFuncSettings.cpp), built on the Java-side stored keys.
bool isHaveSaveFile();
// The marker, the keys of a new save and the default store in one commit, so a
// kill leaves no save or a whole one; 1 when kept, 0 when nothing was.
int createNewSaveFile(int unused);
// 0, or -1 when a key could not be kept.
int initEnvData();
// Removes every stored key but keeps the policy agreement (IntSlot::PolicyAgreed), in one
// commit; 1, or 0 when nothing could be removed (the save is then whole).
int deleteSaveData(int unused);
int flush();

// Start-up, the Java side, the request envelope, layout, audio, clock and pictures.

// Values shared by the start scene, the requests and the battles.
extern int nSceneNumNow; // number of the main screen up (10 start, 60 home, ...)
extern int G_nFmMode; // play mode chosen at the start scene, 0 or 1
extern long long G_S_lnMaxExp; // largest experience of one battle this run, only ever raised

// Experience totals and the army's running values are kept by the server; these keep the
// places where the start scene and the requests call them.
[[nodiscard]] inline long long getTotalExpFromKey()
{
    return 0;
}
[[nodiscard]] inline long long getMaxDiffExpFromKey()
{
    return 0;
}
inline void initCaningValue() { }
inline void syncCaningValue() { }
inline void saveCaningValue() { }

[[nodiscard]] platform::Vec2 ccpAddQb(platform::Vec2 a, platform::Vec2 b);

// One-time start-up of the core: visible rectangle, slots, settings defaults,
// language, channel, device values, the ten tables and the core sprite sheet.
// Every layout function and data-row getter runs it first; later calls return at once.
void initStatic();
// Seeds the C random generator (account id suffix, quiz, music choice, random codes)
// from the clock in nanoseconds and the system's random source, so two installs or two
// starts in the same second draw apart. The launch calls it once; tests seed themselves.
void seedRandom();
// Forgets that start-up ran (the visible rectangle, the cached base address), so a
// test fixture can start the core again on a fresh view.
void resetStartup();
// Stored "QB_LANGUAGE_CODE_SET", else the device's; outside 1..3 gives 2. Also IntSlot::Language.
int getLanguageCodeFromSet();
void getChaNoFromMeta(); // IntSlot::Channel
void getPhoneInfoFromMeta(); // StringSlot::PhoneInfo
void getSerialNoFromMeta(); // StringSlot::Serial: "`" -> ":", at most 20 bytes

// Java activity bridge: each call looks up a static method of the activity by name
// and signature. Keys never written, and a method the activity lacks, answer the
// call's default (0, false, "", 0.0).
[[nodiscard]] int getIntegerForKey(const char* key);
int setIntegerForKey(const char* key, int value);
[[nodiscard]] bool getBoolForKey(const char* key);
int setBoolForKey(const char* key, bool value);
[[nodiscard]] std::string getStringForKey(const char* key);
int setStringForKey(const char* key, const char* value);
[[nodiscard]] double getDoubleForKey(const char* key);
int setDoubleForKey(const char* key, double value);
int clearAllKey();
// Checked reads, for where a store that cannot be read must not pass for a key
// never written: nothing when the Java side fails the read.
[[nodiscard]] std::optional<bool> readBoolForKey(const char* key);
[[nodiscard]] std::optional<std::string> readStringForKey(const char* key);
// Whether stored keys can be kept at all; true when the Java side does not say.
[[nodiscard]] bool canWriteKeys();
[[nodiscard]] int getLanguageCodeFromMeta();
[[nodiscard]] int getGooglePlayFlag();
[[nodiscard]] bool getPayMarketFlag();
void openUrlQB(const char* url);
void openSgWeb(); // account web page: row 300 filled with name, password, language tag
void shareToSnsC(); // StringSlot::ShareText, or row 515 when it is 4 bytes or shorter
void shareToWxFriend();
void shareToWxQuan();
// The game shows no adverts; these keep the places where screens call them.
void canShowAdChk();
void initAdBanner();
void showAdBanner();
void hideAdBanner();
[[nodiscard]] bool canShowAd();
[[nodiscard]] bool canShowVipButton();

// The store bridge (QbFuncPayment.cpp). Each call runs one store method of the activity;
// the store answers later through the native entry "SendInfo" (registered at start-up),
// which keeps the text under kPaymentMessageKey and raises kPaymentEvent with the value
// kPaymentEventValue at once, on the calling (main) thread. The activity hands over one
// message at a time: the next only once the key has been emptied.
inline constexpr const char* kPaymentMessageKey = "QB_PAYMENT_MSG_TEMP";
inline constexpr const char* kPaymentEvent = "QB_GOT_PAY_MSG";
inline constexpr int kPaymentEventValue = 100;
// "quorbelite" and n in two digits.
[[nodiscard]] std::string getProductID(int n);
void setupPayment(); // with the store's set-up text, data row 652
void asyncPayment(const char* productId);
void buyPayment(const char* productId); // request code 10001
void consumePayment(const char* productId, int kind);
// Data row 665, whatever the code.
[[nodiscard]] std::string getMsgFromEnv(int code);
void gotMsgFromJava(const char* text);
// Stored under "QB_PAYMENT_MSG_IOS_TEMP" as "code^text", then "QB_GOT_PAY_MSG_IOS" with the code.
void gotMsgFromIOS(int code, const char* text);
// Dispatches a custom event whose user data points at the value; listeners run before it returns.
void sendMsgToCustomEventListenersQB(const char* name, int value);
void registerPaymentEntry(); // the native "SendInfo"

// Request envelope. Bodies are "^"-joined fields sent as Base64; the address is the
// server base (row 366, or the version reply's) plus a path row less its last 4 bytes.
extern std::string m_strDomain;
[[nodiscard]] std::string getUrlQB(int r);
// printf-style, any length; only for formats written in the code itself.
[[nodiscard]] std::string QbFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A real number for formatChecked's "%f" and "%.Nf".
struct FormatReal {
    double value = 0.0;
};
// One value for formatChecked: a text for "%s", a whole number for "%d", a real for "%f".
struct FormatArg {
    FormatArg(const char* t)
        : isText(true)
        , text(t ? t : "")
    {
    }
    FormatArg(std::string_view t)
        : isText(true)
        , text(t)
    {
    }
    FormatArg(const std::string& t)
        : isText(true)
        , text(t)
    {
    }
    FormatArg(int n)
        : number(n)
    {
    }
    FormatArg(long n)
        : number(n)
    {
    }
    FormatArg(long long n)
        : number(n)
    {
    }
    FormatArg(FormatReal r)
        : isReal(true)
        , real(r.value)
    {
    }
    bool isText = false;
    bool isReal = false;
    std::string text;
    long long number = 0;
    double real = 0.0;
};
// Fills "%s", "%d" and "%f" or "%.Nf" (N one digit) in order ("%%" is a percent sign; any
// other "%" is copied).
// For formats from data rows or the server: when the placeholders do not match the
// arguments in number and kind, the format comes back unfilled.
[[nodiscard]] std::string formatChecked(std::string_view format, std::initializer_list<FormatArg> args);
// Base64 of the text's bytes into a new malloc'd buffer in *out (the caller frees it);
// returns the length of the Base64 text. An empty text gives 0 and *out == nullptr.
int EncodeForHttp(const char* text, char** out);
// Base64-decodes text into dst up to the first zero byte, terminated; returns the number
// of decoded bytes. dst must be zero-filled and one byte longer than text; game code
// uses decodeForHttp, which cannot overrun.
int DecodeForHttp(char* text, char* dst);
[[nodiscard]] std::string encodeForHttp(std::string_view text);
// The decoded text up to its first zero byte; nullopt when the Base64 is invalid.
[[nodiscard]] std::optional<std::string> decodeForHttp(std::string_view base64);
// Account id, and password/e-mail when empty; false when the changed store could not be saved
// (the values stay for this run).
bool chkQbIDPassEmail();
[[nodiscard]] std::string genQbID(); // 20 digits: local time + 6-digit number
// A capital, n digits (n at most 31), a small letter; I, L, O, X left out; drawn from
// the operating system's secure random source.
[[nodiscard]] std::string getRandomPass(int n);
[[nodiscard]] std::string getCommonEmail();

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
void sendRequest(const std::string& url, std::string_view body, const char* tag, platform::Ref* target,
    ReplyHandler handler, int connectTimeout = 30);
template <class T, class Owner>
void sendRequest(const std::string& url, std::string_view body, const char* tag, T* target,
    void (Owner::*member)(platform::HttpClient*, platform::HttpResponse*), int connectTimeout = 30)
{
    sendRequest(
        url, body, tag, target,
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
Reply readReply(platform::HttpResponse* response, bool handToHome = true);
[[nodiscard]] Reply readReplyBody(std::string_view base64Body);
[[nodiscard]] Reply readReplyText(std::string_view decoded);
// Hands a Relogin/Resync reply to the home notice (a Relogin through toRelogin); true
// when the reply was one.
bool handSpecialCode(const Reply& reply);
// A lost login (8055, 9136) ends the game the same way with or without a home scene: the
// registered home scene's re-login notice, or else the same notice over the running
// scene (text row 152 for 9136, row 1275 otherwise); its button ends the game.
void toRelogin(int code);
// The home scene registers itself here while it exists (null to clear).
void setHomeNotice(QbHomeNotice* notice);
[[nodiscard]] QbHomeNotice* getHomeNotice();

// Layout: the visible rectangle and the 720x480 design area centred in it, filled by
// initStatic. Every function here runs initStatic first.
extern platform::Rect s_visibleRect;
extern platform::Vec2 centerWin;
extern platform::Vec2 centerDesion;
extern platform::Vec2 zeroDesion;
[[nodiscard]] platform::Rect getVisibleRect();
[[nodiscard]] platform::Vec2 left();
[[nodiscard]] platform::Vec2 right();
[[nodiscard]] platform::Vec2 top();
[[nodiscard]] platform::Vec2 bottom();
[[nodiscard]] platform::Vec2 center();
[[nodiscard]] platform::Vec2 leftTop();
[[nodiscard]] platform::Vec2 rightTop();
[[nodiscard]] platform::Vec2 leftBottom();
[[nodiscard]] platform::Vec2 rightBottom();
[[nodiscard]] platform::Vec2 leftTopDesion();
[[nodiscard]] platform::Vec2 rightTopDesion();
[[nodiscard]] platform::Vec2 leftBottomDesion();
[[nodiscard]] platform::Vec2 rightBottomDesion();
[[nodiscard]] platform::Vec2 leftCenterDesion();
[[nodiscard]] platform::Vec2 rightCenterDesion();
[[nodiscard]] platform::Vec2 topCenterDesion();
[[nodiscard]] platform::Vec2 bottomCenterDesion();
[[nodiscard]] platform::Vec2 getCenterWin();
[[nodiscard]] platform::Vec2 getCenterDesion();
[[nodiscard]] platform::Vec2 getZeroDesion();
[[nodiscard]] platform::Vec2 pixelToCell(float x, float y); // 24-point cells, not rounded
[[nodiscard]] platform::Vec2 pixelToCell(platform::Vec2 p);
[[nodiscard]] platform::Vec2 cellToPixel(int col, int row);
[[nodiscard]] float getFFontSizeQB(float size, int spare = 0); // size - 3 for languages 1..3
[[nodiscard]] int getFontSizeQB(float size, int reduce); // size - reduce for language 3
[[nodiscard]] platform::Color3B getMainColor();

// Audio and clock. Music "yb%03d.mp3" loops; effects "yx%03d.mp3" play once.
extern bool bMusic;
extern bool bEff;
void setMusicOn(bool on); // also stored as "QbPlayMusic_ZOLB"
void setEffOn(bool on); // also stored as "QbPlayEff_ZOLB"
[[nodiscard]] bool IsMusicOn();
[[nodiscard]] bool IsEffOn();
void playMusic(int n, bool spare = false); // n outside 0..2 becomes 1 or 2 at random
void stopMusic();
void pauseMusic();
void resumeMusic();
int playEff(int n); // the audio id, or -1 when nothing plays (off, or 15..30)
[[nodiscard]] std::uint64_t getMillisecondNow();
[[nodiscard]] long getSecondQB();
[[nodiscard]] unsigned long getDateQB(); // yyyymmdd, local time
[[nodiscard]] std::string getDateTimeQB(); // yyyymmddhhmmss, local time

// Pictures: stored scrambled (mode 1) as "dvqa" + name less its last 3 chars + "pge".
[[nodiscard]] std::string getPictureFileName(const char* name);
bool getTextureFromFile(platform::Texture* texture, const char* name);
bool addToSpriteFrameCache(const char* list, const char* picture);
bool addToSpriteFrameCache(int n); // "jiao%02d.tnc" with "role%02d.png"
bool removeFromSpriteFrameCache(const char* list);
bool removeFromSpriteFrameCache(int n);
// A new (autoreleased) sprite of the cached frame; a frame not in the cache gives a
// sprite without a picture.
[[nodiscard]] platform::Sprite* getSpriteFromSpriteFrameCache(const char* frameName);
[[nodiscard]] platform::Texture* getTextureFromSpriteFrameCache(const char* frameName);
extern platform::Texture* G_imgNewImage; // retained; no part of the game reads it
void getNewImageQb(platform::Texture* image);
[[nodiscard]] bool checkFileSystemQB(); // the "qb99.pge" MD5 manifest
void MD5OneFile(unsigned char* digest, const char* name);
void MD5OneFileTest(unsigned char* digest, const char* name);
[[nodiscard]] inline int getVerNo()
{
    return 236;
}

// Input checks and text replacement.

// Character checks of what the player types (QbFuncInput.cpp). They look at bytes: a
// multi-byte character is a run of bytes of 0x80 or above. The three isCanInput checks
// pass the empty text and take a null one as empty.
// isEmail: at least one byte after the first full stop that follows the first at sign,
// which must not be the first byte; false for a null text.
[[nodiscard]] bool isEmail(const char* text);
// Only digits, ASCII letters and , - . = @ _ ~ (the settings popup's fields).
[[nodiscard]] bool isCanInput(const char* text);
// No ASCII punctuation but , = ~ (names and passwords of registration and login);
// spaces, control bytes and multi-byte characters pass.
[[nodiscard]] bool isCanInput2(const char* text);
// As isCanInput2, and the full stop and the at sign also pass.
[[nodiscard]] bool isCanInput3(const char* text);
// Bytes the formatted text would take, without the terminator; args is not consumed.
[[nodiscard]] int vscprintfQb(const char* format, va_list args);
// Every from replaced by to; the search resumes length(from) - 1 bytes before the end
// of the inserted text, so a match ending inside it is found again. An empty from
// gives the text unchanged.
[[nodiscard]] std::string replaceStrQb(const char* text, const char* from, const char* to);
// ASCII punctuation but . = @ [ ] ~ replaced by ch; a byte of 0x80 or above starts a
// three-byte character copied unchanged.
[[nodiscard]] std::string replaceDeli(const char* text, char ch);
inline void showLog(const std::string&) { }

} // namespace QbFunc
