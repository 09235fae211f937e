// Runs an exchange once per fault against the test server and checks what each row expects.
#include "support/ExchangeFaults.h"

#include "core/QbBase64.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "platform/TestDriver.h"

#include <gtest/gtest.h>

namespace qbtest {

namespace {

// Takes the rows one at a time: scripts the server to fail in that row's way, runs the caller's
// exchange until it shows text or passes a code on, then compares text, codes and state with the
// row. The number from codeOf goes into the scripted reply as well as the expected code, so the
// two cannot drift apart. For the refused connection the shared QbFunc::m_strDomain is swapped
// during the exchange and put back before the checks.
const char* faultName(Fault fault)
{
    switch (fault) {
    case Fault::NoServer:
        return "no server";
    case Fault::Http500:
        return "HTTP 500";
    case Fault::CutBody:
        return "cut body";
    case Fault::EmptyBody:
        return "empty body";
    case Fault::BadBase64:
        return "invalid Base64";
    case Fault::ShortReply:
        return "short reply";
    case Fault::Code8055:
        return "code 8055";
    case Fault::Code9136:
        return "code 9136";
    case Fault::Code9133:
        return "code 9133";
    case Fault::Code9134:
        return "code 9134";
    case Fault::UnknownCode:
        return "unknown code";
    }
    return "?";
}

int codeOf(Fault fault)
{
    switch (fault) {
    case Fault::Code8055:
        return 8055;
    case Fault::Code9136:
        return 9136;
    case Fault::Code9133:
        return 9133;
    case Fault::Code9134:
        return 9134;
    default:
        return 0;
    }
}

void scriptFault(TestHttpServer& server, const ExchangeUnderTest& exchange, Fault fault)
{
    // Bodies are encoded here, so a case that calls reply without this helper sends its text raw.
    const auto encoded = [](const std::string& text) { return QbBase64::encode(text); };
    switch (fault) {
    case Fault::NoServer:
        // Nothing is scripted, because runExchangeFaults points the base address elsewhere for
        // this fault.
        break;
    case Fault::Http500:
        server.reply(exchange.path, encoded(exchange.shortReply), 500);
        break;
    case Fault::CutBody:
        // "0^cut" encodes to eight characters, and the first four decode on their own to "0^c".
        // The part that arrives therefore looks like a success code, and only the broken transfer
        // marks it as a failure.
        server.truncateReply(exchange.path, encoded("0^cut").substr(0, 4), 400);
        break;
    case Fault::EmptyBody:
        server.reply(exchange.path, "");
        break;
    case Fault::BadBase64:
        server.reply(exchange.path, "*** not base64 ***");
        break;
    case Fault::ShortReply:
        server.reply(exchange.path, encoded(exchange.shortReply));
        break;
    case Fault::UnknownCode:
        server.reply(exchange.path, encoded(std::string("8101^") + kRefusedMessage));
        break;
    default:
        // Code9133 gives "9133^special code". A new fault without its own case would also land
        // here, with code 0 from codeOf.
        server.reply(exchange.path, encoded(std::to_string(codeOf(fault)) + "^" + kSpecialMessage));
        break;
    }
}

// An unset callback counts as an empty list, so a test may leave out relogins or resyncs when its
// rows expect no such code.
std::vector<int> callOr(const std::function<std::vector<int>()>& f)
{
    return f ? f() : std::vector<int>();
}

} // namespace

std::vector<FaultRow> standardFaultRows(const std::string& unansweredText, const std::string& shortText)
{
    return {
        { Fault::NoServer, Expect::Failure, unansweredText },
        { Fault::Http500, Expect::Failure, unansweredText },
        { Fault::CutBody, Expect::Failure, unansweredText },
        { Fault::EmptyBody, Expect::Failure, unansweredText },
        { Fault::BadBase64, Expect::Failure, unansweredText },
        { Fault::ShortReply, Expect::Failure, shortText },
        { Fault::Code8055, Expect::Relogin, {} },
        { Fault::Code9136, Expect::Relogin, {} },
        { Fault::Code9133, Expect::Resync, {} },
        { Fault::Code9134, Expect::Resync, {} },
        { Fault::UnknownCode, Expect::Failure, kRefusedMessage },
    };
}

void runExchangeFaults(
    TestHttpServer& server, const ExchangeUnderTest& exchange, const std::vector<FaultRow>& rows)
{
    // The assertion leaves only this function, and the calling test goes on after it.
    ASSERT_TRUE(exchange.start && exchange.state && exchange.shown) << "start, state and shown are needed";
    for (const FaultRow& row : rows) {
        SCOPED_TRACE(faultName(row.fault));
        // Runs before the state is read, so whatever prepare changes belongs to the baseline.
        if (exchange.prepare)
            exchange.prepare();
        scriptFault(server, exchange, row.fault);
        // A refused connection: the cached base address points at a port nobody listens on.
        const std::string domain = QbFunc::m_strDomain;
        RefusedPort refused;
        if (row.fault == Fault::NoServer)
            QbFunc::m_strDomain = refused.url("");
        const std::string before = exchange.state();
        // The lists may still hold codes from earlier rows, so their present sizes mark where this
        // row begins.
        const std::vector<int> reloginsBefore = callOr(exchange.relogins);
        const std::vector<int> resyncsBefore = callOr(exchange.resyncs);
        exchange.start();
        const auto reachedHome = [&] {
            return callOr(exchange.relogins).size() != reloginsBefore.size()
                || callOr(exchange.resyncs).size() != resyncsBefore.size();
        };
        // Text left on screen by an earlier row would end this wait at once, so finish or prepare
        // has to clear it.
        const bool ended = stepUntil([&] { return !exchange.shown().empty() || reachedHome(); });
        QbFunc::m_strDomain = domain;
        EXPECT_TRUE(ended) << "the exchange showed nothing and reached no home call";

        std::vector<int> relogins = callOr(exchange.relogins);
        std::vector<int> resyncs = callOr(exchange.resyncs);
        // Keeps only this row's codes: with {8055} before and {8055, 9136} after, {9136} remains.
        // The lists must not shrink during an exchange, since the old size is used as an offset
        // into the new list.
        relogins.erase(relogins.begin(), relogins.begin() + static_cast<long>(reloginsBefore.size()));
        resyncs.erase(resyncs.begin(), resyncs.begin() + static_cast<long>(resyncsBefore.size()));
        const std::vector<int> none;
        // A one-element list also checks the count, so a code delivered twice fails the row.
        const std::vector<int> own { codeOf(row.fault) };
        switch (row.expect) {
        case Expect::Failure:
            EXPECT_EQ(exchange.shown(), row.shownText);
            EXPECT_EQ(relogins, none);
            EXPECT_EQ(resyncs, none);
            break;
        case Expect::Relogin:
            EXPECT_EQ(relogins, own);
            EXPECT_EQ(resyncs, none);
            break;
        case Expect::Resync:
            EXPECT_EQ(relogins, none);
            EXPECT_EQ(resyncs, own);
            break;
        }
        EXPECT_EQ(exchange.state(), before) << "a failed exchange changed the state";
        if (exchange.finish)
            exchange.finish();
    }
}

std::string coreState()
{
    std::string text = shQbEvn.genSaveStringEnv();
    for (int i = 0; i < QbFunc::kIntSlots; ++i)
        text += "|" + std::to_string(QbFunc::getGInt(i));
    for (int i = 0; i < QbFunc::kStringSlots; ++i)
        text += "|" + QbFunc::getGString(i);
    return text;
}

} // namespace qbtest
