// The key generator as the main window holds it, for what only the window
// does with it: the menu's key generator is the window's own, so its "Set
// key" reaches the window's Parameters page; and the window's load of a
// language lays the generator out again in that language. The generator's
// own behaviour is tested over a fake wizard (tests/gui/dialogs).

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "dialogs/KeyGenForm.h"
#include "gui/support/StartedProgram.h"
#include "gui/support/WindowTestSettings.h"
#include "lang/LanguageState.h"
#include "pages/FrameParams.h"
#include "settings/SettingsStore.h"
#include "support/ScriptedMessageBoxes.h"
#include "widgets/FlatButton.h"

namespace tarvoss {
namespace {

void Click(TfrmKeyGen& dialog, const char* name) {
    QTest::mouseClick(dialog.findChild<FlatButton*>(name), Qt::LeftButton, {}, QPoint(5, 5));
}

}  // namespace

class KeyGenInTheWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void menuGeneratorSetsTheWindowsKey();
    void windowsLoadLaysOutTheGeneratorInItsLanguage();

private:
    test::WindowTestSettings settings_;
};

void KeyGenInTheWindowTest::initTestCase() { QVERIFY(settings_.Isolate()); }

void KeyGenInTheWindowTest::init() {
    QSettings("Mirrowdale", "Tarvoss").clear();
    SettingsStore::WriteSwitch(kShowConfDialogValue, false);
    SetLanguageState({});
}

void KeyGenInTheWindowTest::menuGeneratorSetsTheWindowsKey() {
    testing::ScriptedMessageBoxes boxes;
    test::StartedProgram program(boxes);
    TfrmMain& main = program.main();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    TframParams& params = program.params();
    main.SelectPage(TfrmMain::kParamsPage);
    params.KeyPart(1)->setFocus();

    // F5 opens the generator modally: generate a key there, leave for the
    // Files page, and set the key.
    QStringList key;
    bool shownToThePage = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<TfrmKeyGen*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        shownToThePage = main.KeyGeneratorShown();
        Click(*dialog, "shpGen");
        for (int part = 1; part <= 5; ++part) key << dialog->KeyPart(part)->text();
        main.SelectPage(TfrmMain::kFilesPage);
        Click(*dialog, "shpSetKey");
        // A generator that sets no key stays up; close it so that the
        // failure shows instead of a wait.
        if (dialog->isVisible()) dialog->reject();
    });
    QTest::keySequence(&main, QKeySequence("F5"));

    QCOMPARE(key.size(), 5);
    QVERIFY(shownToThePage);
    QVERIFY(!main.KeyGeneratorShown());
    QCOMPARE(main.SelectedPage(), int(TfrmMain::kParamsPage));
    QCOMPARE(main.focusWidget(), params.KeyPart(1));
    for (int part = 1; part <= 5; ++part) QCOMPARE(params.KeyPart(part)->text(), key[part - 1]);
    QVERIFY(boxes.Boxes().empty());
}

void KeyGenInTheWindowTest::windowsLoadLaysOutTheGeneratorInItsLanguage() {
    testing::ScriptedMessageBoxes boxes;
    test::StartedProgram program(boxes);
    TfrmKeyGen& dialog = *program.main().frmKeyGen();

    SettingsStore::WriteCurrentLanguage("German.lng");
    program.main().ApplyLanguageAndSettings();
    QCOMPARE(dialog.findChild<QLabel*>("lblKey")->text(), program.params().findChild<QLabel*>("lblKey")->text());
    QCOMPARE(dialog.findChild<FlatButton*>("shpGen")->text(), QString::fromUtf8("Schlüssel erzeugen"));
    // The German buttons are 130 wide and do not cover one another.
    QCOMPARE(dialog.findChild<FlatButton*>("shpSetKey")->geometry(), QRect(145, 124, 130, 24));
    QCOMPARE(dialog.findChild<FlatButton*>("shpClose")->geometry(), QRect(dialog.width() - 140, 124, 130, 24));
}

}  // namespace tarvoss

QTEST_MAIN(tarvoss::KeyGenInTheWindowTest)
#include "KeyGenInTheWindowTest.moc"
