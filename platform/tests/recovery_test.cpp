#include "platform/document_history.h"
#include "platform/recovery.h"
#include "platform/scripted_desktop.h"
#include "platform/value_change.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace platform {
namespace {

const QDateTime Written = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, Qt::UTC);

RecoveryCopy sampleCopy() {
    return {"/art/forest.sbk", Written, {{1, 2, 3, 4, 5}, {}, {'w', 'a', 'l', 'k', '\n'}}};
}

TEST(RecoveryContainer, ChecksumIsZlibsCrc32) {
    const std::string_view check = "123456789";
    EXPECT_EQ(crc32({reinterpret_cast<const std::uint8_t*>(check.data()), check.size()}),
              0xCBF43926u);
}

TEST(RecoveryContainer, GivesBackWhatWasWritten) {
    for (const RecoveryCopy& copy :
         {sampleCopy(), RecoveryCopy{{}, Written, {Bytes(70'000, 0xFE)}},
          RecoveryCopy{"/dossier/étoile ×.col", Written, {{}, {}, {}, {9}}}}) {
        const auto decoded = decodeRecoveryCopy(encodeRecoveryCopy(copy));
        ASSERT_TRUE(decoded.copy) << copy.document.toStdString();
        EXPECT_EQ(*decoded.copy, copy);
    }
}

// Written and read in the order of the comment in recovery.h: a reader elsewhere can rely on it.
TEST(RecoveryContainer, LaysOutItsFieldsAsDocumented) {
    const Bytes bytes = encodeRecoveryCopy({"/a", Written, {{7}}});
    const Bytes expected{'C', 'P',  'C',  'R',  'E',  'C',  'O',  'V', 1, 0, 1,
                         0,   0x7B, 0x68, 0xE5, 0xCF, 0x8B, 0x01, 0,   0, 2, 0,
                         0,   0,    '/',  'a',  1,    0,    0,    0,   7};
    ASSERT_EQ(bytes.size(), expected.size() + 4);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin()));
    EXPECT_EQ(crc32({bytes.data(), expected.size()}),
              bytes[31] | bytes[32] << 8 | bytes[33] << 16 | std::uint32_t{bytes[34]} << 24);
}

Bytes withNumber(Bytes bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

TEST(RecoveryContainer, RefusesDamagedCopiesWithTheirReason) {
    const Bytes good = encodeRecoveryCopy(sampleCopy());
    const std::size_t firstPart = 24 + 15; // after the header and "/art/forest.sbk"
    Bytes wrongMagic = good;
    wrongMagic[3] = 'X';
    Bytes flipped = good;
    flipped[firstPart + 6] ^= 0x10; // a byte of the first part's contents
    Bytes longer = good;
    longer.push_back(0);
    const struct {
        const char* what;
        Bytes bytes;
        RecoveryFault fault;
    } cases[] = {
        {"empty", {}, RecoveryFault::TooShort},
        {"header only", Bytes(good.begin(), good.begin() + 24), RecoveryFault::TooShort},
        {"truncated by one", Bytes(good.begin(), good.end() - 1), RecoveryFault::BadLength},
        {"truncated in a part", Bytes(good.begin(), good.begin() + 44), RecoveryFault::BadLength},
        {"a byte more", longer, RecoveryFault::BadLength},
        {"over the limit", Bytes(Recovery_Copy_Limit + 1, 0), RecoveryFault::TooLong},
        {"wrong magic", wrongMagic, RecoveryFault::NotACopy},
        {"version 2", withNumber(good, 8, 2, 2), RecoveryFault::UnknownVersion},
        {"no part", withNumber(good, 10, 0, 2), RecoveryFault::BadLength},
        {"five parts", withNumber(good, 10, 5, 2), RecoveryFault::BadLength},
        {"path past the end", withNumber(good, 20, 0xFFFFFFFF, 4), RecoveryFault::BadLength},
        {"part past the end", withNumber(good, firstPart, 0xFFFFFFF0, 4), RecoveryFault::BadLength},
        {"a byte flipped", flipped, RecoveryFault::BadChecksum},
        {"checksum flipped", withNumber(good, good.size() - 4, 0, 4), RecoveryFault::BadChecksum},
    };
    for (const auto& c : cases) {
        const auto decoded = decodeRecoveryCopy(c.bytes);
        EXPECT_FALSE(decoded.copy) << c.what;
        EXPECT_EQ(decoded.fault, c.fault) << c.what;
    }
}

TEST(RecoveryContainer, RefusesEveryByteFlippedAndEveryTruncation) {
    const Bytes good = encodeRecoveryCopy(sampleCopy());
    for (std::size_t at = 0; at < good.size(); ++at) {
        Bytes flipped = good;
        flipped[at] ^= 0x01;
        EXPECT_FALSE(decodeRecoveryCopy(flipped).copy) << "flipped at " << at;
        EXPECT_FALSE(decodeRecoveryCopy({good.data(), at}).copy) << "cut at " << at;
    }
}

TEST(RecoveryContainer, RefusesAPathNotAbsoluteOrNotUtf8) {
    for (const QByteArray& path : {QByteArray("art/forest.sbk"), QByteArray("/art/\xff.sbk")}) {
        RecoveryCopy copy = sampleCopy();
        Bytes bytes = encodeRecoveryCopy(copy);
        // The path's bytes put in by hand, the checksum made right again.
        Bytes header(bytes.begin(), bytes.begin() + 20);
        Bytes rest(bytes.begin() + 24 + 15, bytes.end() - 4);
        Bytes spoilt = withNumber(header, 8, 1, 2);
        for (int i = 0; i < 4; ++i)
            spoilt.push_back(static_cast<std::uint8_t>(path.size() >> (8 * i)));
        spoilt.insert(spoilt.end(), path.begin(), path.end());
        spoilt.insert(spoilt.end(), rest.begin(), rest.end());
        const std::uint32_t crc = crc32(spoilt);
        for (int i = 0; i < 4; ++i)
            spoilt.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
        const auto decoded = decodeRecoveryCopy(spoilt);
        EXPECT_FALSE(decoded.copy) << path.toStdString();
        EXPECT_EQ(decoded.fault, RecoveryFault::Refused) << path.toStdString();
    }
}

// A document of a few bytes with a history of its own, as a window holds one.
struct Document {
    explicit Document(Language language = Language::English)
        : history(language, nullptr),
          recovery(
              new Recovery(history, language,
                           {[this] { return file; }, [this] { return std::vector<Bytes>{bytes}; },
                            [this](const QString& from, const std::vector<Bytes>& parts) {
                                if (parts.size() != 1 || parts[0].empty()) return false;
                                file = from;
                                bytes = parts[0];
                                history.clear();
                                history.resetClean();
                                return true;
                            }})) {}
    void change(std::uint8_t value) {
        const Bytes before = bytes;
        bytes.push_back(value);
        recordChange(history, "Add", before, bytes, [this](const Bytes& b) { bytes = b; });
    }
    std::optional<RecoveryCopy> copy() const {
        const auto read = readFileStart(recovery->copyPath(), Recovery_Copy_Limit + 1);
        return read ? decodeRecoveryCopy(*read).copy : std::nullopt;
    }

    DocumentHistory history;
    Bytes bytes{1, 2};
    QString file;
    Recovery* recovery;
};

class RecoveryCopies : public ::testing::Test {
protected:
    void SetUp() override { QDir(recoveryFolder()).removeRecursively(); }
    void TearDown() override { QDir(recoveryFolder()).removeRecursively(); }

    // A copy a killed program left: no one holds its lock.
    static QString leaveCopy(const RecoveryCopy& copy, const QString& name = "left") {
        QDir().mkpath(recoveryFolder());
        const QString path = recoveryFolder() + "/" + name + ".recovery";
        EXPECT_TRUE(writeFileWhole(path, encodeRecoveryCopy(copy)));
        return path;
    }
    static QStringList copiesLeft() {
        return QDir(recoveryFolder()).entryList({"*.recovery"}, QDir::Files);
    }

    ScriptedDesktop desktop;
};

TEST_F(RecoveryCopies, AreWrittenOnTheFirstChangeThenEveryRoundAfterChangesAndGoWhenClean) {
    Document document;
    document.file = "/art/forest.rlm";
    EXPECT_FALSE(QFile::exists(document.recovery->copyPath()));
    document.change(3);
    ASSERT_TRUE(document.copy());
    EXPECT_EQ(document.copy()->document, "/art/forest.rlm");
    EXPECT_EQ(document.copy()->parts, (std::vector<Bytes>{{1, 2, 3}}));
    EXPECT_LE(document.copy()->written.msecsTo(QDateTime::currentDateTimeUtc()), 60'000);

    // Within the half minute, a step waits for the timer's round.
    document.change(4);
    EXPECT_EQ(document.copy()->parts, (std::vector<Bytes>{{1, 2, 3}}));
    document.recovery->writePendingCopy();
    EXPECT_EQ(document.copy()->parts, (std::vector<Bytes>{{1, 2, 3, 4}}));

    document.history.undo();
    document.history.undo();
    EXPECT_TRUE(document.history.isClean());
    EXPECT_TRUE(copiesLeft().isEmpty());
    EXPECT_TRUE(QDir(recoveryFolder()).entryList(QDir::Files).isEmpty()) << "its lock too";
}

TEST_F(RecoveryCopies, GoWithASaveAndWithTheWindow) {
    auto document = std::make_unique<Document>();
    document->change(3);
    ASSERT_EQ(copiesLeft().size(), 1);
    document->history.setClean();
    EXPECT_TRUE(copiesLeft().isEmpty());
    document->change(4);
    ASSERT_EQ(copiesLeft().size(), 1);
    document.reset();
    EXPECT_TRUE(QDir(recoveryFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(RecoveryCopies, OfTwoWindowsStayApartAndALiveOneIsNeverOffered) {
    Document first;
    Document second;
    first.change(3);
    second.change(4);
    ASSERT_NE(first.recovery->copyPath(), second.recovery->copyPath());
    EXPECT_EQ(first.copy()->parts, (std::vector<Bytes>{{1, 2, 3}}));
    EXPECT_EQ(second.copy()->parts, (std::vector<Bytes>{{1, 2, 4}}));

    Document third;
    third.recovery->offerCopies(nullptr, desktop);
    EXPECT_TRUE(desktop.questions.empty());
    EXPECT_EQ(copiesLeft().size(), 2);
}

TEST_F(RecoveryCopies, LeftBehindAreRecoveredIgnoredOrDeletedAsAnswered) {
    const struct {
        int answer; // Recover, Ignore, Delete; -1 for Cancel
        bool taken;
        bool kept;
    } cases[] = {{0, true, true}, {1, false, true}, {-1, false, true}, {2, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const QString path = leaveCopy({"/gone/forest.rlm", Written, {{9, 8, 7}}});
        ScriptedDesktop asked;
        asked.choiceAnswers = {c.answer};
        {
            Document document;
            document.recovery->offerCopies(nullptr, asked);
            ASSERT_EQ(asked.questions.size(), 1);
            EXPECT_EQ(asked.questions[0].title, "Recovery");
            EXPECT_TRUE(asked.questions[0].text.startsWith(
                "Unsaved changes to \"/gone/forest.rlm\" were kept on " +
                Written.toLocalTime().toString("yyyy-MM-dd 'at' HH:mm:ss") + "."));
            EXPECT_EQ(document.bytes, (c.taken ? Bytes{9, 8, 7} : Bytes{1, 2}));
            EXPECT_EQ(document.file, c.taken ? "/gone/forest.rlm" : "");
            EXPECT_EQ(document.history.isClean(), !c.taken);
            EXPECT_EQ(QFile::exists(path), c.kept);
            if (c.taken) {
                // The copy is the window's own now: kept up to date, until the work is saved.
                EXPECT_EQ(document.recovery->copyPath(), path);
                Document another;
                another.recovery->offerCopies(nullptr, asked);
                EXPECT_EQ(asked.questions.size(), 1) << "a live window's copy is not offered";
                document.history.setClean();
                EXPECT_FALSE(QFile::exists(path));
            }
        }
        QDir(recoveryFolder()).removeRecursively();
    }
}

TEST_F(RecoveryCopies, AreOfferedNewestFirstAndOnlyOneIsRecovered) {
    leaveCopy({{}, Written.addSecs(-60), {{1}}}, "older");
    leaveCopy({{}, Written, {{2}}}, "newer");
    desktop.choiceAnswers = {0};
    Document document;
    document.recovery->offerCopies(nullptr, desktop);
    ASSERT_EQ(desktop.questions.size(), 1);
    EXPECT_TRUE(desktop.questions[0].text.startsWith("Unsaved changes to an untitled document"));
    EXPECT_EQ(document.bytes, Bytes{2});
    EXPECT_EQ(copiesLeft().size(), 2) << "the other waits for the next start";
}

TEST_F(RecoveryCopies, OlderThanTheirFileAreLeftAlone) {
    const QTemporaryDir folder;
    const QString file = folder.filePath("forest.rlm");
    ASSERT_TRUE(writeFileWhole(file, std::string_view("saved since")));
    const QString newer = folder.filePath("newer.rlm");
    ASSERT_TRUE(writeFileWhole(newer, std::string_view("saved before")));
    const utimbuf longAgo{1'600'000'000, 1'600'000'000}; // before Written
    ASSERT_EQ(::utime(QFile::encodeName(newer).constData(), &longAgo), 0);
    const QString old = leaveCopy({file, Written, {{1}}}, "old");
    leaveCopy({newer, Written, {{2}}}, "new");
    desktop.choiceAnswers = {1};
    Document document;
    document.recovery->offerCopies(nullptr, desktop);
    ASSERT_EQ(desktop.questions.size(), 1);
    EXPECT_TRUE(desktop.questions[0].text.contains("newer.rlm"));
    EXPECT_TRUE(QFile::exists(old));
}

TEST_F(RecoveryCopies, DamagedAreRefusedWithTheirReasonAndMayBeDeleted) {
    const Bytes good = encodeRecoveryCopy({{}, Written, {{1}}});
    Bytes flipped = good;
    flipped[13] ^= 0x40; // in the time
    Bytes wrongMagic = good;
    wrongMagic[0] = 'X';
    const struct {
        const char* what;
        Bytes bytes;
        QString reason;
    } cases[] = {
        {"truncated", Bytes(good.begin(), good.end() - 3), "its lengths do not add up"},
        {"a byte flipped", flipped, "its checksum is wrong"},
        {"wrong magic", wrongMagic, "it is not a recovery copy"},
        // Asked to be recovered first, as its container is whole.
        {"refused by the program", encodeRecoveryCopy({{}, Written, {{}}}),
         "its contents are not a document the program can read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir().mkpath(recoveryFolder());
        const QString path = recoveryFolder() + "/damaged.recovery";
        ASSERT_TRUE(writeFileWhole(path, c.bytes));
        for (const int answer : {1, 0}) { // Ignore keeps it, Delete removes it
            const bool whole = decodeRecoveryCopy(c.bytes).copy.has_value();
            ScriptedDesktop asked;
            asked.choiceAnswers = {answer};
            if (whole) asked.choiceAnswers.push_front(0);
            Document document;
            document.recovery->offerCopies(nullptr, asked);
            ASSERT_EQ(asked.questions.size(), whole ? 2 : 1);
            EXPECT_EQ(asked.questions.back().text, "The recovery copy \"" + path +
                                                       "\" cannot be recovered: " + c.reason +
                                                       ".\n\nDelete removes it; Ignore keeps it.");
            EXPECT_EQ(document.bytes, (Bytes{1, 2}));
            EXPECT_EQ(QFile::exists(path), answer == 1);
        }
    }
}

// A crafted recovery folder: beside a plain copy, copies whose lock is a link to a file outside
// (which opening the lock would make), a FIFO or another user's file, and a copy that is itself a
// link to one outside. Only the plain copy is offered; the others stay as they are, and nothing
// is made outside.
TEST_F(RecoveryCopies, WhoseLockOrSelfIsNoFileOfTheUsersOwnAreLeftAlone) {
    const QTemporaryDir outside;
    const QString made = outside.filePath("made");
    const QString elsewhere = outside.filePath("elsewhere.recovery");
    ASSERT_TRUE(
        writeFileWhole(elsewhere, encodeRecoveryCopy({"/art/elsewhere.rlm", Written, {{1}}})));
    const auto lockOf = [](const QString& name) {
        return QFile::encodeName(leaveCopy({"/art/" + name + ".rlm", Written, {{1}}}, name) +
                                 ".lock");
    };
    leaveCopy({"/art/plain.rlm", Written, {{1}}}, "plain");
    ASSERT_TRUE(QFile::link(made, QFile::decodeName(lockOf("linked-lock"))));
    ASSERT_EQ(::mkfifo(lockOf("fifo-lock").constData(), 0600), 0);
    // Only root can give a file to another user.
    if (::geteuid() == 0) {
        const QByteArray lock = lockOf("others-lock");
        ASSERT_TRUE(writeFileWhole(QFile::decodeName(lock), std::string_view()));
        ASSERT_EQ(::chown(lock.constData(), 65534, 65534), 0);
    }
    ASSERT_TRUE(QFile::link(elsewhere, recoveryFolder() + "/linked.recovery"));
    // Each entry with its kind and owner, but the lock the plain copy is offered under.
    const auto entries = [] {
        QStringList found;
        for (const QString& name :
             QDir(recoveryFolder())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
            struct stat status {};
            ::lstat(QFile::encodeName(recoveryFolder() + "/" + name).constData(), &status);
            if (name != "plain.recovery.lock")
                found << QString("%1 %2 %3")
                             .arg(name)
                             .arg(status.st_mode & S_IFMT, 0, 8)
                             .arg(status.st_uid);
        }
        return found.join('\n').toStdString();
    };
    const std::string before = entries();

    desktop.choiceAnswers = {1, 1, 1, 1, 1}; // Ignore, whatever is asked
    Document document;
    document.recovery->offerCopies(nullptr, desktop);
    EXPECT_FALSE(QFileInfo::exists(made));
    EXPECT_EQ(entries(), before);
    ASSERT_EQ(desktop.questions.size(), 1);
    EXPECT_TRUE(desktop.questions[0].text.contains("/art/plain.rlm"));
}

TEST_F(RecoveryCopies, SpeakTheProgramsLanguage) {
    leaveCopy({"/art/forêt.sbk", Written, {{1}}});
    leaveCopy({{}, Written, {{}}}, "refused");
    desktop.choiceAnswers = {1, 0, 1};
    Document document(Language::French);
    document.recovery->offerCopies(nullptr, desktop);
    ASSERT_EQ(desktop.questions.size(), 3);
    EXPECT_EQ(desktop.questions[0].title, "Récupération");
    EXPECT_EQ(desktop.questions[0].text,
              "Des changements non enregistrés de « /art/forêt.sbk » ont été gardés le " +
                  Written.toLocalTime().toString("dd/MM/yyyy 'à' HH:mm:ss") +
                  ".\n\nRécupérer les rouvre, à enregistrer ; Ignorer les garde pour le prochain "
                  "démarrage ; Supprimer les efface.");
    EXPECT_TRUE(desktop.questions[2].text.endsWith(
        "ne peut pas être récupérée : son contenu n'est pas un document que le programme sait "
        "lire.\n\nSupprimer l'efface ; Ignorer la garde."));
}

} // namespace
} // namespace platform
