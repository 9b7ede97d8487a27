/*
 * Feeds command lines to ParseOptions and checks the fields it fills and the exit code it returns:
 * -1 to carry on, 0 after help, 2 for a bad option. Most tests go through a helper that builds an
 * argv and discards what is printed. Those that care about the wording call the overload that
 * writes to given streams.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "scenes/LaunchOptions.h"

namespace {

// Runs the argv form of the parser as main would, with a program name in front, and returns its
// exit code. The name goes in before the pointers are collected, because inserting can move the
// strings and leave earlier pointers dangling.
int Parse(std::vector<std::string> args, LaunchOptions& out) {
    args.insert(args.begin(), "haulers");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    int code = ParseOptions(static_cast<int>(argv.size()), argv.data(), out).exitCode;
    // Fetching the captured text is also what ends the capture, so both calls are needed though
    // the text is dropped.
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
    // Not given, so it keeps -1. Zero is a valid rate and could not mark an absent option.
    EXPECT_EQ(o.fps, -1);
    // 0 and 1000 are the ends of the accepted range; -1 and 1001 are refused further down.
    for (int fps : {0, 144, 1000}) {
        LaunchOptions capped;
        EXPECT_EQ(Parse({"--fps", std::to_string(fps)}, capped), -1);
        EXPECT_EQ(capped.fps, fps);
    }
}

TEST(Options, ReadsTheLabOptions) {
    LaunchOptions o;
    // These defaults are values the command line refuses, so they cannot be confused with a given
    // one.
    EXPECT_EQ(o.jobs, 0);
    EXPECT_EQ(o.level, -1);
    EXPECT_EQ(Parse({"--headless", "--matches", "200", "--jobs", "8", "--level", "4", "--summary", "--idle-player",
                     "--no-save"},
                    o),
              -1);
    EXPECT_EQ(o.matches, 200);
    EXPECT_EQ(o.jobs, 8);
    EXPECT_EQ(o.level, 4);
    EXPECT_TRUE(o.summary);
    EXPECT_TRUE(o.idlePlayer);
    EXPECT_TRUE(o.noSave);
}

TEST(Options, VersionIsAFlagThatStopsTheStart) {
    LaunchOptions o;
    EXPECT_FALSE(o.version);
    // The code is -1, as for a normal start, so a caller has to look at the flag to know it should
    // stop.
    EXPECT_EQ(Parse({"--version"}, o), -1);
    EXPECT_TRUE(o.version);
    EXPECT_EQ(Parse({"--version=1"}, o), 2);
}

TEST(Options, ReadsTheUiDumpAndItsMoment) {
    LaunchOptions o;
    EXPECT_EQ(Parse({"--headless", "--dump-ui", "/tmp/ui.jsonl", "--at", "12.5"}, o), -1);
    EXPECT_EQ(o.dumpUi, "/tmp/ui.jsonl");
    EXPECT_FLOAT_EQ(o.at, 12.5f);
}

TEST(Options, BadOptionsExitWithTwoAndHelpWithZero) {
    // 18446744073709551616 is one past the largest 64-bit seed. The last two rows hold values that
    // are fine alone: 2147483646 + 2 and 2147483645 + 3 both give 2147483648, one past the largest
    // int. They come in both orders, so the sum can only be judged once all the options are read.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--seed", "x"},
        {"--frames", "-3"},
        {"--size", "12"},
        {"--size", "100x"},
        {"--sdk-login", "maybe"},
        {"--matches", "0"},
        {"--seed"},
        {"--seed", "18446744073709551616"},
        {"--seed", "-1"},
        {"--seed", " 7"},
        {"--at", "nan"},
        {"--at", "inf"},
        {"--at", "1e30"},
        {"--at", "-1"},
        {"--at", "0x10"},
        {"--size", "99999999999x720"},
        {"--fps", "1001"},
        {"--fps", "-1"},
        {"--fps", "60.5"},
        {"--headless=yes"},
        {"stray"},
        {"--jobs", "0"},
        {"--jobs", "257"},
        {"--level", "-1"},
        {"--lang", "fr"},
        {"--lang", "ZH"},
        {"--lang", ""},
        {"--lang"},
        // The level saved after the last match would be beyond the largest one.
        {"--level", "2147483646", "--matches", "2"},
        {"--matches", "3", "--level", "2147483645"},
    };
    for (const auto& args : bad) {
        // Fresh options for each row, so nothing set by an earlier one can affect the result.
        LaunchOptions o;
        EXPECT_EQ(Parse(args, o), 2) << args[0];
    }
    LaunchOptions o;
    EXPECT_EQ(Parse({"--help"}, o), 0);
}

TEST(Options, TheLanguageOptionIsReadAndABadOneNamed) {
    LaunchOptions o;
    EXPECT_FALSE(o.lang.has_value());
    EXPECT_EQ(Parse({"--lang", "en"}, o), -1);
    EXPECT_EQ(o.lang, Language::English);
    // The same options are parsed into again, so this also shows a later language replacing an
    // earlier one.
    EXPECT_EQ(Parse({"--lang=zh"}, o), -1);
    EXPECT_EQ(o.lang, Language::Chinese);
    std::ostringstream help;
    std::ostringstream error;
    // This overload takes the arguments without a program name.
    EXPECT_EQ(ParseOptions({"--lang", "de"}, o, help, error).exitCode, 2);
    std::string first = error.str().substr(0, error.str().find('\n'));
    EXPECT_NE(first.find("--lang: expected zh or en, got \"de\""), std::string::npos) << first;
}

TEST(Options, LimitsAndTheEqualsFormAreRead) {
    LaunchOptions o;
    EXPECT_EQ(Parse({"--seed=18446744073709551615", "--at", "2.5", "--matches=3"}, o), -1);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_FLOAT_EQ(o.at, 2.5f);
    EXPECT_EQ(o.matches, 3);
    LaunchOptions last;
    // 2147483646 + 1 is exactly the largest int, so this pair is still accepted.
    EXPECT_EQ(Parse({"--level", "2147483646", "--matches", "1"}, last), -1);
}

TEST(Options, ABadSeedSaysWhatWasExpectedInWords) {
    LaunchOptions o;
    std::ostringstream help;
    std::ostringstream error;
    EXPECT_EQ(ParseOptions({"--seed", "abc"}, o, help, error).exitCode, 2);
    std::string first = error.str().substr(0, error.str().find('\n'));
    EXPECT_NE(first.find("--seed: expected an unsigned integer"), std::string::npos) << first;
    EXPECT_LT(first.size(), 100u) << first;
    // A refusal must write to the error stream alone.
    EXPECT_TRUE(help.str().empty());
}

TEST(Options, TheHelpListsEveryOptionOfTheTable) {
    LaunchOptions o;
    std::ostringstream help;
    std::ostringstream error;
    EXPECT_EQ(ParseOptions({"--help"}, o, help, error).exitCode, 0);
    EXPECT_TRUE(error.str().empty());
    // rfind from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(help.str().rfind("haulers: ", 0), 0u);
    // Walks the parser's own table, so an option added there without appearing in the help fails
    // here.
    for (const OptionEntry& entry : OptionTable())
        EXPECT_NE(help.str().find(entry.name), std::string::npos) << entry.name;
}

}  // namespace
