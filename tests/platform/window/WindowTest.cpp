#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/window/Window.h"

namespace platform {
namespace {

// SDL's dummy video driver has no GL: the window fails cleanly, without a display, after the
// rasterizer's thread count has been settled.
class WindowThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("LP_NUM_THREADS");
        saved = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    void TearDown() override {
        if (saved)
            setenv("LP_NUM_THREADS", saved->c_str(), 1);
        else
            unsetenv("LP_NUM_THREADS");
        unsetenv("SDL_VIDEODRIVER");
    }
    std::string openWith(int threads) {
        Engine engine;
        Window::Config config;
        config.softwareRasterThreads = threads;
        Window window(engine, config);
        EXPECT_FALSE(window.ok());
        const char* v = std::getenv("LP_NUM_THREADS");
        return v ? v : "(unset)";
    }
    std::optional<std::string> saved;
};

TEST_F(WindowThreadsTest, SettingAppliesUnlessTheEnvironmentChoseAlready) {
    unsetenv("LP_NUM_THREADS");
    EXPECT_EQ(openWith(3), "3");
    setenv("LP_NUM_THREADS", "5", 1);
    EXPECT_EQ(openWith(2), "5");  // the user's choice wins
    unsetenv("LP_NUM_THREADS");
    EXPECT_EQ(openWith(-1), "(unset)");  // negative: Mesa's own default
}

}  // namespace
}  // namespace platform
