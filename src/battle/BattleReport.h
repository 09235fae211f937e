// The battles' reports as pure pieces: request fields, reply reading with its field gates, result text.
#pragma once

#include "core/FieldList.h"
#include "core/QbFunc.h"

#include <optional>
#include <string>

namespace platform {
class HttpResponse;
} // namespace platform

// A decided battle sends one report: the online report (mode 2), the NPC report (mode 3)
// or the city report (modes 1 and 4) of the army battle, or the camp report. The battle layer gathers what
// the request needs into a ReportRequest, takes the reply apart with readReportReply (which checks every
// field count before anything is applied), hands the result to applyReportReply, and shows reportResultText.
// Nothing here reads a slot or a figure, so the texts are tested whole.
namespace battle {

enum class ReportKind { Online, Npc, City, Camp };

// The command of each report: its name (the request's tag) and the data row of its path.
struct ReportCommand {
    const char* tag;
    int pathRow;
};
[[nodiscard]] ReportCommand reportCommand(ReportKind kind);
// Modes 1 and 4 city, 2 online, 3 NPC; nullopt for any other mode, which sends nothing.
[[nodiscard]] std::optional<ReportKind> reportKindOfMode(int mode);

// What a report request carries after the four leading fields.
struct ReportRequest {
    ReportKind kind = ReportKind::Online;
    int mode = 2;
    std::string accountId; // string slot 12
    int version = 236;
    std::string opponent; // field 6: the opponent id or the boss record's key; empty (camp)
    int result = 2; // 0 won, 2 lost
    long long totalExp = 0; // the two experience values read from the keys (always 0)
    long long maxDiffExp = 0;
    int language = 1; // int slot 2
    std::string ticket; // string slot 8 (camp: string slot 31)
    std::string surrenderList; // empty for the online report
    int turn = 0;
    int headTotal = 0;
    long long battleExp = 0; // this battle's experience
    int openingValue1 = 0, openingValue2 = 0; // int slots 32 and 33
    int place = 0; // field 18: the home area, the city number (city), the camp number (camp)
    std::string bossTitle;
    std::string gains; // gains texts of the present roles, "#"-joined
    std::string survivors; // m_nID of the living roles, "_"-joined; empty when lost
    int findKind = 0; // int slot 23, online only
    std::string serial; // string slot 21
    std::string allRoleData;
    std::string vipLevel; // the setting "ARMY_VIPLV" as stored
    int startMode = 0;
    std::string abilitySum;
    std::string opponentText; // the revenge key (online and city)
    int costFactor = 1; // int slot 69 in mode 4, 1 in mode 1 (city only)
};
// The fields that every report (the army battle's, the camp's, the duel's) carries first, after
// the leading ones: the account, the version, the opponent, the result, the two experience
// values, the language and the ticket.
template <class Request> void addCommonReportFields(QbFunc::RequestBody& body, const Request& r)
{
    body.add(r.accountId)
        .add(r.version)
        .add(r.opponent)
        .add(r.result)
        .add(r.totalExp)
        .add(r.maxDiffExp)
        .add(r.language)
        .add(r.ticket);
}

// The home scene's header items that a report's reply refreshes.
enum class HeaderItem : int { Money = 0, Points5 = 1, Heads = 4, Food = 5, Diamond = 6, Roles = 8 };
// Refreshes a header item, or the foot bar of an ore index, when a home scene is up.
void resetHomeHeader(HeaderItem item);
void resetHomeFooter(int oreIndex);

// Adds fields 4 to the last to a body that holds the leading fields; text fields lose any
// "^" they hold. The camp report has the NPC report's 28 fields. reportFields gives the same fields alone,
// "^"-joined.
void addReportFields(QbFunc::RequestBody& body, const ReportRequest& request);
[[nodiscard]] std::string reportFields(const ReportRequest& request);

// A reply taken apart and checked. Failed replies carry their failure text and nothing
// else; Relogin replies go to the home scene and the report stops there.
struct ReportReply {
    enum class Outcome { Applied, Failed, Relogin };
    Outcome outcome = Outcome::Failed;
    int code = 0;
    std::string failureText; // Failed only

    // Values, as far as the reply's field count lets them be read; an unread value keeps 0
    // (or empty, or nullopt).
    long long expTotal = 0, fameTotal = 0;
    int money = 0, food = 0, points5 = 0, diamond = 0;
    bool foodRead = false, points5Read = false; // city food and points count from 0
    bool winBonus = false; // the first group was read, so the win bonus applies
    std::string reward;
    int oreKind = 0, oreCount = 0, equExp = 0;
    std::optional<std::string> ticket; // online: the new string slot 8
    std::string newRoles;
    std::optional<int> questionMode;
    std::string propertyReward; // camp: field 10
};
// The ore list index of a reply's ore number, which counts from 1; -1 when it names none.
[[nodiscard]] int oreIndexOf(int oreKind);
// Field counts each report needs before it applies anything: online 13, NPC 5, city 7, camp 11.
[[nodiscard]] std::size_t reportMinFields(ReportKind kind);
// `fields` is the decoded reply split on "^"; nullopt for an unanswered exchange (no
// response, transport failure, invalid Base64). Rows are the failure texts: 506 for every
// failure of the NPC and city reports; the online and camp reports show field 1 for codes
// above 7999 (9133 and 9134 included, which these reports take themselves).
[[nodiscard]] ReportReply readReportReply(
    ReportKind kind, const std::optional<FieldList>& fields, const std::string& unansweredText);

// Where an applied reply goes: the settings store, the ore counts, the role arrays, the home
// scene's bars (through the home notice when one is registered).
struct ReportApplyContext {
    bool won = false;
    int headTotal = 0;
    int costFactor = 1; // city report: int slot 69, below 1 counts as 1
};
void applyReportReply(ReportKind kind, const ReportReply& reply, const ReportApplyContext& context);
// Adds the "#"-joined role save texts of a report reply to the role arrays, and to "AM_TOTALROLE"
// the count of pieces (QbFunc::plusRoleData): the army owns every role the server granted, even one
// whose text is refused here.
void addReportedRoles(const std::string& roles);

// The result text: lost gives row 385 alone; won gives the survivors' line and a line per
// gain. "^" breaks the line in the result popup.
struct ResultValues {
    bool won = false;
    int survivors = 0;
    long long expTotal = 0, fameTotal = 0, expShare = 0, fameShare = 0;
    int money = 0, food = 0, diamond = 0, oreCount = 0, equExp = 0;
    std::string oreName;
    std::string reward;
};
[[nodiscard]] std::string reportResultText(ReportKind kind, const ResultValues& values);

// The camp report's reward of one role's property: "role_column_value". It applies only when
// the text has three pieces and all three are 1 or more; column 13 is speed, 14 luck, any
// other column changes nothing.
struct PropertyReward {
    static constexpr int kSpeedColumn = 13;
    static constexpr int kLuckColumn = 14;
    int role = 0, column = 0, value = 0;
    [[nodiscard]] bool applies() const { return role >= 1 && column >= 1 && value >= 1; }
};
[[nodiscard]] PropertyReward readPropertyReward(const std::string& text);

} // namespace battle
