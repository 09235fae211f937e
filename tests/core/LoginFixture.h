// A core started against the test server, with the rows, pictures and frames the login and settings screens
// use.
#pragma once

#include "CoreFixture.h"
#include "HomeNoticeRecorder.h"
#include "ScreenTestHelpers.h"
#include "core/CsvUtil.h"
#include "core/PopMsgLayer.h"
#include "core/QbBase64.h"
#include "core/QbEnv.h"
#include "platform/HttpClient.h"
#include "platform/Scene.h"
#include "platform/TempFolder.h"
#include "platform/TestDriver.h"
#include "support/TestHttpServer.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace logintest {

// An RGBA PNG of one colour, its pixel data in stored (uncompressed) deflate blocks.
inline std::string makePng(int width, int height)
{
    auto crc32 = [](const std::string& bytes) {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (unsigned char byte : bytes) {
            crc ^= byte;
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return crc ^ 0xFFFFFFFFu;
    };
    auto be32 = [](std::uint32_t v) {
        return std::string { static_cast<char>(v >> 24), static_cast<char>(v >> 16),
            static_cast<char>(v >> 8), static_cast<char>(v) };
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc32(type + data));
    };
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0'; // no filter
        raw += std::string(static_cast<std::size_t>(width) * 4, '\x7f');
    }
    std::string zlib = "\x78\x01";
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        std::size_t size = std::min<std::size_t>(65535, raw.size() - at);
        bool last = at + size >= raw.size();
        zlib += static_cast<char>(last ? 1 : 0);
        zlib += static_cast<char>(size & 0xFF);
        zlib += static_cast<char>(size >> 8);
        zlib += static_cast<char>(~size & 0xFF);
        zlib += static_cast<char>((~size >> 8) & 0xFF);
        zlib += raw.substr(at, size);
        at += size;
        if (last)
            break;
    }
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    zlib += be32((b << 16) | a);
    std::string header = be32(static_cast<std::uint32_t>(width)) + be32(static_cast<std::uint32_t>(height));
    header += std::string { 8, 6, 0, 0, 0 };
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlib)
        + chunk("IEND", "");
}

} // namespace logintest

class LoginFixture : public CoreFixture {
protected:
    static constexpr int kChannel = 7;
    static constexpr const char* kSerial = "SN-42";

    void SetUp() override
    {
        CoreFixture::SetUp();
        ASSERT_TRUE(m_server.isRunning());
        platform::DesktopSettings settings;
        settings.channelNumber = kChannel;
        settings.serialNumber = kSerial;
        settings.languageCode = 1;
        installActivity(settings);
        setRow(0, "game.ttf");
        setRow(366, m_server.url(""));
    }

    void TearDown() override
    {
        platform::HttpClient::destroyInstance();
        CoreFixture::TearDown();
    }

    // Runs the core's start-up and caches the frames given.
    void startWithFrames(const std::vector<std::tuple<std::string, int, int>>& frames)
    {
        start(720.0f, 480.0f);
        for (const auto& [name, width, height] : frames)
            addFrame(name, width, height);
        QbFunc::setHomeNotice(&m_notice);
    }

    static void addFrame(const std::string& name, int width, int height)
    {
        screentest::addFrame(name, width, height);
    }

    // A picture file as the game stores it (scrambled, under its stored name).
    void writePicture(const std::string& name, int width, int height)
    {
        writeAsset(
            QbFunc::getPictureFileName(name.c_str()), QbFunc::scramble(logintest::makePng(width, height), 1));
    }

#ifdef QB_SAMPLE_TABLE_FILE
    // Row r of the sample pack's table 1, as the game reads it.
    static std::string sampleRow(int row)
    {
        static const CsvUtil::Table table = CsvUtil::Table::fromText(qbtest::readFile(QB_SAMPLE_TABLE_FILE));
        return std::string(table.cell(row, 1));
    }
#endif

    // A data table other than table 1, scrambled, from its lines.
    void writeTable(const std::string& name, const std::string& text)
    {
        writeAsset(name, QbFunc::scramble(text, 2));
    }

    static bool waitUntil(const std::function<bool()>& condition)
    {
        return qbtest::stepUntil(condition);
    }

    // The decoded bodies sent to the path, in order.
    std::vector<std::string> bodies(const std::string& path) const
    {
        std::vector<std::string> found;
        for (const qbtest::RecordedRequest& request : m_server.requests())
            if (request.path == path)
                found.push_back(QbBase64::decode(request.body).value_or("<not Base64>"));
        return found;
    }

    // The decoded body of the only request sent to the path so far.
    std::string onlyBody(const std::string& path) const
    {
        const std::vector<std::string> sent = bodies(path);
        if (sent.size() != 1)
            return "<" + std::to_string(sent.size()) + " requests>";
        return sent.front();
    }

    static PopMsgLayer* popupIn(platform::Node* node)
    {
        return screentest::popupIn(node);
    }
    static void pressPopupButton(PopMsgLayer* popup, int tag)
    {
        screentest::pressPopupButton(popup, tag);
    }

    static std::string reply(const std::string& text)
    {
        return QbBase64::encode(text);
    }

    qbtest::TestHttpServer m_server;
    HomeNoticeRecorder m_notice;
};
