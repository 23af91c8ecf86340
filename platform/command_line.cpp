#include "command_line.h"

#include "file_io.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace platform::cli {

namespace {

struct Texts {
    QString commandArgument, commandsHeading, unknownCommand, noCommand, oneInput, missingInput,
        folderInput, specialInput, verbose, help, nothingToWrite, lastOf, sameFile, givenTwice;
};

const Texts& textsIn(Language language) {
    static const Texts french{
        "commande",
        "Commandes :",
        "commande inconnue : %1 (voir --help)",
        "une commande est attendue (voir --help)",
        "un seul fichier est attendu : %1 (voir --help)",
        "fichier introuvable : %1",
        "c'est un dossier, pas un fichier : %1",
        "pas un fichier ordinaire (un tube ou un périphérique) : %1",
        "Dit ce qui a été écrit.",
        "Affiche cette aide.",
        "rien à écrire : %1 (voir --help)",
        " ou ",
        "%1 et %2 désignent le même fichier : rien n'a été écrit",
        "--%1 est donnée plusieurs fois (voir --help)",
    };
    static const Texts english{
        "command",
        "Commands:",
        "unknown command: %1 (see --help)",
        "a command is expected (see --help)",
        "one file is expected: %1 (see --help)",
        "no such file: %1",
        "a folder, not a file: %1",
        "not a regular file (a pipe or a device): %1",
        "Says what was written.",
        "Shows this help.",
        "nothing to write: %1 (see --help)",
        " or ",
        "%1 and %2 name the same file: nothing was written",
        "--%1 is given more than once (see --help)",
    };
    return language == Language::French ? french : english;
}

void installQtTexts(Language language) {
    if (language != Language::French) return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

// Qt's own help option has no French text, and brings Qt's options along.
void addHelp(QCommandLineParser& parser, const Texts& texts) {
    parser.addOption(QCommandLineOption({"h", "help"}, texts.help));
}

// The command's options of the roles given, in order.
std::vector<const Option*> optionsOf(const Command& command,
                                     std::initializer_list<Option::Role> roles) {
    std::vector<const Option*> options;
    for (const Option& option : command.options)
        if (std::find(roles.begin(), roles.end(), option.role) != roles.end())
            options.push_back(&option);
    return options;
}

// "--basic, --binary, --palette ou --dsk"
QString outputList(const std::vector<const Option*>& outputs, const Texts& texts) {
    QString list;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        if (i > 0) list += i + 1 == outputs.size() ? texts.lastOf : QStringLiteral(", ");
        list += "--" + outputs[i]->names.first();
    }
    return list;
}

// A character device named twice (/dev/null, a terminal) takes both outputs whole, one after
// the other; a file would keep only the last, and a FIFO's reader may be gone after the first.
bool takesEveryOutput(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

// "--c game.c" names game.c itself: a value whose file name ends in the first suffix is that
// file, the others beside it.
QString baseOf(const Option& output, const QString& value) {
    if (output.suffixes.isEmpty()) return value;
    const QString& first = output.suffixes.first();
    const bool named = QFileInfo(value).fileName().size() > first.size() &&
                       value.endsWith(first, Qt::CaseInsensitive);
    return named ? value.chopped(first.size()) : value;
}

// The refusal of the first output that names the input, a companion or an earlier output; empty
// when the outputs are all files of their own.
QString sameFileRefusal(const std::vector<const Option*>& outputs, const QCommandLineParser& line,
                        const QString& input, const QStringList& companions, const Texts& texts) {
    struct Named {
        QString path, argument;
        bool output = false;
    };
    std::vector<Named> named{{input, input}};
    for (const QString& companion : companions)
        named.push_back({companion, companion});
    for (const Option* output : outputs) {
        const QString& option = output->names.first();
        if (!line.isSet(option)) continue;
        const QString value = line.value(option);
        const QString argument = "--" + option + " " + value;
        const QString base = baseOf(*output, value);
        for (const QString& suffix :
             output->suffixes.isEmpty() ? QStringList{QString()} : output->suffixes) {
            const QString path = base + suffix;
            for (const Named& earlier : named)
                if (sameFile(path, earlier.path) && !(earlier.output && takesEveryOutput(path)))
                    return texts.sameFile.arg(argument, earlier.argument);
            named.push_back({path, argument, true});
        }
    }
    return {};
}

} // namespace

QString inputRefusal(const QString& path, Language language) {
    const Texts& texts = textsIn(language);
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return texts.missingInput.arg(path);
    if (S_ISDIR(status.st_mode)) return texts.folderInput.arg(path);
    if (!S_ISREG(status.st_mode)) return texts.specialInput.arg(path);
    return {};
}

std::optional<QString> documentArgument(const std::vector<Command>& commands, int argc,
                                        char* argv[]) {
    if (argc != 2) return std::nullopt;
    const QString argument = QFile::decodeName(argv[1]);
    const bool isCommand = std::any_of(commands.begin(), commands.end(),
                                       [&](const Command& c) { return c.name == argument; });
    if (isCommand || argument.startsWith('-') ||
        !inputRefusal(argument, Language::English).isEmpty())
        return std::nullopt;
    return argument;
}

void complain(const QString& text) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(text));
}

bool Run::write(const QString& path, std::span<const std::uint8_t> bytes) const {
    const bool french = language_ == Language::French;
    const auto result = writeFileWhole(path, bytes);
    if (!result) {
        complain(QString(french ? "%1 n'a pas été écrit : %2" : "%1 was not written: %2")
                     .arg(path, result.reason));
        return false;
    }
    tell(QString(french ? "%1 écrit" : "%1 written").arg(path));
    return true;
}

bool Run::write(const QString& path, std::string_view text) const {
    return write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void Run::tell(const QString& text) const {
    if (line_.isSet("verbose")) std::printf("%s\n", qPrintable(text));
}

int runCommands(const ProgramIdentity& program, const std::vector<Command>& commands, int argc,
                char* argv[]) {
    ignoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    // A script reads one line of ours for a refusal, not the decoders' own remarks.
    QLoggingCategory::setFilterRules("qt.*=false");
    QCoreApplication::setApplicationName(program.desktopName);
    QCoreApplication::setApplicationVersion(QStringLiteral(SUITE_VERSION));
    installQtTexts(program.language);
    const Texts& texts = textsIn(program.language);
    const QStringList arguments = QCoreApplication::arguments();

    // First the command, from a parser that knows only the common options.
    QCommandLineParser general;
    QString summary = program.name + "\n\n" + texts.commandsHeading;
    for (const Command& command : commands)
        summary += "\n  " + command.name + " " + command.input + "  " + command.description;
    QStringList names;
    for (const Command& command : commands)
        names << command.name;
    general.setApplicationDescription(summary);
    addHelp(general, texts);
    general.addVersionOption();
    general.addPositionalArgument(texts.commandArgument, names.join(", "));
    general.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    if (!general.parse(arguments)) {
        complain(general.errorText());
        return Usage;
    }
    if (general.isSet("version")) general.showVersion();
    if (general.positionalArguments().isEmpty()) {
        if (general.isSet("help")) general.showHelp(Success);
        complain(texts.noCommand);
        return Usage;
    }
    const QString name = general.positionalArguments().first();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command& c) { return c.name == name; });
    if (command == commands.end()) {
        complain(texts.unknownCommand.arg(name));
        return Usage;
    }

    // Then the command's own line.
    QCommandLineParser line;
    line.setApplicationDescription(program.name + " " + command->name + ": " +
                                   command->description);
    addHelp(line, texts);
    line.addPositionalArgument(command->name, command->description);
    line.addPositionalArgument(command->input, command->inputDescription);
    for (const Option& option : command->options)
        line.addOption(QCommandLineOption(option.names, option.description, option.valueName));
    line.addOption(QCommandLineOption("verbose", texts.verbose));
    if (!line.parse(arguments)) {
        complain(line.errorText());
        return Usage;
    }
    if (line.isSet("help")) line.showHelp(Success);
    const QStringList inputs = line.positionalArguments().mid(1);
    if (inputs.size() != 1) {
        complain(texts.oneInput.arg(command->input));
        return Usage;
    }
    if (const QString refusal = inputRefusal(inputs.first(), program.language);
        !refusal.isEmpty()) {
        complain(refusal);
        return Usage;
    }
    // Only the last value of an option would count: a second output would be lost unsaid.
    for (const Option& option : command->options) {
        if (!option.valueName.isEmpty() && line.values(option.names.first()).size() > 1) {
            complain(texts.givenTwice.arg(option.names.first()));
            return Usage;
        }
    }
    const QString& input = inputs.first();
    const std::vector<const Option*> outputs = optionsOf(*command, {Option::Role::Output});
    if (!outputs.empty() && std::none_of(outputs.begin(), outputs.end(), [&](const Option* o) {
            return line.isSet(o->names.first());
        })) {
        complain(texts.nothingToWrite.arg(outputList(outputs, texts)));
        return Usage;
    }
    const Run run(line, program.language);
    const auto written = optionsOf(*command, {Option::Role::Output, Option::Role::Extra});
    const QStringList companions =
        command->companions ? command->companions(run, input) : QStringList();
    if (const QString refusal = sameFileRefusal(written, line, input, companions, texts);
        !refusal.isEmpty()) {
        complain(refusal);
        return Usage;
    }
    return command->run(run, input);
}

} // namespace platform::cli
