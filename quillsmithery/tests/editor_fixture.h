#pragma once

#include "platform/scripted_desktop.h"
#include "quillsmithery/ui/editor_widgets.h"
#include "quillsmithery/ui/editor_window.h"

#include <QAction>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace quill::ui {

// The editor on the offscreen platform, with a scripted desktop and a scratch folder as its
// start directory.
class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override { window.show(); }

    template <typename T> T* child(const char* name) {
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    SpriteGrid* grid() { return child<SpriteGrid>("zn"); }
    SpriteList* list() { return child<SpriteList>("ico"); }
    void trigger(const char* action) { child<QAction>(action)->trigger(); }
    QString path(const QString& name) const { return folder.filePath(name); }

    // A cell of the figure the grid shows: the current sprite's, unless "Figure entière" shows
    // a whole frame.
    QPoint cellCenter(int cell) { return grid()->figureCellRect(cell).center(); }
    QColor gridColor(int cell) { return grid()->grab().toImage().pixelColor(cellCenter(cell)); }
    // The colour of a pen indicator, above the pen number written on it.
    QColor indicatorColor(const char* name) {
        QWidget* indicator = child<QWidget>(name);
        return indicator->grab().toImage().pixelColor(indicator->rect().center() - QPoint(0, 30));
    }
    // The colour of sprite pixel (column c, row r) in thumbnail k.
    QColor thumbnailColor(int k, int c, int r) {
        const QRect thumb = SpriteList::thumbnailRect(k, list()->columns());
        return list()->grab().toImage().pixelColor(thumb.left() + 12 + 6 * c,
                                                   thumb.top() + 3 + 4 * r);
    }
    void pressCell(int cell, Qt::MouseButton button) {
        QTest::mousePress(grid(), button, {}, cellCenter(cell));
    }
    // Press on one cell, one pointer move to each of the others, release on the last.
    void stroke(const std::vector<int>& cells, Qt::MouseButton button = Qt::LeftButton,
                Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(grid(), button, modifiers, cellCenter(cells.front()));
        for (int cell : cells)
            moveTo(cell, button, modifiers);
        QTest::mouseRelease(grid(), button, modifiers, cellCenter(cells.back()));
    }
    void moveTo(int cell, Qt::MouseButton held, Qt::KeyboardModifiers modifiers = {}) {
        QMouseEvent move(QEvent::MouseMove, cellCenter(cell), grid()->mapToGlobal(cellCenter(cell)),
                         Qt::NoButton, held, modifiers);
        QApplication::sendEvent(grid(), &move);
    }
    void pickPen(int pen, Qt::MouseButton button) {
        QTest::mousePress(child<QWidget>("col"), button, {}, PenSwatches::swatchRect(pen).center());
    }
    void clickThumbnail(int k) {
        QTest::mouseClick(list(), Qt::LeftButton, {},
                          SpriteList::thumbnailRect(k, list()->columns()).center());
    }
    // The window resized so that its client area is `client`, as a user or a maximise does.
    void resizeClient(QSize client) {
        window.resize(client + window.size() - window.centralWidget()->size());
        QApplication::processEvents();
        ASSERT_EQ(window.centralWidget()->size(), client);
    }
    void zoom(int steps) {
        for (; steps > 0; --steps)
            QTest::keyClick(&window, Qt::Key_Equal, Qt::ControlModifier);
        for (; steps < 0; ++steps)
            QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
    }

    QTemporaryDir folder;
    platform::ScriptedDesktop desktop;
    EditorWindow window{desktop};
};

} // namespace quill::ui
