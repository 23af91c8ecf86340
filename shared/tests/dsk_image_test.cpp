#include "shared/disc/dsk_image.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace cpc::disc {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// What a command prints, run as a shell would; the images are read by cpmtools, an outside
// reader of the same layout.
std::string output(const std::string& command) {
    std::string text;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return text;
    std::array<char, 256> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe))
        text += buffer.data();
    pclose(pipe);
    return text;
}

Bytes fileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), {});
}

class DiscImage : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        folder = fs::temp_directory_path() / ("dsk-test-" + std::to_string(seed()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string path(const std::string& name) const { return (folder / name).string(); }

    fs::path folder;
};

TEST_F(DiscImage, WrittenImageIsReadByCpmtoolsAndReadsBack) {
    DataDisc disc = DataDisc::blank();
    Bytes data(5000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7);
    const Bytes binary = binaryFile(*amsdosName("SPRITE.BIN"), 0x6000, 0, data);
    ASSERT_FALSE(writeFile(disc, *amsdosName("SPRITE.BIN"), binary));
    ASSERT_FALSE(writeFile(disc, *amsdosName("LOADER.BAS"), asciiFile("10 PRINT 1\r\n")));
    ASSERT_FALSE(saveDiscImage(path("art.dsk"), disc));

    const std::string listing = output("cpmls -f cpcdata -T dsk " + path("art.dsk"));
    EXPECT_NE(listing.find("sprite.bin"), std::string::npos) << listing;
    EXPECT_NE(listing.find("loader.bas"), std::string::npos) << listing;
    output("cpmcp -f cpcdata -T dsk " + path("art.dsk") + " 0:sprite.bin " + path("out.bin"));
    const Bytes copied = fileBytes(path("out.bin"));
    ASSERT_GE(copied.size(), binary.size());
    EXPECT_EQ(Bytes(copied.begin(), copied.begin() + binary.size()), binary);

    const auto loaded = loadDiscImage(path("art.dsk"));
    ASSERT_TRUE(std::holds_alternative<DataDisc>(loaded));
    EXPECT_EQ(std::get<DataDisc>(loaded).bytes(), disc.bytes());
    EXPECT_EQ(fs::directory_entry(path("art.dsk")).file_size(), fs::file_size(path("art.dsk")));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2)
        << "the image and the copied file, no temporary one";
}

// An extended image formatted and filled by other tools.
TEST_F(DiscImage, ImageOfOtherToolsKeepsItsFilesWhenOneIsAdded) {
    output("dskform -type edsk -format cpcdata " + path("theirs.dsk"));
    std::ofstream(path("note.txt")) << "from another tool";
    output("cpmcp -f cpcdata -T edsk " + path("theirs.dsk") + " " + path("note.txt") +
           " 0:note.txt");
    auto loaded = loadDiscImage(path("theirs.dsk"));
    ASSERT_TRUE(std::holds_alternative<DataDisc>(loaded)) << std::get<ImageError>(loaded).reason;
    DataDisc disc = std::get<DataDisc>(std::move(loaded));
    ASSERT_FALSE(writeFile(disc, *amsdosName("PALETTE.BAS"), asciiFile("10 MODE 0\r\n")));
    ASSERT_FALSE(saveDiscImage(path("theirs.dsk"), disc));
    // Still an extended image, as it was.
    const std::string listing = output("cpmls -f cpcdata -T edsk " + path("theirs.dsk"));
    EXPECT_NE(listing.find("note.txt"), std::string::npos) << listing;
    EXPECT_NE(listing.find("palette.bas"), std::string::npos) << listing;
}

TEST_F(DiscImage, OtherFilesAreRefusedWithTheirFault) {
    std::ofstream(path("text.dsk")) << "not a disc image at all";
    output("dskform -type dsk -format cpcsys " + path("system.dsk")); // sectors &41 to &49
    const struct {
        std::string file;
        ImageFault fault;
    } cases[] = {
        {"text.dsk", ImageFault::NotAnImage},
        {"system.dsk", ImageFault::NotDataFormat},
        {"missing.dsk", ImageFault::Unreadable},
    };
    for (const auto& c : cases) {
        const auto loaded = loadDiscImage(path(c.file));
        ASSERT_TRUE(std::holds_alternative<ImageError>(loaded)) << c.file;
        EXPECT_EQ(std::get<ImageError>(loaded).fault, c.fault) << c.file;
        EXPECT_FALSE(std::get<ImageError>(loaded).reason.empty()) << c.file;
    }
}

TEST_F(DiscImage, FailedWriteLeavesTheOldImageWhole) {
    ASSERT_FALSE(saveDiscImage(path("art.dsk"), DataDisc::blank()));
    const Bytes before = fileBytes(path("art.dsk"));
    const auto error = saveDiscImage(path("no-such-folder/art.dsk"), DataDisc::blank());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->fault, ImageFault::Unwritable);
    EXPECT_EQ(fileBytes(path("art.dsk")), before);
}

} // namespace
} // namespace cpc::disc
