// qbasset: scrambles data tables and pictures into the form the game ships, and back.
#include "core/QbFunc.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Data tables use the key of mode 2, pictures the key of mode 1; the keys are
// those the library was built with, so the game reads what this writes.
constexpr int kTableMode = 2;
constexpr int kPictureMode = 1;

void usage()
{
    std::cerr << "usage: qbasset <command> <input> <output>\n"
                 "  pack-table      plain data table text -> stored table (.pge)\n"
                 "  pack-picture    picture file -> stored picture (.pge)\n"
                 "  unpack-table    stored table -> plain text\n"
                 "  unpack-picture  stored picture -> picture file\n";
}

std::optional<std::string> readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

bool writeAll(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        usage();
        return 2;
    }
    const std::string_view command = argv[1];
    int mode = 0;
    bool pack = false;
    if (command == "pack-table" || command == "unpack-table")
        mode = kTableMode;
    else if (command == "pack-picture" || command == "unpack-picture")
        mode = kPictureMode;
    else {
        usage();
        return 2;
    }
    pack = command.starts_with("pack-");

    std::optional<std::string> input = readAll(argv[2]);
    if (!input) {
        std::cerr << "qbasset: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::string output = pack ? QbFunc::scramble(*input, mode) : QbFunc::unscramble(*input, mode);
    if (!writeAll(argv[3], output)) {
        std::cerr << "qbasset: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
