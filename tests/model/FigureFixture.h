// A started core with a full-width role table, sound assets, role and effect frames, and a running scene.
#pragma once

#include "ModelFixture.h"
#include "model/PlayerV2.h"
#include "platform/Director.h"
#include "platform/Scene.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace figuretest {

constexpr int kPicture = 12;

// The frame name a figure of picture kPicture shows.
inline std::string roleFrame(int stage, int frame)
{
    return QbFunc::QbFormat("%02d%02d_%02d.png", kPicture, stage, frame);
}

// The name of the frame a sprite shows, empty when none.
inline std::string shownFrame(const platform::Sprite* sprite)
{
    const platform::SpriteFrame* frame = sprite->getSpriteFrame();
    return frame ? frame->getName() : std::string();
}

} // namespace figuretest

// Role table rows are set by column (61 columns, all "0" unless set). start() writes the
// table, the sound files "yx001.mp3" to "yx040.mp3", runs the core and an empty scene, and
// caches the frames of picture 12 at stages 1 to 3 (each stage a different frame size,
// 20 + 2 x stage by 30 + 2 x stage) and the 248 effect frames.
class FigureFixture : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        std::srand(7);
    }

    void setCell(int row, int column, const std::string& value) { m_cells[row][column] = value; }
    void setCell(int row, int column, int value) { setCell(row, column, std::to_string(value)); }

    void startFigures(int language = 1)
    {
        writeTable();
        for (int n = 1; n <= 40; ++n)
            writeAsset(QbFunc::QbFormat("yx%03d.mp3", n), "sound");
        start();
        QbFunc::setGInt(IntSlot::Language, language);
        cacheFrames();
        m_scene = platform::Scene::create();
        platform::Director::getInstance()->runWithScene(m_scene);
    }

    // A figure in the running scene, kept by the scene.
    PlayerV2* addFigure()
    {
        PlayerV2* figure = PlayerV2::create();
        m_scene->addChild(figure);
        return figure;
    }

    static int step(int frames) { return platform::Director::getInstance()->stepFrames(frames); }

    platform::Scene* m_scene = nullptr;

private:
    void writeTable()
    {
        int last = m_cells.empty() ? 0 : m_cells.rbegin()->first;
        std::string text;
        for (int row = 0; row <= last; ++row) {
            std::vector<std::string> cells(61, "0");
            cells[0] = std::to_string(row);
            cells[50] = "-";
            if (auto found = m_cells.find(row); found != m_cells.end()) {
                for (const auto& [column, value] : found->second)
                    cells[static_cast<std::size_t>(column)] = value;
            }
            text += modeltest::joined(cells, ',') + "\n";
        }
        writeAsset("dvqaqb002.pge", QbFunc::scramble(text, 2));
    }

    void cacheFrames()
    {
        platform::Texture* sheet = platform::Texture::create();
        ASSERT_TRUE(sheet->initWithRgbaPixels(512, 128, std::vector<std::uint8_t>(512 * 128 * 4, 255)));
        std::string list;
        for (int stage = 1; stage <= 3; ++stage) {
            for (int frame = 1; frame <= 18; ++frame) {
                list += QbFunc::QbFormat("%s %d %d %d %d\n", figuretest::roleFrame(stage, frame).c_str(),
                    (frame - 1) * 26, (stage - 1) * 40, 20 + 2 * stage, 30 + 2 * stage);
            }
        }
        for (int kind = 1; kind <= 62; ++kind) {
            for (int frame = 1; frame <= 4; ++frame)
                list += QbFunc::QbFormat("k%02d_%02d.png %d 120 8 8\n", kind, frame, (frame - 1) * 8);
        }
        auto parsed
            = platform::SpriteFrameCache::getInstance().addSpriteFramesWithData("test.tnc", list, sheet);
        ASSERT_TRUE(parsed.badLines.empty());
    }

    std::map<int, std::map<int, std::string>> m_cells;
};
