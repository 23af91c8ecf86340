#pragma once

#include <QWidget>

namespace cpc::ui {

// A window of fixed size, with a close box only, centred on the screen: a dialog of its owner,
// or a program's only window. It says when it closes, by a button of its own or its close box.
class FixedDialog : public QWidget {
    Q_OBJECT
public:
    FixedDialog(QWidget* parent, QSize clientSize);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace cpc::ui
