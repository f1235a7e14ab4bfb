// The Go! page on its own, over a fake wizard whose choices each test fills
// directly: its layout and texts, the Start action's questions, the Stop
// action, and whole runs over files and folder trees on a temporary folder,
// through the window's real run host. Message boxes are answered from a
// script. The checks that lead to another page's control, and leaving the
// program during a run, are tested in the main window (tests/gui/shell).

#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "batch/BatchWorker.h"
#include "batch/RunState.h"
#include "gui/support/CliRunner.h"
#include "gui/support/FakeWizard.h"
#include "gui/support/GoPageControls.h"
#include "gui/support/WindowTestSettings.h"
#include "lang/LanguageKeys.h"
#include "lang/LanguageState.h"
#include "model/FileListModel.h"
#include "pages/FrameGo.h"
#include "report/MessageBoxes.h"
#include "run/StartChecks.h"
#include "settings/SettingsStore.h"
#include "settings/TextCatalogue.h"
#include "support/FakeRunHost.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"
#include "widgets/Colours.h"

namespace tarvoss {
namespace {

using test::BoxKinds;
using test::LogLine;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

using Box = testing::RecordedBox;
using ScriptedBoxes = testing::ScriptedMessageBoxes;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Scripted boxes that also run `onError` once an error box is recorded.
class BoxesWithErrorHook final : public MessageBoxes {
public:
    explicit BoxesWithErrorHook(ScriptedBoxes& boxes) : boxes_(boxes) {}

    std::function<void()> onError;

    void ShowInformation(const std::string& text, const std::string& caption) override {
        boxes_.ShowInformation(text, caption);
    }
    void ShowError(const std::string& text, const std::string& caption) override {
        boxes_.ShowError(text, caption);
        if (onError) std::exchange(onError, nullptr)();
    }
    bool AskQuestion(const std::string& text, const std::string& caption, BoxOwner owner) override {
        return boxes_.AskQuestion(text, caption, owner);
    }
    bool AskConfirmation(const std::string& text, const std::string& caption, BoxOwner owner) override {
        return boxes_.AskConfirmation(text, caption, owner);
    }

private:
    ScriptedBoxes& boxes_;
};

// A Go! page whose worker thread cannot be made.
class NoThreadGo final : public TframGo {
public:
    using TframGo::TframGo;

protected:
    bool CreateWorker(RunInputs) override { return false; }
};

// The Go! page on its own, as the program's first load leaves it: laid out,
// with Encryption chosen, on show. The test fills the wizard's choices as the
// Files and Parameters pages would.
struct LonePage {
    explicit LonePage(MessageBoxes& boxes, std::unique_ptr<TframGo> made = {})
        : wizard(boxes), page(made ? std::move(made) : std::make_unique<TframGo>(boxes)), go(*page) {
        page->SetWizard(&wizard);
        choices().SetChosenDirection(Direction::Encrypt);
        page->ArrangePage();
        wizard.SelectPage(Wizard::kGoPage);
        page->show();
    }

    RunChoices& choices() { return wizard.Choices(); }

    void InPlace() { choices().SetMode(ProcessingMode::InPlace); }
    void CopyTo(const std::string& destination) {
        choices().SetMode(ProcessingMode::Copy);
        choices().SetDestination(destination);
    }
    // A row for `path`, a file or a folder, as the Files page adds it.
    void Add(const std::string& path) {
        const RowKind kind = std::filesystem::is_directory(path) ? RowKind::Folder : RowKind::File;
        choices().Items().Append({{path, kind}, "", "Added"});
    }
    // Key type 0 Numerical or 1 Text, length 0 128, 1 96 or 2 64 bit.
    void EnterKey(const QStringList& parts, int type = 0, int length = 0) {
        KeyEntry key{type, length, {}};
        for (int part = 0; part < parts.size(); ++part) key.parts[part] = parts[part].toStdString();
        choices().SetKey(key);
    }
    void EnterTheKey() { EnterKey(test::TestKey()); }
    // A list of `paths` to transform in place with the tests' key.
    void PrepareInPlace(const std::vector<std::string>& paths) {
        InPlace();
        for (const std::string& path : paths) Add(path);
        EnterTheKey();
    }
    // Chooses the action of `direction` and runs the Start action, as the
    // menu commands do.
    void StartWithAction(Direction direction) {
        choices().SetChosenDirection(direction);
        page->StartAction();
    }
    // The program's full load of the stored language: the texts, then the layout.
    void LoadStoredLanguage() {
        wizard.LoadStoredLanguage();
        page->ArrangePage();
    }

    test::FakeWizard wizard;
    std::unique_ptr<TframGo> page;
    test::GoPageControls go;
};

// Encrypts `folder` in place with the key the tests type, without the window.
void EncryptWithoutWindow(const std::string& parent, const std::string& name) {
    testing::FakeRunHost host;
    host.rows = {testing::FakeRunHost::FolderRow(parent, name)};
    RunState state;
    QCOMPARE(RunWorker(host, state, host.Inputs(Direction::Encrypt)).outcome, RunOutcome::Completed);
}

}  // namespace

class GoPageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void pageAsDesigned();
    void missingItemQuestion_data();
    void missingItemQuestion();
    void missingItemQuestionText_data();
    void missingItemQuestionText();
    void confirmation_data();
    void confirmation();
    void buttonsReactToReleases();
    void busyPageStartsNoSecondRun();
    void workerThatCannotStart();
    void unusableKeyStartsNoRun_data();
    void unusableKeyStartsNoRun();
    void wholeRunOfFilesAndBack();
    void wholeRunOfAFolderTreeIntoCopies();
    void stopDuringATree_data();
    void stopDuringATree();
    void stopDuringTheLastFileLeavesNoWaitNotice();
    void runAbandonedLeavesThePageStuck();
    void logKeepsItsLastHundredLines();
    void languageTextsReachThePageAndTheRun();
    void textKeyRoundTripWithTheCommandLine();

private:
    test::WindowTestSettings settings_;
};

void GoPageTest::initTestCase() { QVERIFY(settings_.Isolate()); }

void GoPageTest::init() {
    QSettings("Mirrowdale", "Tarvoss").clear();
    SettingsStore::WriteSwitch(kShowConfDialogValue, false);
    SetLanguageState({});
}

void GoPageTest::pageAsDesigned() {
    ScriptedBoxes boxes;
    LonePage lone(boxes);
    const test::GoPageControls& go = lone.go;
    QCOMPARE(go.Find<QPlainTextEdit>("txtLog")->geometry(), QRect(4, 10, 513, 191));
    QCOMPARE(go.Log(), QStringList{"Log is initialized"});
    QCOMPARE(go.CurrentFileName(), QString("-"));
    // The buttons after the load: W × H = 100 × 24, the action button's right
    // edge on the log's right edge, Stop 5 pixels to its left and hidden.
    QCOMPARE(go.GoButton()->geometry(), QRect(417, 310, 100, 24));
    QCOMPARE(go.StopButton()->geometry(), QRect(312, 310, 100, 24));
    QCOMPARE(go.GoButton()->text(), QString("Encrypt"));
    QCOMPARE(go.GoButton()->faceColour(), kButtonFace);
    QVERIFY(!go.StopButton()->isVisibleTo(lone.page.get()));
    // The gauges and the name start 30 pixels right of the file progress label.
    const auto* label = go.Find<QLabel>("lblCurFileProgress");
    const int left = label->x() + label->width() + 30;
    for (const char* name : {"pbCurrent", "pbTotal"}) QCOMPARE(go.Gauge(name)->x(), left);
    QCOMPARE(go.Find<QLabel>("lblCurFileName")->x(), left);
    QCOMPARE(go.Gauge("pbCurrent")->MaxValue(), 100);

    // The caption of Decryption, as the window hands it on when that action
    // is chosen, renames the button and keeps it in place.
    lone.page->SetActionCaption("Decrypt");
    lone.page->ArrangePage();
    QCOMPARE(go.GoButton()->text(), QString("Decrypt"));
    QCOMPARE(go.GoButton()->geometry(), QRect(417, 310, 100, 24));
}

void GoPageTest::missingItemQuestion_data() {
    QTest::addColumn<QStringList>("present");  // of a.txt, b.txt, c.txt
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<bool>("runs");
    QTest::newRow("second missing, Yes") << QStringList{"a.txt", "c.txt"} << true << QStringList{"confirmation"} << 2
                                         << true;
    QTest::newRow("second missing, No") << QStringList{"a.txt", "c.txt"} << false << QStringList{"confirmation"} << 3
                                        << false;
    QTest::newRow("only row missing, Yes")
        << QStringList{} << true << QStringList{"confirmation", "information"} << 0 << false;
}

void GoPageTest::missingItemQuestion() {
    QFETCH(QStringList, present);
    QFETCH(bool, yes);
    QFETCH(QStringList, boxes);
    QFETCH(int, rowsLeft);
    QFETCH(bool, runs);
    TempDir dir;
    ScriptedBoxes scripted;
    LonePage lone(scripted);
    lone.InPlace();
    lone.EnterTheKey();
    const QStringList names = present.isEmpty() ? QStringList{"b.txt"} : QStringList{"a.txt", "b.txt", "c.txt"};
    for (const QString& name : names) {
        WriteFile(dir / name.toStdString(), "data");
        lone.Add(dir / name.toStdString());
    }
    std::filesystem::remove(dir / "b.txt");
    scripted.AnswerNext(yes);

    if (runs) {
        QVERIFY(lone.go.RunToEnd());
    } else {
        lone.go.Click();
    }

    QCOMPARE(BoxKinds(scripted), boxes);
    const Box question = scripted.Boxes()[0];
    QCOMPARE(Q(question.text), QString("The file \"b.txt\" does not exist. Do you want to remove it from the list ?"));
    QCOMPARE(Q(question.caption), QString("Tarvoss"));
    QVERIFY(question.owner == BoxOwner::GoPage);
    QCOMPARE(lone.choices().Items().Count(), std::size_t(rowsLeft));
    if (boxes.size() > 1) QCOMPARE(Q(scripted.Boxes()[1].text), GoTexts().noFileSelected);
    if (runs) {
        QCOMPARE(lone.go.Gauge("pbTotal")->MaxValue(), 2);
        QVERIFY(ReadFile(dir / "a.txt") != "data");
        QVERIFY(ReadFile(dir / "c.txt") != "data");
    }
}

void GoPageTest::missingItemQuestionText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("question");
    QTest::newRow("usual") << "The file \"%file%\" is gone"
                           << "The file \"x.txt\" is gone";
    QTest::newRow("twice") << "-%file% and %file%"
                           << "-x.txt and x.txt";
    QTest::newRow("at the very start, kept") << "%file% is gone, %file%"
                                             << "%file% is gone, x.txt";
}

void GoPageTest::missingItemQuestionText() {
    QFETCH(QString, text);
    QFETCH(QString, question);
    QCOMPARE(ItemMissingQuestion(text, "x.txt"), question);
}

void GoPageTest::confirmation_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes runs") << true;
    QTest::newRow("No leaves everything") << false;
}

void GoPageTest::confirmation() {
    QFETCH(bool, yes);
    SettingsStore::WriteSwitch(kShowConfDialogValue, true);
    TempDir dir;
    WriteFile(dir / "a.txt", "data");
    ScriptedBoxes boxes;
    LonePage lone(boxes);
    lone.PrepareInPlace({dir / "a.txt"});
    boxes.AnswerNext(yes);

    if (yes) {
        QVERIFY(lone.go.RunToEnd());
    } else {
        lone.go.Click();
    }

    QCOMPARE(BoxKinds(boxes), QStringList{"confirmation"});
    QCOMPARE(Q(boxes.Boxes()[0].text), QString("Please, check the following information :\r\n\r\n"
                                               "Encryption algorithm: XTEA\r\n"
                                               "Action: Encryption\r\n"
                                               "Key type: Numerical\r\n"
                                               "Key length: 128 bit\r\n"
                                               "\r\n"
                                               "Is all this information correct ?"));
    QCOMPARE(Q(boxes.Boxes()[0].caption), QString("Tarvoss"));
    QVERIFY(boxes.Boxes()[0].owner == BoxOwner::GoPage);
    QCOMPARE(ReadFile(dir / "a.txt") != "data", yes);
    QCOMPARE(lone.page->RunUnfinished(), false);
    QCOMPARE(lone.go.Log().last(), yes ? QString("Encrypting is finished") : QString("Log is initialized"));
}

void GoPageTest::buttonsReactToReleases() {
    ScriptedBoxes boxes;
    LonePage lone(boxes);
    TframGo& go = *lone.page;
    // The action button acts on every release of the left button, wherever it is.
    go.shpGoMouseDown(Qt::RightButton, {}, QPoint(5, 5));
    go.shpGoMouseUp(Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(boxes.Boxes().empty());
    go.shpGoMouseDown(Qt::LeftButton, {}, QPoint(5, 5));
    go.shpGoMouseUp(Qt::LeftButton, {}, QPoint(900, 900));
    QCOMPARE(BoxKinds(boxes), QStringList{"information"});

    // The Stop button asks only for a release on it, with 3 pixels to spare
    // left of and above it; No changes nothing.
    lone.go.StopButton()->show();
    const struct {
        QPoint at;
        bool asks;
    } releases[] = {{{-4, 0}, false}, {{0, -4}, false}, {{101, 5}, false}, {{-3, -3}, true}, {{100, 24}, true}};
    for (const auto& release : releases) {
        const std::size_t before = boxes.Boxes().size();
        go.shpStopMouseDown(Qt::LeftButton, {}, QPoint(5, 5));
        go.shpStopMouseUp(Qt::LeftButton, {}, release.at);
        QCOMPARE(boxes.Boxes().size(), before + (release.asks ? 1 : 0));
    }
    QCOMPARE(Q(boxes.Boxes().back().text), QString("Do you really want to stop encrypting ?"));
    QVERIFY(boxes.Boxes().back().owner == BoxOwner::None);
    QVERIFY(lone.go.StopButton()->isVisible());
    QVERIFY(!go.StopRequested());
}

void GoPageTest::busyPageStartsNoSecondRun() {
    SettingsStore::WriteSwitch(kShowConfDialogValue, true);
    TempDir dir;
    WriteFile(dir / "a.txt", "data");
    ScriptedBoxes boxes;
    LonePage lone(boxes);
    lone.PrepareInPlace({dir / "a.txt"});
    boxes.AnswerNext(true);
    boxes.AnswerNext(true);

    // The second click and the menu command come while the first run goes.
    QVERIFY(lone.go.RunToEnd([&] {
        lone.go.Click();
        lone.go.Click();
        lone.StartWithAction(Direction::Decrypt);
    }));

    QCOMPARE(BoxKinds(boxes), QStringList{"confirmation"});
    QCOMPARE(lone.wizard.SelectedPage(), 3);
    // The run still encrypts, but its finish line follows the action chosen meanwhile.
    QCOMPARE(lone.go.Log().last(), QString("Decrypting is finished"));
    QCOMPARE(lone.go.Log().count(), 3);
    // Encrypted once: decrypting it once gives the data back.
    boxes.AnswerNext(true);
    QVERIFY(lone.go.RunToEnd([&] { lone.StartWithAction(Direction::Decrypt); }));
    QCOMPARE(ReadFile(dir / "a.txt"), std::string("data"));
}

void GoPageTest::workerThatCannotStart() {
    TempDir dir;
    WriteFile(dir / "a.txt", "data");
    ScriptedBoxes boxes;
    LonePage lone(boxes, std::make_unique<NoThreadGo>(boxes));
    lone.PrepareInPlace({dir / "a.txt"});

    lone.go.Click();

    QCOMPARE(BoxKinds(boxes), QStringList{"error"});
    QCOMPARE(Q(boxes.Boxes()[0].text),
             QString("Cannot start new thread to process the items. Please, restart the application and try again"));
    QCOMPARE(Q(boxes.Boxes()[0].caption), QString("Error"));
    QVERIFY(lone.go.StopButton()->isVisibleTo(lone.page.get()));
    QVERIFY(!lone.go.GoButton()->isBusy());
    QVERIFY(!lone.page->RunUnfinished());
    QVERIFY(!lone.page->RunActive());
}

// A key the start checks let through but that gives no key words (a letter
// pasted into a 96-bit part) is refused before any run starts, after the
// confirmation the user asked for.
void GoPageTest::unusableKeyStartsNoRun_data() {
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("boxKinds");
    QTest::newRow("no confirmation") << false << false << QStringList{"error"};
    QTest::newRow("confirmed, then refused") << true << true << QStringList{"confirmation", "error"};
    QTest::newRow("not confirmed") << true << false << QStringList{"confirmation"};
}

void GoPageTest::unusableKeyStartsNoRun() {
    QFETCH(bool, confirm);
    QFETCH(bool, yes);
    QFETCH(QStringList, boxKinds);
    SettingsStore::WriteSwitch(kShowConfDialogValue, confirm);
    TempDir dir;
    WriteFile(dir / "a.txt", "data");
    ScriptedBoxes boxes;
    LonePage lone(boxes);
    lone.PrepareInPlace({dir / "a.txt"});
    lone.EnterKey({"12", "x4", "5", "6", "7"}, 0, 1);
    if (confirm) boxes.AnswerNext(yes);

    lone.go.Click();

    QCOMPARE(BoxKinds(boxes), boxKinds);
    if (boxKinds.last() == "error") {
        QCOMPARE(Q(boxes.Boxes().back().text), Q(RunTexts{}.keyRefused));
        QCOMPARE(Q(boxes.Boxes().back().caption), QString("Error"));
    }
    QVERIFY(!lone.go.StopButton()->isVisibleTo(lone.page.get()));
    QVERIFY(!lone.page->RunActive());
    QCOMPARE(ReadFile(dir / "a.txt"), std::string("data"));
}

void GoPageTest::wholeRunOfFilesAndBack() {
    TempDir dir;
    const std::string contents[] = {"first file", std::string(70000, 'x'), "third"};
    const std::string paths[] = {dir / "a.txt", dir / "b.bin", dir / "c.txt"};
    for (int i = 0; i < 3; ++i) WriteFile(paths[i], contents[i]);
    ScriptedBoxes boxes;
    LonePage lone(boxes);
    const test::GoPageControls& go = lone.go;
    lone.PrepareInPlace({paths, paths + 3});
    lone.wizard.SetStatusText("Click on the button to start encrypting/decrypting");
    const QString status = lone.wizard.StatusText();

    QVERIFY(go.RunToEnd());

    QVERIFY(boxes.Boxes().empty());
    QCOMPARE(go.Log(), QStringList({LogLine("- Encrypting file", paths[0]), LogLine("- Encrypting file", paths[1]),
                                    LogLine("- Encrypting file", paths[2]), "", "Encrypting is finished"}));
    for (int i = 0; i < 3; ++i) QVERIFY(ReadFile(paths[i]) != contents[i]);
    TCGauge* total = go.Gauge("pbTotal");
    QCOMPARE(total->MinValue(), 0);
    QCOMPARE(total->MaxValue(), 3);
    QCOMPARE(total->Progress(), 3);
    QCOMPARE(total->PercentDone(), 100);
    QTRY_COMPARE(go.Gauge("pbCurrent")->Progress(), 100);
    QCOMPARE(go.CurrentFileName(), QString("-"));
    QVERIFY(!go.GoButton()->isBusy());
    QCOMPARE(go.GoButton()->faceColour(), kButtonFace);
    QVERIFY(!go.StopButton()->isVisible());
    QVERIFY(!lone.page->RunUnfinished());
    QCOMPARE(lone.wizard.StatusText(), status);

    // Decryption chosen, the same Start action decrypts them back.
    QVERIFY(go.RunToEnd([&] { lone.StartWithAction(Direction::Decrypt); }));
    QCOMPARE(go.Log().first(), LogLine("- Decrypting file", paths[0]));
    QCOMPARE(go.Log().last(), QString("Decrypting is finished"));
    for (int i = 0; i < 3; ++i) QCOMPARE(ReadFile(paths[i]), contents[i]);
}

void GoPageTest::wholeRunOfAFolderTreeIntoCopies() {
    TempDir dir;
    std::filesystem::create_directories(dir / "tree/sub/deeper");
    std::filesystem::create_directory(dir / "out");
    const std::vector<std::string> files = {"tree/sub/deeper/z.txt", "tree/sub/y.txt", "tree/x.txt"};
    for (const std::string& file : files) WriteFile(dir / file, "contents of " + file);
    ScriptedBoxes boxes;
    LonePage lone(boxes);
    const test::GoPageControls& go = lone.go;
    lone.Add(dir / "tree");
    lone.CopyTo(dir / "out");
    lone.EnterTheKey();

    QVERIFY(go.RunToEnd());

    QVERIFY(boxes.Boxes().empty());
    QStringList expected;
    for (const std::string& file : files) expected << LogLine("- Encrypting file", dir / file);
    expected << ""
             << "Encrypting is finished";
    QCOMPARE(go.Log(), expected);
    for (const std::string& file : files) {
        QCOMPARE(ReadFile(dir / file), "contents of " + file);
        QVERIFY(std::filesystem::exists(dir / ("out/" + file)));
        QVERIFY(ReadFile(dir / ("out/" + file)) != "contents of " + file);
    }
    QCOMPARE(go.Gauge("pbTotal")->Progress(), 1);
    QCOMPARE(go.Gauge("pbTotal")->MaxValue(), 1);

    // The copies decrypted where they lie give the sources back.
    lone.choices().Items().Remove({0});
    lone.Add(dir / "out/tree");
    lone.InPlace();
    QVERIFY(go.RunToEnd([&] { lone.StartWithAction(Direction::Decrypt); }));
    QCOMPARE(go.Log().last(), QString("Decrypting is finished"));
    for (const std::string& file : files) QCOMPARE(ReadFile(dir / ("out/" + file)), "contents of " + file);
}

// A decrypting run over a tree stops while the error box about its third
// file is up: the user presses Stop and answers the question.
void GoPageTest::stopDuringATree_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes stops before the next file") << true;
    QTest::newRow("No lets the run go on") << false;
}

void GoPageTest::stopDuringATree() {
    QFETCH(bool, yes);
    TempDir dir;
    std::filesystem::create_directory(dir / "tree");
    const std::vector<std::string> names = {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"};
    for (const std::string& name : names) WriteFile(dir / ("tree/" + name), "plain " + name);
    EncryptWithoutWindow(dir.folder(), "tree");
    WriteFile(dir / "tree/c.txt", "short");  // not in the encrypted layout
    ScriptedBoxes boxes;
    BoxesWithErrorHook hooked(boxes);
    LonePage lone(hooked);
    const test::GoPageControls& go = lone.go;
    lone.PrepareInPlace({dir / "tree"});
    lone.choices().SetChosenDirection(Direction::Decrypt);
    hooked.onError = [&] {
        QVERIFY(go.StopButton()->isVisible());
        go.ClickStop();
    };
    boxes.AnswerNext(yes);

    QVERIFY(go.RunToEnd());

    QCOMPARE(BoxKinds(boxes), QStringList({"error", "question"}));
    QCOMPARE(Q(boxes.Boxes()[1].text), QString("Do you really want to stop decrypting ?"));
    const std::string folder = dir / "tree/";
    QStringList expected = {
        LogLine("- Decrypting file", folder + "a.txt"), LogLine("- Decrypting file", folder + "b.txt"),
        LogLine("- Decrypting file", folder + "c.txt", "Error:"), "Read error. Maybe the file was never encrypted."};
    for (const std::string name : {"a.txt", "b.txt"}) QCOMPARE(ReadFile(folder + name), "plain " + name);
    QCOMPARE(ReadFile(folder + "c.txt"), std::string("short"));
    if (yes) {
        expected << "Decrypting was terminated by user";
        QCOMPARE(lone.wizard.StatusText(), QString("Decrypting was terminated by user"));
        QVERIFY(lone.page->RunUnfinished());
        QCOMPARE(go.Gauge("pbTotal")->Progress(), 0);
        for (const std::string name : {"d.txt", "e.txt"}) QVERIFY(ReadFile(folder + name) != "plain " + name);
    } else {
        expected << LogLine("- Decrypting file", folder + "d.txt") << LogLine("- Decrypting file", folder + "e.txt")
                 << ""
                 << "Decrypting is finished";
        QVERIFY(!lone.page->RunUnfinished());
        QCOMPARE(go.Gauge("pbTotal")->Progress(), 1);
    }
    QCOMPARE(go.Log(), expected);
    QCOMPARE(go.StopButton()->isVisible(), false);
    QCOMPARE(go.CurrentFileName(), QString("-"));
    QVERIFY(!go.GoButton()->isBusy());
    QVERIFY(!lone.page->StopRequested());
}

// Stop pressed while the error box about the last file is up comes too late:
// the run ends as a finished run, and the status line shows what it showed
// before Stop asked the user to wait.
void GoPageTest::stopDuringTheLastFileLeavesNoWaitNotice() {
    TempDir dir;
    WriteFile(dir / "a.txt", "never encrypted");
    ScriptedBoxes boxes;
    BoxesWithErrorHook hooked(boxes);
    LonePage lone(hooked);
    lone.PrepareInPlace({dir / "a.txt"});
    lone.choices().SetChosenDirection(Direction::Decrypt);
    lone.wizard.SetStatusText("Click on the button to start encrypting/decrypting");
    const QString hint = lone.wizard.StatusText();
    QString statusWhileTheBoxIsUp;
    hooked.onError = [&] {
        boxes.AnswerNext(true);
        lone.go.ClickStop();
        statusWhileTheBoxIsUp = lone.wizard.StatusText();
    };

    QVERIFY(lone.go.RunToEnd());

    QCOMPARE(BoxKinds(boxes), QStringList({"error", "question"}));
    QCOMPARE(statusWhileTheBoxIsUp, QString("Please wait..."));
    QCOMPARE(lone.go.Log().last(), QString("Decrypting is finished"));
    QCOMPARE(lone.wizard.StatusText(), hint);
}

// A copy folder that cannot be made ends the run; the page stays busy and
// starts nothing more.
void GoPageTest::runAbandonedLeavesThePageStuck() {
    TempDir dir;
    std::filesystem::create_directories(dir / "tree");
    std::filesystem::create_directories(dir / "out");
    WriteFile(dir / "tree/a.txt", "data");
    WriteFile(dir / "out/tree", "a file where the folder would go");
    ScriptedBoxes boxes;
    LonePage lone(boxes);
    const test::GoPageControls& go = lone.go;
    lone.Add(dir / "tree");
    lone.CopyTo(dir / "out");
    lone.EnterTheKey();

    QVERIFY(go.RunToEnd());

    QCOMPARE(BoxKinds(boxes), QStringList{"error"});
    QCOMPARE(Q(boxes.Boxes()[0].text), "Cannot create the folder \"" + Q(dir / "out/tree") +
                                           "\". Please, restart the application and try again.");
    QVERIFY(go.GoButton()->isBusy());
    QCOMPARE(go.GoButton()->faceColour(), kBusyFace);
    QVERIFY(go.StopButton()->isVisibleTo(lone.page.get()));
    QVERIFY(lone.page->RunUnfinished());
    go.Click();
    lone.StartWithAction(Direction::Encrypt);
    QCOMPARE(boxes.Boxes().size(), std::size_t{1});
    QCOMPARE(ReadFile(dir / "tree/a.txt"), std::string("data"));
}

void GoPageTest::logKeepsItsLastHundredLines() {
    TempDir dir;
    std::filesystem::create_directory(dir / "many");
    for (int i = 0; i < 120; ++i) WriteFile(dir / QString("many/f%1").arg(i, 3, 10, QChar('0')).toStdString(), "x");
    ScriptedBoxes boxes;
    LonePage lone(boxes);
    lone.PrepareInPlace({dir / "many"});

    QVERIFY(lone.go.RunToEnd());

    // 120 file lines, the empty line and the finish line: the first 22 left.
    const QStringList log = lone.go.Log();
    QCOMPARE(log.size(), 100);
    QCOMPARE(log.first(), LogLine("- Encrypting file", dir / "many/f022"));
    QCOMPARE(log.mid(97), QStringList({LogLine("- Encrypting file", dir / "many/f119"), "", "Encrypting is finished"}));
}

void GoPageTest::languageTextsReachThePageAndTheRun() {
    SettingsStore::WriteCurrentLanguage("German.lng");
    TempDir dir;
    WriteFile(dir / "a.txt", "data");
    ScriptedBoxes boxes;
    LonePage lone(boxes);
    const test::GoPageControls& go = lone.go;
    // The action's caption lives with the page that offers the actions; the
    // Go! page takes its current text when the language is applied.
    QObject captionOwner;
    QString caption = EnglishText(kGoSection, "Button.EncryptFiles");
    QVERIFY(LanguageTexts().AddStoredText(kGoSection, "Button.EncryptFiles", &captionOwner, &caption));
    lone.LoadStoredLanguage();

    QCOMPARE(go.StopButton()->text(), QString("Anhalten"));
    QCOMPARE(go.GoButton()->text(), QString("Verschlüsseln"));
    QCOMPARE(go.Find<QLabel>("lblTotalProgress")->text(), QString("Gesamtfortschritt:"));
    QCOMPARE(go.Log(), QStringList{"Protokoll gestartet"});
    // The German file's buttons are 130 wide.
    QCOMPARE(go.GoButton()->geometry(), QRect(387, 310, 130, 24));
    QCOMPARE(go.StopButton()->geometry(), QRect(252, 310, 130, 24));
    const auto* label = go.Find<QLabel>("lblCurFileProgress");
    QCOMPARE(go.Gauge("pbTotal")->x(), label->x() + label->width() + 30);

    go.Click();
    QCOMPARE(Q(boxes.Boxes().at(0).text).left(34), QString("Sie haben keine Datei ausgewählt. "));

    lone.PrepareInPlace({dir / "a.txt"});
    QVERIFY(go.RunToEnd());
    QCOMPARE(go.Log(),
             QStringList({LogLine("- Datei wird verschlüsselt", dir / "a.txt"), "", "Verschlüsselung abgeschlossen"}));
}

void GoPageTest::textKeyRoundTripWithTheCommandLine() {
    const QString key = QString::fromUtf8(
        "\u00E4\u00F6\u00FC\u00E4\u00F6\u00FC\u00DF\u00E9"
        "ABCDEFGH");
    TempDir dir;
    const std::string byWindow = dir / "window.txt", byCli = dir / "cli.txt", otherKey = dir / "other.txt";
    for (const std::string& path : {byWindow, byCli, otherKey}) WriteFile(path, "plain " + path);
    const QStringList cli = {"--in-place", "--quiet", "--key-type", "text", "--key", key};
    QVERIFY(test::RunCli(QStringList{"encrypt"} + cli + QStringList{Q(byCli)}));
    // A key that differs only in its last character is another key.
    QVERIFY(test::RunCli(QStringList{"encrypt", "--in-place", "--quiet", "--key-type", "text", "--key",
                                     key.chopped(1) + "X", Q(otherKey)}));
    ScriptedBoxes boxes;
    LonePage lone(boxes);
    lone.InPlace();
    lone.Add(byWindow);
    lone.EnterKey({key}, 1, 0);
    QVERIFY(lone.go.RunToEnd());
    QVERIFY(boxes.Boxes().empty());
    QVERIFY(ReadFile(byWindow) != "plain " + byWindow);

    QVERIFY(test::RunCli(QStringList{"decrypt"} + cli + QStringList{Q(byWindow)}));
    QCOMPARE(ReadFile(byWindow), "plain " + byWindow);
    lone.choices().Items().Remove({0});
    lone.Add(byCli);
    lone.Add(otherKey);
    QVERIFY(lone.go.RunToEnd([&] { lone.StartWithAction(Direction::Decrypt); }));
    QCOMPARE(ReadFile(byCli), "plain " + byCli);
    QVERIFY(ReadFile(otherKey) != "plain " + otherKey);
}

}  // namespace tarvoss

QTEST_MAIN(tarvoss::GoPageTest)
#include "GoPageTest.moc"
