#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

// What a file command asks of the desktop's file dialog.
struct FileDialogRequest {
    QString title;
    QString filter;        // "Description|*.ext", "Description|*.a;*.b", or pairs: "A|*.a|B|*.b"
    QString presetName;    // the pattern preset in the name field, such as "*.sbk"
    QString document;      // the window's document, empty for work that came from no file
    QString defaultSuffix; // given to a name typed without one; empty: the chosen filter's first
    // Whether saving onto an existing file asks first; a .dsk image is added to, and its files are
    // asked about one by one instead.
    bool confirmOverwrite = true;
    // Where the dialog opens, chosen by Desktop: the folder last used for this kind of file; the
    // first time, the document's folder, else the folder of the program's last dialog, else the
    // user's documents.
    QString initialDirectory = {};
};

// The extension a name typed without one gets when filter `chosen` (its place among the
// request's filters) is the dialog's: the request's own suffix, else that filter's first.
QString suffixForFilter(const FileDialogRequest& request, int chosen);

enum class MessageIcon { None, Critical };

// A dialog of names to edit, one field each, such as the CPC names of a disc's files.
struct NamesRequest {
    QString title;
    QString text; // above the fields
    QStringList names;
    // Why the names as typed cannot be taken, shown under the fields while OK is refused; empty
    // when they can.
    std::function<QString(const QStringList&)> fault;
};

// The answers to "save the changes first?".
enum class SaveChoice { Save, Discard, Cancel };

// The desktop services the programs use. Windows hold a reference to one; the program's
// main() hands them the Qt one, the window tests a scripted one.
class Desktop : public QObject {
    Q_OBJECT

public:
    virtual ~Desktop() = default;

    // The chosen name, or nothing when the dialog was cancelled (empty name or still the preset).
    // The kind of file is the request's default suffix (see initialDirectory).
    std::optional<QString> chooseFileToOpen(QWidget* parent, const FileDialogRequest& request);
    // As above; the dialog asks before a file is replaced.
    std::optional<QString> chooseFileToSave(QWidget* parent, const FileDialogRequest& request);

    // An OK box; an empty title shows the program's name.
    virtual void showMessage(QWidget* parent, const QString& title, const QString& text,
                             MessageIcon icon) = 0;
    // A Yes/No box; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
    // A box with Save, Don't Save and Cancel, in the program's language.
    virtual SaveChoice askSaveChanges(QWidget* parent, const QString& text) = 0;
    // The names as edited and accepted, or nothing when the dialog was cancelled.
    virtual std::optional<QStringList> askNames(QWidget* parent, const NamesRequest& request) = 0;
    // A box with a button for each of `choices` and Cancel: the place of the one pressed, or
    // nothing when cancelled.
    virtual std::optional<int> askChoice(QWidget* parent, const QString& title, const QString& text,
                                         const QStringList& choices) = 0;

    // The clipboard's picture; a null image when it holds none.
    virtual QImage clipboardImage() = 0;
    // Whether the clipboard holds a picture, told without decoding it.
    virtual bool clipboardHasImage() = 0;
    // Puts a picture on the clipboard for other programs to paste.
    virtual void setClipboardImage(const QImage& image) = 0;

    // Whether the desktop names a program for files of this one's kind (an emulator for a
    // snapshot, say); and opening the file in it, false when that failed.
    virtual bool hasProgramFor(const QString& path) = 0;
    virtual bool openInProgram(const QString& path) = 0;

signals:
    // The clipboard's contents changed, put there by this program or by any other.
    void clipboardChanged();

protected:
    // A dialog's answer: the name (empty when cancelled) and the place of the filter chosen.
    struct DialogAnswer {
        QString name;
        int filter = 0;
    };
    virtual DialogAnswer askOpenFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual DialogAnswer askSaveFileName(QWidget* parent, const FileDialogRequest& request) = 0;

    // The folder last chosen for a kind of file ("sbk", "bas"; Any_Kind: for any), empty when none
    // was.
    virtual QString rememberedFolder(const QString& kind) = 0;
    virtual void rememberFolder(const QString& kind, const QString& folder) = 0;

    static constexpr auto Any_Kind = "*";

private:
    std::optional<QString> chooseFile(QWidget* parent, FileDialogRequest request, bool save);
};

} // namespace platform
