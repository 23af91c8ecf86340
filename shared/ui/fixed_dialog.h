#pragma once

#include <QWidget>

namespace cpc::ui {

// A window of fixed size, with a close box only: a dialog of its owner, centred over it and
// closed by Escape, or a program's only window, centred on the screen unless given a place of its
// own (the one it was left at). It says when it closes, by a button of its own, its close box or
// Escape.
class FixedDialog : public QWidget {
    Q_OBJECT
public:
    FixedDialog(QWidget* parent, QSize clientSize);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
};

} // namespace cpc::ui
