#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <vector>

// Debian's pasmo, z80asm and sdcc read what the source exports write, as a CPC game's build
// would; ./test installs them.
namespace cpc::testing {

using Bytes = std::vector<std::uint8_t>;

inline bool haveSourceTools() {
    for (const char* tool : {"pasmo", "z80asm", "sdcc"})
        if (QStandardPaths::findExecutable(tool).isEmpty()) return false;
    return true;
}

// Runs a tool in `folder`; its messages when it failed, nothing when it succeeded.
inline std::optional<QString> runTool(const QString& folder, const QString& tool,
                                      const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, arguments);
    process.waitForFinished(120000);
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return std::nullopt;
    return tool + ": " + QString::fromUtf8(process.readAll());
}

inline Bytes fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

struct Assembled {
    Bytes pasmo;
    Bytes z80asm;
    QString failure; // empty when both assembled the file
};

// The binaries pasmo and z80asm make of the assembler file `source` in `folder`.
inline Assembled assembled(const QString& folder, const QString& source) {
    Assembled result;
    if (auto failure = runTool(folder, "pasmo", {source, "pasmo.bin"})) result.failure += *failure;
    if (auto failure = runTool(folder, "z80asm", {"-o", "z80asm.bin", source}))
        result.failure += *failure;
    result.pasmo = fileBytes(QDir(folder).filePath("pasmo.bin"));
    result.z80asm = fileBytes(QDir(folder).filePath("z80asm.bin"));
    return result;
}

struct Compiled {
    Bytes data;
    QString failure;
};

// What `sdcc -mz80 -c` makes of the C pair base.c and base.h in `folder`: the header included
// twice (its guard) before the definitions (which must agree with its declarations), and the
// bytes of the object's data, read from the T records of its .rel file in address order.
inline Compiled compiled(const QString& folder, const QString& base) {
    QFile check(QDir(folder).filePath("check.c"));
    if (!check.open(QIODevice::WriteOnly)) return {{}, "check.c could not be written"};
    check.write(
        QString("#include \"%1.h\"\n#include \"%1.h\"\n#include \"%1.c\"\n").arg(base).toUtf8());
    check.close();
    if (auto failure = runTool(folder, "sdcc", {"-mz80", "-c", "check.c"})) return {{}, *failure};

    QFile rel(QDir(folder).filePath("check.rel"));
    if (!rel.open(QIODevice::ReadOnly)) return {{}, "no check.rel"};
    int addressBytes = 2; // "XL2" .. "XL4" on the first line
    std::map<long, std::uint8_t> at;
    while (!rel.atEnd()) {
        const QStringList fields = QString::fromLatin1(rel.readLine()).simplified().split(' ');
        if (fields[0].startsWith("XL")) addressBytes = fields[0].mid(2).toInt();
        if (fields[0] != "T" || fields.size() <= addressBytes) continue;
        long address = 0;
        for (int i = addressBytes; i >= 1; --i)
            address = address * 256 + fields[i].toLong(nullptr, 16);
        for (int i = addressBytes + 1; i < fields.size(); ++i)
            at[address++] = static_cast<std::uint8_t>(fields[i].toInt(nullptr, 16));
    }
    Compiled result;
    for (const auto& [address, byte] : at)
        result.data.push_back(byte);
    return result;
}

// pasmo and z80asm assemble `assemblerFile`, sdcc compiles the C pair `cBase`, each into
// `expected`.
inline void expectSourcesBuildInto(const QString& folder, const QString& assemblerFile,
                                   const QString& cBase, const Bytes& expected) {
    const Assembled binaries = assembled(folder, assemblerFile);
    EXPECT_TRUE(binaries.failure.isEmpty()) << binaries.failure.toStdString();
    EXPECT_EQ(binaries.pasmo, expected) << assemblerFile.toStdString();
    EXPECT_EQ(binaries.z80asm, expected) << assemblerFile.toStdString();
    const Compiled object = compiled(folder, cBase);
    EXPECT_TRUE(object.failure.isEmpty()) << object.failure.toStdString();
    EXPECT_EQ(object.data, expected) << cBase.toStdString();
}

} // namespace cpc::testing
