#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStringList>

namespace platform::testing {

// The access key of a menu item's text ("&Ouvrir": 'o'), a null character when it has none.
inline QChar accessKey(const QString& text) {
    for (qsizetype i = text.indexOf(u'&'); i >= 0 && i + 1 < text.size();
         i = text.indexOf(u'&', i + 2))
        if (text[i + 1] != u'&') return text[i + 1].toLower();
    return {};
}

// The items among `items` (and in their submenus) whose access key another item beside them has
// too, as "item"; items without one are not counted.
inline QStringList accessKeyClashes(const QList<QAction*>& items) {
    QStringList clashes;
    QSet<QChar> keys;
    for (QAction* item : items) {
        if (const QChar key = accessKey(item->text()); !key.isNull()) {
            if (keys.contains(key)) clashes << item->text();
            keys.insert(key);
        }
        if (item->menu()) clashes << accessKeyClashes(item->menu()->actions());
    }
    return clashes;
}

inline QStringList accessKeyClashes(const QMenuBar& bar) {
    return accessKeyClashes(bar.actions());
}

} // namespace platform::testing
