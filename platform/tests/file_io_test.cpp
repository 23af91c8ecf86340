#include "platform/file_io.h"
#include "platform/tests/full_disc.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::folderEntries;
using testing::FullDisc;

Bytes pattern(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

// Qt buffers 16 KB before it writes: a full disc must show on both sides of that size.
class FullDiscWrite : public ::testing::TestWithParam<std::size_t> {};

TEST_P(FullDiscWrite, FailsAndKeepsTheOldFileWhole) {
    QTemporaryDir folder;
    const QString path = folder.filePath("art.bin");
    const Bytes old = pattern(300);
    ASSERT_TRUE(writeFileWhole(path, old));

    WriteResult result;
    {
        FullDisc disc(GetParam() / 2);
        result = writeFileWhole(path, pattern(GetParam()));
    }
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_EQ(readFileStart(path, 1 << 20), old);
    EXPECT_EQ(folderEntries(folder.path()), QStringList{"art.bin"});
}

INSTANTIATE_TEST_SUITE_P(AroundQtsBuffer, FullDiscWrite,
                         ::testing::Values(18, 4096, 14272, 16383, 16384, 16385, 16444, 40000));

TEST(WriteFileWhole, ReplacesTheFileWhenTheDiscHasRoom) {
    QTemporaryDir folder;
    const QString path = folder.filePath("art.bin");
    ASSERT_TRUE(writeFileWhole(path, pattern(300)));
    const Bytes bytes = pattern(20000);
    {
        FullDisc disc(20000);
        EXPECT_TRUE(writeFileWhole(path, bytes));
    }
    EXPECT_EQ(readFileStart(path, 1 << 20), bytes);
    EXPECT_EQ(folderEntries(folder.path()), QStringList{"art.bin"});
}

TEST(WriteFileWhole, NamesTheFileAndTheReasonOnFailure) {
    QTemporaryDir folder;
    const QString path = folder.filePath("no-such-folder/art.bin");
    const WriteResult result = writeFileWhole(path, pattern(10));
    ASSERT_FALSE(result);
    const QString text = failureText("Not saved.", path, result.reason);
    EXPECT_TRUE(text.startsWith("Not saved.\n\n"));
    EXPECT_TRUE(text.contains("art.bin"));
    EXPECT_TRUE(text.endsWith(result.reason));
}

} // namespace
} // namespace platform
