// Every file of the fuzz corpus goes through its target's entry: the inputs the fuzzers found
// (and the seeds they started from) stay handled in every build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/FuzzEntries.h"

namespace fs = std::filesystem;

namespace {

// The pointer goes into the static list behind Targets(), so it stays valid for the whole run and
// can be compared by address, as EveryTargetHasSeeds does.
struct CorpusFile {
    const FuzzEntries::Target* target;
    fs::path file;
};

std::vector<CorpusFile> AllCorpusFiles() {
    std::vector<CorpusFile> all;
    fs::path root = fs::path(HAULERS_SOURCE_DIR) / "tests" / "fuzz" / "corpus";
    for (const FuzzEntries::Target& t : FuzzEntries::Targets()) {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(root / t.name)) {
            if (e.is_regular_file()) files.push_back(e.path());
        }
        // Directory order is unspecified; sorting keeps the order of the test parameters the same
        // on every machine.
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) all.push_back({&t, f});
    }
    return all;
}

class CorpusReplay : public testing::TestWithParam<CorpusFile> {};

// Has no expectation of its own: an entry aborts the process on a broken promise, so returning
// from run is the pass.
TEST_P(CorpusReplay, IsAcceptedOrRefusedCleanly) {
    std::ifstream in(GetParam().file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GetParam().target->run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(CorpusReplay, EveryTargetHasSeeds) {
    for (const FuzzEntries::Target& t : FuzzEntries::Targets()) {
        bool any = false;
        for (const CorpusFile& f : AllCorpusFiles()) any = any || f.target == &t;
        EXPECT_TRUE(any) << t.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusReplay, testing::ValuesIn(AllCorpusFiles()),
                         [](const testing::TestParamInfo<CorpusFile>& info) {
                             std::string name =
                                 std::string(info.param.target->name) + "_" + info.param.file.filename().string();
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter name, so a file "a-1.json" of save_store becomes
                             // save_store_a_1_json. Names must also be unique, so two files of one
                             // target may not differ in punctuation alone.
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
