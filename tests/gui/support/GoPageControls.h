#pragma once
// The Go! page's controls as a test works and reads them, wherever the page
// is shown (on its own or in the main window), and what tests of a run
// compare them with: the key the tests type and the log's lines.

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <functional>
#include <string>

#include "pages/FrameGo.h"
#include "support/ScriptedMessageBoxes.h"
#include "widgets/FlatButton.h"
#include "widgets/Gauge.h"

namespace tarvoss::test {

// A run of a few files is over long before this; it only bounds a failing test.
inline constexpr int kRunLimit = 60000;  // ms

// The key the tests type: a numerical 128-bit key, part by part.
inline QStringList TestKey() { return {"12345678", "23456789", "34567890", "45678901", "56789012"}; }

// The log's line about one item: its head, the path in quotes, and its end.
inline QString LogLine(const char* head, const std::string& path, const char* end = "OK") {
    return QString("%1 \"%2\"... %3").arg(head, QString::fromStdString(path), end);
}

// The kinds of the recorded boxes, in the order they were shown.
inline QStringList BoxKinds(const testing::ScriptedMessageBoxes& boxes) {
    QStringList kinds;
    for (const testing::RecordedBox& box : boxes.Boxes()) kinds << QString::fromStdString(box.kind);
    return kinds;
}

class GoPageControls {
public:
    explicit GoPageControls(TframGo& page) : page_(page) {}

    template <typename T>
    T* Find(const char* name) const {
        return page_.findChild<T*>(name);
    }
    FlatButton* GoButton() const { return Find<FlatButton>("shpGo"); }
    FlatButton* StopButton() const { return Find<FlatButton>("shpStop"); }
    TCGauge* Gauge(const char* name) const { return Find<TCGauge>(name); }
    QStringList Log() const { return Find<QPlainTextEdit>("txtLog")->toPlainText().split('\n'); }
    QString CurrentFileName() const { return Find<QLabel>("lblCurFileName")->text(); }

    void Click() const { QTest::mouseClick(GoButton(), Qt::LeftButton, {}, QPoint(5, 5)); }
    void ClickStop() const { QTest::mouseClick(StopButton(), Qt::LeftButton, {}, QPoint(5, 5)); }
    // Clicks the action button (or runs `start`) and waits for the run's end.
    bool RunToEnd(const std::function<void()>& start = {}) const {
        QSignalSpy ended(&page_, &TframGo::runEnded);
        start ? start() : Click();
        return ended.wait(kRunLimit) || ended.count() > 0;
    }

private:
    TframGo& page_;
};

}  // namespace tarvoss::test
