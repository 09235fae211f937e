// Drawing the home scene's busiest frame at the host's frame size: the city with its bars after
// the largest sync, with the world map of 68 cities open over it, as a ratio to the full-frame clear.
#include "ArmySyncReply.h"
#include "FrameClear.h"
#include "core/AppDelegate.h"
#include "core/FieldList.h"
#include "core/QbFunc.h"
#include "home/ArmySyncApply.h"
#include "home/QbMyHome.h"
#include "model/GlobalArrays.h"
#include "platform/DesktopActivity.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HttpClient.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/View.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The game started as the host starts it, on the build's data pack and a folder of its own.
class HostWorld {
public:
    HostWorld()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qb-draw-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_folder = pattern;
        auto* files = platform::FileUtils::getInstance();
        files->setSearchPaths({ QB_ASSET_DIR });
        files->setWritablePath(m_folder.string());
        if (!m_activity.install())
            std::abort();
        auto* director = platform::Director::getInstance();
        director->reset();
        director->setView(platform::View::createWithFrameSize("bench",
            static_cast<float>(benchdraw::kFrameWidth), static_cast<float>(benchdraw::kFrameHeight)));
        // No server: the home scene's own sync fails at once on a refused port.
        QbFunc::m_strDomain = "http://127.0.0.1:1/";
        QbMyHome::registerHomeEntry();
        m_app.applicationDidFinishLaunching();
    }

    ~HostWorld()
    {
        platform::HttpClient::destroyInstance();
        platform::Director::getInstance()->reset();
        resetGlobalArrays();
        m_activity.uninstall();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    HostWorld(const HostWorld&) = delete;
    HostWorld& operator=(const HostWorld&) = delete;

private:
    std::filesystem::path m_folder;
    platform::DesktopActivity m_activity;
    AppDelegate m_app;
};

QbMyHome* homeLayerOf(platform::Scene* scene)
{
    for (platform::Node* child : scene ? scene->getChildren() : std::vector<platform::Node*>())
        if (auto* home = dynamic_cast<QbMyHome*>(child))
            return home;
    return nullptr;
}

using benchdraw::BM_ClearFullFrame;
BENCHMARK(BM_ClearFullFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawBusiestHomeFrame(benchmark::State& state)
{
    HostWorld world;
    const std::string reply = benchhome::syncReply(benchhome::roleList(), false);
    const FieldList fields(reply, '^', FieldList::EmptyLast::Drop);
    if (applyArmySyncFields(fields).status != 0) {
        state.SkipWithError("the sync reply was not applied");
        return;
    }
    auto* director = platform::Director::getInstance();
    director->runWithScene(QbMyHome::scene());
    for (int i = 0; i < 120; ++i)
        director->drawFrame();
    QbMyHome* home = homeLayerOf(director->getRunningScene());
    if (home == nullptr) {
        state.SkipWithError("no home scene");
        return;
    }
    platform::Renderer renderer;
    platform::Surface surface;
    home->showMap(0);
    for (int i = 0; i < 120; ++i)
        director->drawFrame();
    if (benchdraw::keepsPictures()) {
        renderer.drawRunningScene(surface);
        benchdraw::keepPicture(surface, "home-map");
    }
    for (auto _ : state) {
        renderer.drawRunningScene(surface);
        benchmark::DoNotOptimize(surface.data());
    }
    state.counters["budgetMs"] = 16.7;
}
BENCHMARK(BM_DrawBusiestHomeFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchdraw::runDrawBenchmarks(argc, argv);
}
