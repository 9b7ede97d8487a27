#include "platform/app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

ParseResult ParseOptions(int argc, char** argv, LaunchOptions& out) {
    CLI::App app{"haulers: a one-thumb arena game of carrying and building"};
    app.set_help_flag("-h,--help", "Print this help and exit");
    app.add_flag("--headless", out.headless, "Run without a window; an autoplay thumb drives the player");
    auto* seed = app.add_option("--seed", out.seed, "Seed of the random generator")->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", out.dataDir, "Folder of the save file (default $XDG_DATA_HOME/haulers)");
    app.add_option("--frames", out.frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
    app.add_option("--matches", out.matches, "Headless: play this many whole levels, then exit")
        ->check(CLI::PositiveNumber);
    app.add_option("--report", out.report, "Headless: write one JSON line per match to this file");
    app.add_option("--scene", out.scene, "Load the game scene from this file")->check(CLI::ExistingFile);
    app.add_option("--screenshot", out.screenshot, "Write a PNG of the frame at --at seconds, then exit");
    app.add_option("--dump-ui", out.dumpUi, "Write the visible UI as JSON lines at --at seconds, then exit");
    app.add_option("--at", out.at, "Game time of the screenshot in seconds")->check(CLI::NonNegativeNumber);
    app.add_flag("--autoplay", out.autoplay, "Let the autoplay thumb play in the window");
    std::string size;
    auto* sizeOpt = app.add_option("--size", size, "Window size WxH (default 405x720)");
    app.add_flag("--fullscreen", out.fullscreen, "Open full screen");
    app.add_option("--sdk-login", out.sdkLogin, "Local SDK login answer")->check(CLI::IsMember({"ok", "fail"}));
    app.add_flag("--sdk-test", out.sdkTest, "Open the SDK test screens");
    app.add_flag("--bench", out.bench, "Headless: print frame-cost figures of the played matches");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return {0};
    } catch (const CLI::ParseError& e) {
        std::cerr << "haulers: " << e.what() << "\n\n" << app.help();
        return {2};
    }
    out.seedGiven = seed->count() > 0;
    if (sizeOpt->count() > 0) {
        int w = 0;
        int h = 0;
        char extra = 0;
        if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
            std::cerr << "haulers: --size: expected WxH with each side between 64 and 8192, got \"" << size
                      << "\"\n\n"
                      << app.help();
            return {2};
        }
        out.width = w;
        out.height = h;
    }
    return {};
}
