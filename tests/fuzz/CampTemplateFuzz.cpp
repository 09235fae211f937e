// Fuzz target: any camp offer template is filled only when it holds exactly "%d", "%d", "%s", and
// any upgrade credit list names only the numbered army values.
#include "fuzz/RecordFuzz.h"
#include "home/CityReplies.h"

#include <cstddef>
#include <cstdint>
#include <string>

using recordfuzz::require;

namespace {

// An independent filler: left to right, "%%" a percent sign, the three placeholders in their
// order, anything else after a "%" a misfit.
std::string expectedOffer(const std::string& format, const std::string& status)
{
    static const char* const kFill[] = { "1200", "-7" };
    std::string text;
    int seen = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            text += format[i];
            continue;
        }
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        ++i;
        if (next == '%')
            text += '%';
        else if (next == 'd' && seen < 2)
            text += kFill[seen++];
        else if (next == 's' && seen == 2)
            text += status, ++seen;
        else
            return status;
    }
    return seen == 3 ? text : status;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string status = "st%d%s";
    require(CityReplies::campOfferText(input, 1200, -7, status) == expectedOffer(input, status));

    const std::size_t cut = input.find('|');
    const CityReplies::Credits read = CityReplies::readUpgradeCredits(input.substr(0, cut),
        cut == std::string::npos ? std::string_view() : std::string_view(input).substr(cut + 1));
    for (const CityReplies::Credit& credit : read.credits) {
        require(credit.key.rfind("ARMY_P", 0) == 0);
        const std::string suffix = credit.key.substr(6);
        require(!suffix.empty() && suffix.size() <= 2 && suffix.front() != '0');
        const int number = std::stoi(suffix);
        require(number >= 1 && number <= 30 && std::to_string(number) == suffix);
    }
    return 0;
}
