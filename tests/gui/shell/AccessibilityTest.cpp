// What a screen reader and a keyboard user meet: every control of every page
// and dialog has a role and a name in the window's language, the drawn
// controls tell their state and value, and Tab reaches every control.

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <set>

#include "dialogs/KeyGenForm.h"
#include "gui/support/WindowTestSettings.h"
#include "lang/LanguageState.h"
#include "pages/FrameGo.h"
#include "pages/FrameParams.h"
#include "settings/OptionsForm.h"
#include "shell/AboutForm.h"
#include "shell/StartUp.h"
#include "support/ScriptedMessageBoxes.h"
#include "widgets/FlatButton.h"
#include "widgets/Gauge.h"

namespace tarvoss {
namespace {

// Roles of things a user acts on or reads a value from.
bool IsControlRole(QAccessible::Role role) {
    static const std::set<QAccessible::Role> controls = {
        QAccessible::Button,       QAccessible::PushButton, QAccessible::CheckBox,    QAccessible::ComboBox,
        QAccessible::EditableText, QAccessible::List,       QAccessible::Table,       QAccessible::Tree,
        QAccessible::ProgressBar,  QAccessible::PageTab,    QAccessible::RadioButton,
    };
    // std::set::contains needs C++20.
    return controls.contains(role);
}

// Every visible control below `window` that has no role or no name, as
// "objectName (role)".
QStringList UnnamedControls(QWidget* window) {
    // Each entry reads "objectName (role N)", so a failing comparison names the offending
    // controls.
    QStringList unnamed;
    // Walks the accessibility tree depth first, using the vector as a stack.
    std::vector<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(window)};
    while (!pending.empty()) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        if (node == nullptr) continue;
        auto* widget = qobject_cast<QWidget*>(node->object());
        // A hidden widget is skipped together with everything below it, since its children are
        // never pushed.
        if (widget != nullptr && !widget->isVisible()) continue;
        // The window itself takes no part in the check, even though it may take the focus.
        const bool takesKeys = widget != nullptr && (widget->focusPolicy() & Qt::TabFocus) && widget != window;
        const QAccessible::Role role = node->role();
        // A control, or anything else the keyboard reaches (a link), needs a
        // role that says what it is and a name.
        if (IsControlRole(role) || takesKeys) {
            // NoRole and Client say nothing about what the control is, so they count as unnamed
            // even with a name.
            const bool vague = role == QAccessible::NoRole || role == QAccessible::Client;
            if (vague || node->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << QString("%1 (role %2)").arg(node->object()->objectName()).arg(int(role));
        }
        // The items of lists and tables are named by their own texts.
        if (role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree) continue;
        // Children come from the accessibility tree, not from the QObject tree.
        for (int i = 0; i < node->childCount(); ++i) pending.push_back(node->child(i));
    }
    return unnamed;
}

// Assumes the widget exists and has an interface; a missing control ends the test with a crash.
QString NameOf(QWidget* control) { return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name); }

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(settings_.Isolate());
        // Accessibility is turned on once, before any window is built.
        QAccessible::setActive(true);
    }
    void init() {
        // Wiping the stored settings and the language state keeps one row's language from reaching
        // the next row.
        QSettings("Mirrowdale", "Tarvoss").clear();
        SetLanguageState({});
    }
    void everyControlHasARoleAndAName_data();
    void everyControlHasARoleAndAName();
    void drawnControlsTellTheirStateAndValue();
    void tabReachesEveryControlOfThePage();

private:
    test::WindowTestSettings settings_;
};

void AccessibilityTest::everyControlHasARoleAndAName_data() {
    QTest::addColumn<QString>("language");  // the Settings dialog's entry
    QTest::addColumn<QString>("goButton");
    QTest::addColumn<QString>("keyPart2");
    QTest::addColumn<QString>("fileList");
    QTest::addColumn<QString>("totalGauge");
    // An empty language keeps the built-in texts and skips the Settings dialog.
    QTest::newRow("built-in") << ""
                              << "Encrypt"
                              << "Key 2"
                              << "Files and folders to process"
                              << "Total progress:";
    QTest::newRow("German") << "Deutsch"
                            << "Verschlüsseln"
                            << "Schlüssel 2"
                            << "Zu verarbeitende Dateien und Ordner"
                            << "Gesamtfortschritt:";
    QTest::newRow("Russian") << "Русский"
                             << "Зашифровать"
                             << "Ключ 2"
                             << "Файлы и папки для обработки"
                             << "Общий прогресс:";
}

void AccessibilityTest::everyControlHasARoleAndAName() {
    QFETCH(QString, language);
    QFETCH(QString, goButton);
    QFETCH(QString, keyPart2);
    QFETCH(QString, fileList);
    QFETCH(QString, totalGauge);
    testing::ScriptedMessageBoxes boxes;
    ProgramWindows windows(boxes, {});
    TfrmMain& main = windows.main();
    main.show();
    // The main window takes up to 5 seconds to settle on page 1.
    QTRY_COMPARE_WITH_TIMEOUT(main.SelectedPage(), 1, 5000);
    if (!language.isEmpty()) {
        TfrmOptions* options = main.frmOptions();
        options->show();
        auto* languages = options->findChild<QComboBox*>("cboCurLang");
        // The language is picked by the text the dialog lists.
        languages->setCurrentIndex(languages->findText(language));
        // The test relies on closing the dialog through its button to put the chosen language into
        // effect.
        QTest::mouseClick(options->findChild<FlatButton*>("shpClose"), Qt::LeftButton, {}, QPoint(10, 10));
    }

    // Pages are shown one at a time, because the walk skips hidden controls.
    for (int page : {1, 2, 3}) {
        main.SelectPage(page);
        // Joining the list gives an empty string only when every control passes, and names the
        // failures otherwise.
        QCOMPARE(UnnamedControls(&main).join(", "), QString());
    }
    QCOMPARE(NameOf(main.framGo()->findChild<QWidget*>("shpGo")), goButton);
    QCOMPARE(NameOf(main.findChild<QWidget*>("txtKeyPart2")), keyPart2);
    QCOMPARE(NameOf(main.findChild<QWidget*>("lstFiles")), fileList);
    QCOMPARE(NameOf(main.findChild<QWidget*>("pbTotal")), totalGauge);

    // Each dialog is shown for its check, since hidden controls are skipped, then hidden again.
    for (QDialog* dialog : std::initializer_list<QDialog*>{main.frmKeyGen(), main.frmOptions(), main.frmAbout()}) {
        dialog->show();
        QCOMPARE(UnnamedControls(dialog).join(", "), QString());
        dialog->hide();
    }
}

void AccessibilityTest::drawnControlsTellTheirStateAndValue() {
    testing::ScriptedMessageBoxes boxes;
    ProgramWindows windows(boxes, {});
    TfrmMain& main = windows.main();
    main.show();
    QTRY_COMPARE_WITH_TIMEOUT(main.SelectedPage(), 1, 5000);

    // A toolbar button is a page tab, selected while its page is on show;
    // pressing it shows the page.
    QAccessibleInterface* paramsTab = QAccessible::queryAccessibleInterface(main.findChild<QWidget*>("shpParams"));
    QCOMPARE(paramsTab->role(), QAccessible::PageTab);
    QCOMPARE(paramsTab->text(QAccessible::Name), QString("Parameters"));
    QVERIFY(!paramsTab->state().selected);
    // The press goes through the accessibility action, not a mouse click.
    paramsTab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(main.SelectedPage(), 2);
    QVERIFY(paramsTab->state().selected);

    // A flat button is a button; pressing it clicks it.
    auto* help = main.findChild<FlatButton*>("shpRestoreDef");
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(help);
    QCOMPARE(button->role(), QAccessible::Button);
    // The button's inner label is not exposed as a child of its own.
    QCOMPARE(button->childCount(), 0);
    QSignalSpy clicked(help, &FlatButton::clicked);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), 1);

    // A gauge is a progress bar with its value.
    auto* gauge = main.findChild<TCGauge*>("pbTotal");
    gauge->SetMaxValue(8);
    gauge->SetProgress(2);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(gauge);
    QCOMPARE(bar->role(), QAccessible::ProgressBar);
    QCOMPARE(bar->valueInterface()->currentValue().toLongLong(), 2);
    QCOMPARE(bar->valueInterface()->maximumValue().toLongLong(), 8);
    // 2 of 8 is 2 * 100 / 8 = 25, read back as "25 %".
    QCOMPARE(bar->text(QAccessible::Value), QString("25 %"));
}

void AccessibilityTest::tabReachesEveryControlOfThePage() {
    testing::ScriptedMessageBoxes boxes;
    ProgramWindows windows(boxes, {});
    TfrmMain& main = windows.main();
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QTRY_COMPARE_WITH_TIMEOUT(main.SelectedPage(), 1, 5000);
    // An action is chosen before the pages are walked with Tab.
    main.framParams()->SelectAction(Direction::Encrypt);
    main.framParams()->lstActionClick();

    for (int page : {1, 2, 3}) {
        main.SelectPage(page);
        std::set<QWidget*> reached;
        // 40 Tab presses per page; the widget with the focus is recorded before each press, so a
        // page with more tab stops than that fails the check.
        for (int step = 0; step < 40; ++step) {
            reached.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (QWidget* control : main.findChildren<QWidget*>()) {
            // Only controls the keyboard can actually reach are required: visible, enabled and
            // taking Tab focus.
            if (!control->isVisible() || !control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus)) continue;
            QVERIFY2(reached.contains(control),
                     qPrintable(QString("page %1: %2").arg(page).arg(control->objectName())));
        }
    }

    // Space on the action button starts the run; it stops at the empty list.
    main.SelectPage(3);
    // Showing page 3 again puts the focus on the action button.
    QCOMPARE(QApplication::focusWidget(), main.framGo()->findChild<QWidget*>("shpGo"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // With no files listed, the run stops with exactly one box, captioned "Information".
    QCOMPARE(boxes.Boxes().size(), 1u);
    QCOMPARE(boxes.Boxes()[0].caption, std::string("Information"));
}

}  // namespace tarvoss

QTEST_MAIN(tarvoss::AccessibilityTest)
#include "AccessibilityTest.moc"
