#pragma once

#include <QWidget>

namespace cpc::ui {

// A secondary window of fixed size, with a close box only, centred on the screen; it says
// when it closes, whether by a button of its own or by its close box.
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
