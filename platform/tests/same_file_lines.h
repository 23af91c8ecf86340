#pragma once

#include "platform/file_io.h"
#include "platform/tests/full_disc.h"
#include "platform/tests/program_run.h"

#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace platform::testing {

// `program COMMAND INPUT` (`command`, run in `folder`, where INPUT lies) with one of its
// `outputs` (in the order the command declares them) naming the input under each of its names
// (as given, through "./", a symbolic link and a hard link), then with two outputs naming one
// file: every line is refused with status 2 and one line naming both arguments, the input keeps
// its bytes and nothing is written. So is one output given twice, which would keep only the last.
inline void expectOutputsOntoOneFileRefused(const QString& program, const QString& folder,
                                            const QStringList& command,
                                            const QStringList& outputs) {
    const QString input = command.last();
    const auto at = [&](const QString& name) { return folder + "/" + name; };
    ASSERT_TRUE(QFile::link(input, at("link-to-input")));
    ASSERT_EQ(::link(QFile::encodeName(at(input)).constData(),
                     QFile::encodeName(at("hard-link-to-input")).constData()),
              0);
    const auto inputBytes = readFileStart(at(input), 1 << 24);
    const QStringList entries = folderEntries(folder);

    std::vector<QStringList> lines;
    for (const QString& output : outputs)
        for (const QString& name :
             {input, "./" + input, QString("link-to-input"), QString("hard-link-to-input")})
            lines.push_back({output, name});
    for (qsizetype i = 1; i < outputs.size(); ++i)
        lines.push_back({outputs[0], "out.file", outputs[i], "./out.file"});
    for (const QStringList& line : lines) {
        const ProgramRun run = runProgram(program, command + line, folder);
        const std::string said =
            (command + line).join(' ').toStdString() + ": " + run.err.toStdString();
        EXPECT_EQ(run.status, 2) << said;
        EXPECT_EQ(run.err.count('\n'), 1) << said;
        for (qsizetype i = 0; i < line.size(); i += 2)
            EXPECT_TRUE(run.err.contains(line[i] + " " + line[i + 1])) << said;
        if (line.size() == 2) {
            EXPECT_TRUE(run.err.contains(" " + input + " ")) << said;
        }
        EXPECT_EQ(readFileStart(at(input), 1 << 24), inputBytes) << said;
        EXPECT_EQ(folderEntries(folder), entries) << said;
    }
    const ProgramRun twice = runProgram(
        program, command + QStringList{outputs[0], "a.file", outputs[0], "b.file"}, folder);
    EXPECT_EQ(twice.status, 2) << twice.err.toStdString();
    EXPECT_EQ(twice.err.count('\n'), 1) << twice.err.toStdString();
    EXPECT_TRUE(twice.err.contains(outputs[0] + " ")) << twice.err.toStdString();
    EXPECT_EQ(folderEntries(folder), entries);
}

} // namespace platform::testing
