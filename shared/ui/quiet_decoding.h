#pragma once

#include <QString>
#include <QtGlobal>

namespace cpc::ui {

// What a picture decoder says while it runs, kept off the program's stderr: libpng writes its
// errors there itself, and Qt's readers their warnings through Qt's messages. Held around the
// decoding calls only, so that a program tells the user in its own words, and may look at what
// the decoder said to choose them. Messages of other threads go on as before.
class QuietDecoding {
public:
    QuietDecoding();
    ~QuietDecoding();
    QuietDecoding(const QuietDecoding&) = delete;
    QuietDecoding& operator=(const QuietDecoding&) = delete;

    // Everything the decoder said up to now.
    QString said();

private:
    int savedError_ = -1;
    int captured_ = -1; // the read end of the pipe that stderr writes into
    QtMessageHandler previous_ = nullptr;
    QString said_;
};

} // namespace cpc::ui
