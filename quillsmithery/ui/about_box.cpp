#include "about_box.h"

#include "shared/ui/geometry.h"
#include "shared/ui/labels.h"

#include <QLabel>
#include <QPushButton>

namespace quill::ui {

using cpc::ui::twipsRect;

namespace {

const QColor Dark_Red(0xC0, 0x00, 0x00);
const QColor Dark_Blue(0x00, 0x00, 0xC0);

QLabel* addLabel(QWidget* editor, const char* name, const QString& text, QRect area,
                 bool bold = false, QColor color = {}) {
    auto* label = new QLabel(text, editor);
    label->setObjectName(name);
    label->setGeometry(area);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    if (color.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
    cpc::ui::growToText(label);
    return label;
}

} // namespace

AboutBox::AboutBox(QWidget* editor) : FixedDialog(editor, twipsRect(0, 0, 4680, 2805).size()) {
    setObjectName("Form3");
    setWindowTitle("A propos de Quillsmithery");
    // The title twice, the back copy 30 twips right and below: a shadow.
    QFont titleFont;
    titleFont.setFamilies({"Times New Roman", "Liberation Serif", "serif"});
    titleFont.setPointSize(24);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    for (const auto& [name, left, top, color] :
         {std::tuple{"Label1", 1320, 240, palette().color(QPalette::Dark)},
          std::tuple{"Label2", 1290, 225, Dark_Red}}) {
        QLabel* title =
            addLabel(this, name, "Quillsmithery", twipsRect(left, top, 2535, 540), false, color);
        title->setFont(titleFont);
        cpc::ui::growToText(title);
    }

    addLabel(this, "Label3", "Version 1.1", twipsRect(3000, 840, 795, 195));
    addLabel(this, "Label4", "Editeur programmé par Tolvane", twipsRect(600, 1080, 3540, 195),
             true);
    addLabel(this, "Label5", "Routine CPC d'affichage des sprites",
             twipsRect(1080, 1440, 2535, 195));
    addLabel(this, "Label6", "écrite par Tolvane en Z80", twipsRect(960, 1680, 2700, 195), true);
    addLabel(this, "Label8", "Merci à tous ceux qui font vivre le CPC !",
             twipsRect(240, 2040, 4335, 195), true, Dark_Red);
    addLabel(this, "Label7", "Contact : voir le guide d'utilisation",
             twipsRect(120, 2400, 3000, 195), true, Dark_Blue);

    auto* image = new QLabel(this);
    image->setObjectName("Image1");
    image->setGeometry(twipsRect(240, 240, 480, 480));
    if (editor) image->setPixmap(editor->windowIcon().pixmap(32, 32));

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Command1");
    ok->setGeometry(twipsRect(3240, 2280, 1335, 375));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this, editor] {
        close();
        if (editor) {
            editor->raise();
            editor->activateWindow();
        }
    });
}

} // namespace quill::ui
