// The army sync's largest reply (300 roles, 68 cities, the whole settings text), shared by the home
// benchmarks.
#pragma once

#include "core/QbEnv.h"
#include "model/QbRoleData.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace benchhome {

// Builds a synthetic sync reply as nested text: '_' parts the values of a record, '#' the records
// of a list and '^' the fields of the reply. joined() does the work at each level, putting the
// separator between pieces only, so an empty piece still holds its place and {"a", "", "b"} with
// '^' gives "a^^b". The text from roleList() goes into syncReply() as one finished field.
inline std::string joined(const std::vector<std::string>& pieces, char separator)
{
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            text += separator;
        text += pieces[i];
    }
    return text;
}

// 300 role texts: the fight team, reserves and the city lists, each with a date and skills.
inline std::string roleList()
{
    // The fixed seed makes every call give the same numbers with a given C library, so runs stay
    // comparable.
    std::srand(7);
    static const int kFlags[] = { 1, 0, 0, 2, 1003, 105, 9, 0, 1, 0 };
    std::vector<std::string> roles;
    for (int i = 0; i < 300; ++i) {
        std::string text;
        for (int v = 0; v < QbRoleData::kValueCount; ++v) {
            // Drawn even for the ID and the flag, which then replace it.
            int value = std::rand() % 10000;
            if (v == QbRoleData::kID)
                value = 1000 + i;
            else if (v == QbRoleData::kFightFlag)
                value = kFlags[i % 10];
            text += std::to_string(value) + '_';
        }
        roles.push_back(text + "2013-05-1" + std::to_string(i % 10) + "_12-3-4-5");
    }
    return joined(roles, '#');
}

// Without settings, the stored settings (and the texts they choose) stay.
inline std::string syncReply(const std::string& roles, bool withSettings = true)
{
    std::vector<std::string> cities;
    for (int id = 1; id <= 68; ++id) {
        std::vector<std::string> fields(40, "2");
        fields[0] = std::to_string(id);
        fields[1] = fields[2] = fields[3] = "City" + std::to_string(id);
        cities.push_back(joined(fields, '_'));
    }
    std::vector<std::string> ores;
    for (int id = 1; id <= 5; ++id)
        ores.push_back(std::to_string(id) + "_Ore" + std::to_string(id) + "_c_p_1_2_0");
    QbEnv settings;
    // Leaves out the first and last keys; written as i + 1 so an unsigned count of 0 cannot wrap.
    for (std::size_t i = 1; i + 1 < QbEnv::kValueCount; ++i)
        settings.setStringForKey(std::string(QbEnv::keyAt(i)).c_str(), ("v" + std::to_string(i)).c_str());
    // Fields not set below stay empty but keep their '^', so later positions never shift.
    std::vector<std::string> reply(25, "");
    reply[0] = "0";
    reply[1] = "ok";
    for (int i = 2; i <= 8; ++i)
        reply[static_cast<std::size_t>(i)] = std::to_string(100 * i);
    reply[9] = "Welcome-back";
    reply[12] = "1_2_3_4_5";
    if (withSettings)
        reply[15] = settings.genSaveStringEnv();
    reply[16] = roles;
    // A fixed text matching roleList(), not counted from roles.
    reply[17] = "300";
    reply[18] = joined(cities, '#');
    reply[19] = joined(ores, '#');
    reply[20] = "3";
    reply[21] = "1_2_3_4";
    reply[22] = "60";
    reply[23] = "0";
    reply[24] = "e";
    return joined(reply, '^');
}

} // namespace benchhome
