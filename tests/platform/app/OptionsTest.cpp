/*
 * Feeds command lines to ParseOptions and checks the fields it fills and the exit code it gives
 * back. Every test goes through Parse, which turns strings into an argv and keeps whatever the
 * parser prints out of the test log. Accepted options give -1, refused ones 2, and a request for
 * help 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Options.h"

namespace {

// The pointers in argv point into the strings of args, so the program name goes in first:
// inserting it afterwards could move the strings and leave the pointers dangling.
int Parse(std::vector<std::string> args, LaunchOptions& out) {
    args.insert(args.begin(), "haulers");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    int code = ParseOptions(static_cast<int>(argv.size()), argv.data(), out).exitCode;
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return code;
}

TEST(Options, ReadsTheHeadlessRunOptions) {
    LaunchOptions o;
    EXPECT_EQ(Parse({"--headless", "--seed", "7", "--frames", "600", "--data-dir", "/tmp/x", "--size", "720x1280"}, o),
              -1);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
}

TEST(Options, ReadsTheUiDumpAndItsMoment) {
    LaunchOptions o;
    EXPECT_EQ(Parse({"--headless", "--dump-ui", "/tmp/ui.jsonl", "--at", "12.5"}, o), -1);
    EXPECT_EQ(o.dumpUi, "/tmp/ui.jsonl");
    EXPECT_FLOAT_EQ(o.at, 12.5f);
}

TEST(Options, BadOptionsExitWithTwoAndHelpWithZero) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--seed", "x"}, {"--frames", "-3"}, {"--size", "12"}, {"--size", "100x"},
        {"--sdk-login", "maybe"}, {"--matches", "0"}, {"--seed"},
    };
    for (const auto& args : bad) {
        LaunchOptions o;
        EXPECT_EQ(Parse(args, o), 2) << args[0];
    }
    LaunchOptions o;
    EXPECT_EQ(Parse({"--help"}, o), 0);
}

}  // namespace
