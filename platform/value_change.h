#pragma once

#include <QUndoCommand>
#include <QUndoStack>
#include <functional>
#include <utility>

namespace platform {

// One step of a document's history: the part it changed, as it was and as it became, and how
// to put either back. It keeps only that part (one sprite, one palette), never the document.
template <typename Value> class ValueChange : public QUndoCommand {
public:
    using Apply = std::function<void(const Value&)>;

    ValueChange(const QString& text, Value before, Value after, Apply apply)
        : QUndoCommand(text), before_(std::move(before)), after_(std::move(after)),
          apply_(std::move(apply)) {}

    void undo() override { apply_(before_); }
    // The first call, from QUndoStack::push, finds the change already made: applying it again
    // is harmless.
    void redo() override { apply_(after_); }

private:
    Value before_;
    Value after_;
    Apply apply_;
};

// Puts a change on the history if it changed anything.
template <typename Value>
void recordChange(QUndoStack& history, const QString& text, const Value& before, const Value& after,
                  typename ValueChange<Value>::Apply apply) {
    if (before == after) return;
    history.push(new ValueChange<Value>(text, before, after, std::move(apply)));
}

} // namespace platform
