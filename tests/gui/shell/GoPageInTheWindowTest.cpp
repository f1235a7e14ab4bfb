// The Go! page in the program's real windows, for what needs all of them: a
// start check that fails shows the page concerned with its control focused
// and marked, the window stays usable while a run's error box is up, and
// closing the window or leaving the program during a run waits for the file
// in hand. Message boxes are answered from a script.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "batch/BatchWorker.h"
#include "batch/RunState.h"
#include "gui/support/GoPageControls.h"
#include "gui/support/StartedProgram.h"
#include "gui/support/WindowTestSettings.h"
#include "keys/TextKeyBytes.h"
#include "lang/LanguageState.h"
#include "pages/FrameFiles.h"
#include "pages/FrameGo.h"
#include "pages/FrameParams.h"
#include "report/MessageBoxes.h"
#include "settings/SettingsStore.h"
#include "shell/QtMessageBoxes.h"
#include "support/FakeRunHost.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"
#include "widgets/Colours.h"

namespace tarvoss {
namespace {

using test::BoxKinds;
using test::kRunLimit;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

using ScriptedBoxes = testing::ScriptedMessageBoxes;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The run's error boxes as the window shows them (modeless, real), every
// other box from the script.
class ModelessErrorBoxes final : public MessageBoxes {
public:
    explicit ModelessErrorBoxes(ScriptedBoxes& script) : script_(script) {}

    void ShowInformation(const std::string& text, const std::string& caption) override {
        script_.ShowInformation(text, caption);
    }
    void ShowError(const std::string& text, const std::string& caption) override { script_.ShowError(text, caption); }
    bool AskQuestion(const std::string& text, const std::string& caption, BoxOwner owner) override {
        return script_.AskQuestion(text, caption, owner);
    }
    void OpenError(const std::string& text, const std::string& caption, std::function<void()> dismissed) override {
        real_.OpenError(text, caption, std::move(dismissed));
    }
    void CloseOpenBoxes() override { real_.CloseOpenBoxes(); }

private:
    ScriptedBoxes& script_;
    QtMessageBoxes real_;
};

// The message box on screen, if any.
QMessageBox* VisibleBox() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box != nullptr && box->isVisible()) return box;
    }
    return nullptr;
}

// The program's windows after their first load; the choices are made on the
// Files and Parameters pages, as the user makes them.
struct Program : test::StartedProgram {
    explicit Program(MessageBoxes& boxes) : StartedProgram(boxes), goPage(go()) {
        QApplication::setActiveWindow(&main());
    }

    void InPlace() { files().findChild<QComboBox*>("cboCryptType")->setCurrentIndex(0); }
    void CopyTo(const std::string& destination) {
        files().findChild<QComboBox*>("cboCryptType")->setCurrentIndex(1);
        files().DestinationEdit()->setText(QString::fromStdString(destination));
    }
    // Key type 0 Numerical or 1 Text, length 0 128, 1 96 or 2 64 bit.
    void EnterKey(const QStringList& parts, int type = 0, int length = 0) {
        params().KeyTypeCombo()->setCurrentIndex(type);
        params().KeyLengthCombo()->setCurrentIndex(length);
        params().ApplyKeyFormat();
        for (int part = 0; part < parts.size(); ++part) params().KeyPart(part + 1)->setText(parts[part]);
    }
    void EnterTheKey() { EnterKey(test::TestKey()); }
    // A list of `paths` to transform in place with the tests' key.
    void PrepareInPlace(const std::vector<std::string>& paths) {
        InPlace();
        for (const std::string& path : paths) files().AddPath(path);
        EnterTheKey();
    }

    QString FocusName() {
        QWidget* focus = main().focusWidget();
        return focus != nullptr ? focus->objectName() : QString();
    }

    test::GoPageControls goPage;
};

QColor Background(const QWidget* control) { return control->palette().color(QPalette::Base); }

}  // namespace

class GoPageInTheWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void startChecksInTheirOrder_data();
    void startChecksInTheirOrder();
    void keyCheck_data();
    void keyCheck();
    void leavingDuringARunFinishesTheFileInHand();
    void runErrorBoxLeavesTheWindowUsable();
    void closingDuringARunWaitsWithTheWindowDisabled();

private:
    test::WindowTestSettings settings_;
};

void GoPageInTheWindowTest::initTestCase() { QVERIFY(settings_.Isolate()); }

void GoPageInTheWindowTest::init() {
    QSettings("Mirrowdale", "Tarvoss").clear();
    SettingsStore::WriteSwitch(kShowConfDialogValue, false);
    SetLanguageState({});
}

// Each case passes the checks before `failing` and fails all later ones too,
// so the message shows which check comes first.
void GoPageInTheWindowTest::startChecksInTheirOrder_data() {
    QTest::addColumn<int>("failing");
    QTest::addColumn<bool>("destinationIsAFile");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("marked");
    const GoTexts texts;
    QTest::newRow("1 empty list") << 1 << false << texts.noFileSelected << 1 << "lstFiles" << false;
    QTest::newRow("2 no destination") << 2 << false << texts.destFolderIsEmpty << 1 << "txtDestDir" << true;
    QTest::newRow("2 destination is a file") << 2 << true << texts.destFolderIsEmpty << 1 << "txtDestDir" << true;
    QTest::newRow("3 no action") << 3 << false << texts.actionNotSelected << 2 << "lstAction" << true;
    QTest::newRow("5 empty key") << 5 << false << texts.keyIsTooShort << 2 << "txtKeyPart1" << true;
}

void GoPageInTheWindowTest::startChecksInTheirOrder() {
    QFETCH(int, failing);
    QFETCH(bool, destinationIsAFile);
    QFETCH(QString, message);
    QFETCH(int, page);
    QFETCH(QString, focus);
    QFETCH(bool, marked);
    TempDir dir;
    WriteFile(dir / "a.txt", "data");
    ScriptedBoxes boxes;
    Program program(boxes);
    program.params().SelectAction(std::nullopt);
    program.CopyTo(destinationIsAFile ? dir / "a.txt" : "");
    if (failing > 1) program.files().AddPath(dir / "a.txt");
    if (failing > 2) program.InPlace();
    if (failing > 3) program.params().SelectAction(Direction::Encrypt);
    program.main().SelectPage(TfrmMain::kGoPage);

    program.goPage.Click();

    QCOMPARE(BoxKinds(boxes), QStringList{"information"});
    QCOMPARE(Q(boxes.Boxes()[0].text), message);
    QCOMPARE(Q(boxes.Boxes()[0].caption), QString("Information"));
    QCOMPARE(program.main().SelectedPage(), page);
    QCOMPARE(program.FocusName(), focus);
    QWidget* control = program.main().focusWidget();
    QCOMPARE(Background(control), marked ? kCream : QColor(Qt::white));
    QVERIFY(!program.go().RunUnfinished());
    QVERIFY(!program.go().RunActive());
    QVERIFY(!program.goPage.StopButton()->isVisibleTo(&program.go()));
    QCOMPARE(ReadFile(dir / "a.txt"), std::string("data"));
}

void GoPageInTheWindowTest::keyCheck_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<int>("markedPart");   // 0: the key is accepted
    QTest::addColumn<QString>("message");  // empty: the key is too short
    QTest::newRow("text 15 of 16") << 1 << 0 << QStringList{"abcdefghijklmno"} << 1 << QString();
    QTest::newRow("text 16 of 16") << 1 << 0 << QStringList{"abcdefghijklmnop"} << 0 << QString();
    QTest::newRow("text 12 of 12") << 1 << 1 << QStringList{"abcdefghijkl"} << 0 << QString();
    QTest::newRow("text 11 of 12") << 1 << 1 << QStringList{"abcdefghijk"} << 1 << QString();
    QTest::newRow("numerical 64 bit, four parts") << 0 << 2 << QStringList{"1", "2", "3", "4"} << 0 << QString();
    QTest::newRow("numerical 96 bit, four parts") << 0 << 1 << QStringList{"1", "2", "3", "4"} << 5 << QString();
    QTest::newRow("numerical 128 bit, part 2 empty") << 0 << 0 << QStringList{"1", "", "3", "4", "5"} << 2 << QString();
    QTest::newRow("text outside the code page")
        << 1 << 2 << QStringList{QString::fromUtf8("\u0416\u0416\u0416\u0416ABCD")} << 1
        << QString::fromUtf8(kTextKeyOutsideCodePage);
}

void GoPageInTheWindowTest::keyCheck() {
    QFETCH(int, type);
    QFETCH(int, length);
    QFETCH(QStringList, parts);
    QFETCH(int, markedPart);
    QFETCH(QString, message);
    TempDir dir;
    WriteFile(dir / "a.txt", "data");
    ScriptedBoxes boxes;
    Program program(boxes);
    program.InPlace();
    program.files().AddPath(dir / "a.txt");
    program.EnterKey(parts, type, length);
    program.main().SelectPage(TfrmMain::kGoPage);

    if (markedPart == 0) {
        QVERIFY(program.goPage.RunToEnd());
        QVERIFY(boxes.Boxes().empty());
        QCOMPARE(program.goPage.Log().last(), QString("Encrypting is finished"));
        return;
    }
    program.goPage.Click();
    QCOMPARE(BoxKinds(boxes), QStringList{"information"});
    QCOMPARE(Q(boxes.Boxes()[0].text), message.isEmpty() ? GoTexts().keyIsTooShort : message);
    QCOMPARE(program.main().SelectedPage(), 2);
    QLineEdit* part = program.params().KeyPart(markedPart);
    QCOMPARE(program.main().focusWidget(), part);
    QCOMPARE(Background(part), kCream);
    QVERIFY(!program.go().RunActive());
}

// Closing the windows while a worker waits for the window: the worker is
// released, finishes the file in hand and ends; every file is either as it
// was or wholly encrypted.
void GoPageInTheWindowTest::leavingDuringARunFinishesTheFileInHand() {
    TempDir dir;
    std::filesystem::create_directory(dir / "many");
    const std::string plain(4096, 'p');
    std::vector<std::string> paths;
    for (int i = 0; i < 500; ++i) {
        paths.push_back(dir / ("many/f" + std::to_string(i)));
        WriteFile(paths.back(), plain);
    }
    ScriptedBoxes boxes;
    {
        Program program(boxes);
        program.PrepareInPlace({dir / "many"});
        program.goPage.Click();
        QTRY_VERIFY(program.goPage.CurrentFileName() != "-");
    }

    std::vector<std::string> changed;
    for (const std::string& path : paths) {
        if (ReadFile(path) != plain) changed.push_back(path);
    }
    QVERIFY(!changed.empty());
    testing::FakeRunHost host;
    for (const std::string& path : changed)
        host.rows.push_back(testing::FakeRunHost::FileRow(dir / "many/", path.substr(path.rfind('/') + 1)));
    RunState state;
    QCOMPARE(RunWorker(host, state, host.Inputs(Direction::Decrypt)).failedItems, std::size_t{0});
    for (const std::string& path : changed) QCOMPARE(ReadFile(path), plain);
}

// A run whose first file fails, held in the error box of that file: the
// second file is still untouched.
struct HeldRun {
    TempDir dir;
    std::string failing = dir / "a.txt";
    std::string next = dir / "b.txt";
    ScriptedBoxes script;
    ModelessErrorBoxes boxes{script};
    Program program{boxes};

    HeldRun() {
        WriteFile(failing, "never encrypted");
        WriteFile(next, "plain b");
        program.PrepareInPlace({failing, next});
        program.params().SelectAction(Direction::Decrypt);
        program.main().SelectPage(TfrmMain::kGoPage);
    }
};

void GoPageInTheWindowTest::runErrorBoxLeavesTheWindowUsable() {
    HeldRun run;
    TfrmMain& main = run.program.main();
    QSignalSpy ended(&run.program.go(), &TframGo::runEnded);
    run.program.goPage.Click();
    QTRY_VERIFY(VisibleBox() != nullptr);
    QMessageBox* box = VisibleBox();
    QCOMPARE(box->windowTitle(), QString("Error"));
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QVERIFY(box->text().startsWith("An error has occurred while decrypting file"));
    QVERIFY(box->text().contains(Q(run.failing)));
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    // The toolbar still changes pages, and Stop still asks and stops.
    auto* filesButton = main.findChild<QWidget*>("shpFiles");
    QTest::mousePress(filesButton, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(filesButton, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(main.SelectedPage(), int(TfrmMain::kFilesPage));
    main.SelectPage(TfrmMain::kGoPage);
    run.script.AnswerNext(true);
    run.program.goPage.ClickStop();
    QCOMPARE(BoxKinds(run.script), QStringList{"question"});
    QVERIFY(run.program.go().StopRequested());
    QVERIFY(!run.program.goPage.StopButton()->isVisible());
    QCOMPARE(main.StatusText(), QString("Please wait..."));

    // The worker waits for the box; OK lets it end the run.
    QTest::qWait(100);
    QVERIFY(run.program.go().RunActive());
    box->button(QMessageBox::Ok)->click();
    QVERIFY(ended.wait(kRunLimit) || ended.count() > 0);
    QCOMPARE(run.program.goPage.Log().last(), QString("Decrypting was terminated by user"));
    QCOMPARE(ReadFile(run.next), std::string("plain b"));
}

void GoPageInTheWindowTest::closingDuringARunWaitsWithTheWindowDisabled() {
    HeldRun run;
    TfrmMain& main = run.program.main();
    run.program.goPage.Click();
    QTRY_VERIFY(VisibleBox() != nullptr);

    run.script.AnswerNext(true);
    QVERIFY(!main.close());
    // Closing answered the box; the window stays, disabled, until the worker
    // has finished the file in hand, and then goes.
    QCOMPARE(BoxKinds(run.script), QStringList{"question"});
    QCOMPARE(Q(run.script.Boxes()[0].text), main.CloseQueryText());
    QVERIFY(VisibleBox() == nullptr);
    QVERIFY(main.isVisible());
    QVERIFY(!main.isEnabled());
    QCOMPARE(main.StatusText(), QString("Please wait..."));
    QVERIFY(!main.close());
    QTRY_VERIFY_WITH_TIMEOUT(!main.isVisible(), kRunLimit);
    QVERIFY(!run.program.go().RunActive());
    QCOMPARE(BoxKinds(run.script), QStringList{"question"});
    QCOMPARE(ReadFile(run.next), std::string("plain b"));
}

}  // namespace tarvoss

QTEST_MAIN(tarvoss::GoPageInTheWindowTest)
#include "GoPageInTheWindowTest.moc"
