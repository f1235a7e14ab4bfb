/*
 * Drives the key parameters page through real key and mouse events and checks what it shows, what
 * it refuses and what key it yields. Each test gets a fresh page built over a scripted message-box
 * recorder, so every box the page raises can be counted and read afterwards. The helpers work the
 * drop-down lists with arrow keys and type into whichever part has the focus, following the page's
 * own moves from one part to the next. The settings are isolated once for the whole run. Key type
 * 0 is numerical and 1 is text; length index 0, 1 and 2 stands for 128, 96 and 64 bit.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "gui/support/WindowTestSettings.h"
#include "keys/KeyMaterial.h"
#include "keys/KeyRules.h"
#include "lang/LanguageState.h"
#include "pages/FrameParams.h"
#include "settings/SettingsStore.h"
#include "settings/TextCatalogue.h"
#include "support/ScriptedMessageBoxes.h"
#include "widgets/FlatButton.h"

namespace tarvoss {
namespace {

// Expected text of the error box raised for a refused key; the language test checks the same box
// in German.
constexpr char kInvalidSymbol[] =
    "You have entered a wrong symbol. Please select other key type to resolve the problem.";

// Picks an entry of a drop-down list with the arrow keys, as the user does.
void Choose(QComboBox* combo, int index) {
    while (combo->currentIndex() < index) QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index) QTest::keyClick(combo, Qt::Key_Up);
}

// Clicks near the top-left corner of the named button. The test fails with a crash rather than a
// message if no button has that name.
void ClickButton(TframParams& page, const char* name) {
    auto* button = page.findChild<FlatButton*>(name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
}

// Types each character into whatever field has the focus at that moment.
void TypeIntoFocus(QWidget& window, const QString& text) {
    // The focus widget is looked up again for each character, so typing follows the page when a
    // full part hands the focus on.
    for (const QChar c : text) QTest::keyClick(window.focusWidget(), c.toLatin1());
}

// Types the parts of a key given as "parts joined by -" (a text key: the
// whole text), pressing Tab after a part that did not move on by itself.
void TypeKey(TframParams& page, int keyType, const QString& key) {
    // Always starts at part 1, whatever had the focus before.
    page.KeyPart(1)->setFocus();
    if (keyType == 1) {
        TypeIntoFocus(page, key);
        return;
    }
    // A numerical key is typed part by part. Example "1-22-333-4444-55555": "1" does not fill part
    // 1, so the focus stays and Tab is pressed; an 8-digit part at 128 bit fills its field and
    // moves on by itself, so no Tab is sent.
    for (const QString& part : key.split('-')) {
        QWidget* field = page.focusWidget();
        TypeIntoFocus(page, part);
        if (page.focusWidget() == field) QTest::keyClick(field, Qt::Key_Tab);
    }
}

KeyEntry EntryFromCommandLine(int keyType, int keyLength, const QString& key) {
    KeyEntry entry;
    entry.keyType = keyType;
    entry.keyLength = keyLength;
    // A text key is never split, since its text may hold a '-', as "Sixteen-chars ok" does.
    const QStringList parts = keyType == 1 ? QStringList{key} : key.split('-');
    // Parts beyond the last one given keep their default value. "12345-6789-99999-1" fills
    // parts[0] to parts[3].
    for (int i = 0; i < parts.size(); ++i) entry.parts[i] = parts[i].toStdString();
    return entry;
}

// Returns 1 to 5 for the key part with the focus, or 0 when none of them has it.
int FocusedPart(TframParams& page) {
    for (int part = 1; part <= 5; ++part) {
        if (page.focusWidget() == page.KeyPart(part)) return part;
    }
    return 0;
}

}  // namespace

class ParamsPageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void formatFollowsTypeAndLength_data();
    void formatFollowsTypeAndLength();
    void numericalKeyTakesDigitsOnly_data();
    void numericalKeyTakesDigitsOnly();
    void textKeyTakesAnyCharacterAndNeverMoves();
    void fullPartMovesToTheNext_data();
    void fullPartMovesToTheNext();
    void resetEmptiesHiddenPartsToo();
    void restoreDefaultsKeepsTheAction();
    void hideKeyShowsStarsButKeepsTheKey();
    void typedKeyGivesTheCommandLineKeyWords_data();
    void typedKeyGivesTheCommandLineKeyWords();
    void languageFileReplacesTheTexts();

private:
    // Keeps the settings this run writes (such as the hide-key switch) apart from the user's.
    test::WindowTestSettings settings_;
    // Records every box the page raises instead of showing it; rebuilt for each test, so counts
    // start at zero.
    std::unique_ptr<testing::ScriptedMessageBoxes> boxes_;
    std::unique_ptr<TframParams> page_;
};

void ParamsPageTest::initTestCase() {
    // The hidden-key switch is read from the settings: keep them here.
    QVERIFY(settings_.Isolate());
}

void ParamsPageTest::init() {
    boxes_ = std::make_unique<testing::ScriptedMessageBoxes>();
    // The page is built over the recorder, so each box it raises lands in boxes_.
    page_ = std::make_unique<TframParams>(*boxes_);
    page_->show();
    // Key events are only useful once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(page_.get()));
}

void ParamsPageTest::cleanup() {
    // The page goes first, so it never outlives the recorder it was built with.
    page_.reset();
    boxes_.reset();
}

// firstWidth is the expected width of part 1, resetWidth that of the reset button, for each type
// and length.
void ParamsPageTest::formatFollowsTypeAndLength_data() {
    QTest::addColumn<int>("keyType");
    QTest::addColumn<int>("keyLength");
    QTest::addColumn<int>("firstWidth");
    QTest::addColumn<int>("resetWidth");
    QTest::newRow("numerical 128") << 0 << 0 << 53 << 49;
    QTest::newRow("numerical 96") << 0 << 1 << 53 << 49;
    QTest::newRow("numerical 64") << 0 << 2 << 53 << 45;
    QTest::newRow("text 128") << 1 << 0 << 120 << 45;
    QTest::newRow("text 96") << 1 << 1 << 120 << 45;
    QTest::newRow("text 64") << 1 << 2 << 120 << 45;
}

void ParamsPageTest::formatFollowsTypeAndLength() {
    QFETCH(int, keyType);
    QFETCH(int, keyLength);
    QFETCH(int, firstWidth);
    QFETCH(int, resetWidth);
    // The rule gives how many parts the key has and how many characters each part takes.
    const KeyRule& rule = KeyRuleFor(KeyType(keyType), KeyLength(keyLength));
    const int visibleParts = rule.parts;
    const int maxLength = rule.partCharacters;
    TframParams& page = *page_;
    // Moves the length away from the target first, so the later choice is a real change: for
    // keyLength 2, (2 + 1) % 3 picks index 0.
    Choose(page.KeyLengthCombo(), (keyLength + 1) % 3);
    // Every part holds text, so the emptying done by the change can be seen.
    for (int part = 1; part <= 5; ++part) page.KeyPart(part)->setText("1");

    // Any change of type or length empties the key; a text key empties only
    // its one field.
    Choose(page.KeyTypeCombo(), keyType);
    Choose(page.KeyLengthCombo(), keyLength);
    QVERIFY(page.KeyPart(1)->text().isEmpty());
    for (int part = 1; part <= 5; ++part) {
        const bool visible = part <= visibleParts;
        QCOMPARE(page.KeyPart(part)->isVisible(), visible);
        if (visible) QCOMPARE(page.KeyPart(part)->maxLength(), maxLength);
        // Only a numerical key is checked in every part; a text key empties its one field alone.
        if (keyType == 0) QVERIFY(page.KeyPart(part)->text().isEmpty());
        if (part < 5) {
            // Separators are lblKeySep1 to lblKeySep4, each between two parts; one shows only when
            // a visible part follows it, so 4 visible parts show separators 1 to 3.
            auto* separator = page.findChild<QLabel*>(QString("lblKeySep%1").arg(part));
            QCOMPARE(separator->isVisible(), part < visibleParts);
        }
    }
    QCOMPARE(page.KeyPart(1)->width(), firstWidth);

    const QLineEdit* last = page.KeyPart(visibleParts);
    const auto* reset = page.findChild<FlatButton*>("shpClearKey");
    // The reset button sits 3 pixels right of the last visible part.
    QCOMPARE(reset->x(), last->x() + last->width() + 3);
    QCOMPARE(reset->size(), QSize(resetWidth, 19));
    const QLabel* label = reset->label();
    // The button's label is centred: its middle sits at half the button's width and, in a
    // 19-pixel-high button, at 19 / 2 = 9.
    QCOMPARE(label->x() + label->width() / 2, resetWidth / 2);
    QCOMPARE(label->y() + label->height() / 2, 9);
}

void ParamsPageTest::numericalKeyTakesDigitsOnly_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("refused");
    // Modifiers are stored as int, the type the column holds.
    const int none = Qt::NoModifier;
    QTest::newRow("digit") << int(Qt::Key_7) << "7" << none << "127" << false;
    const int keypad = Qt::KeypadModifier;
    // A keypad digit counts as a digit: "12" becomes "120".
    QTest::newRow("keypad digit") << int(Qt::Key_0) << "0" << keypad << "120" << false;
    // Backspace removes the last digit ("12" to "1") and raises no box.
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << none << "1" << false;
    // An arrow key only moves the cursor, so the text stays "12" with no box.
    QTest::newRow("arrow") << int(Qt::Key_Left) << "" << none << "12" << false;
    QTest::newRow("letter") << int(Qt::Key_A) << "a" << none << "12" << true;
    QTest::newRow("space") << int(Qt::Key_Space) << " " << none << "12" << true;
    const QString eAcute = QString::fromUtf8("é");
    QTest::newRow("above 127") << int(Qt::Key_Eacute) << eAcute << none << "12" << true;
    QTest::newRow("enter") << int(Qt::Key_Return) << "\r" << none << "12" << true;
    QTest::newRow("escape") << int(Qt::Key_Escape) << "\x1b" << none << "12" << true;
    QTest::newRow("ctrl+c") << int(Qt::Key_C) << "\x03" << int(Qt::ControlModifier) << "12" << true;
    QTest::newRow("ctrl+v") << int(Qt::Key_V) << "\x16" << int(Qt::ControlModifier) << "12" << true;
}

void ParamsPageTest::numericalKeyTakesDigitsOnly() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(QString, result);
    QFETCH(bool, refused);
    // A middle part is used, so both neighbours exist.
    QLineEdit* part = page_->KeyPart(3);
    part->setFocus();
    QTest::keyClicks(part, "12");
    // Typing "12" raised no box, so any box counted below comes from the one sent key.
    QVERIFY(boxes_->Boxes().empty());

    // The event carries the row's text and modifiers as given, so control characters and a
    // non-ASCII letter reach the page unchanged.
    QTest::sendKeyEvent(QTest::Click, part, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(part->text(), result);
    // A refused key raises exactly one box and leaves the text as it was.
    QCOMPARE(boxes_->Boxes().size(), std::size_t(refused ? 1 : 0));
    if (refused) {
        QCOMPARE(boxes_->Boxes()[0].kind, std::string("error"));
        QCOMPARE(boxes_->Boxes()[0].text, std::string(kInvalidSymbol));
        QCOMPARE(boxes_->Boxes()[0].caption, std::string("Error"));
    }
}

void ParamsPageTest::textKeyTakesAnyCharacterAndNeverMoves() {
    TframParams& page = *page_;
    Choose(page.KeyTypeCombo(), 1);
    page.KeyPart(1)->setFocus();
    // Of the 21 characters typed, only the first 16 fit the field; the rest are dropped, the focus
    // stays and no box is raised for the space or the punctuation.
    TypeIntoFocus(page, "Key 1234, &tail!+more");
    QCOMPARE(page.KeyPart(1)->text(), QString("Key 1234, &tail!"));
    QCOMPARE(FocusedPart(page), 1);
    QVERIFY(boxes_->Boxes().empty());
}

void ParamsPageTest::fullPartMovesToTheNext_data() {
    QTest::addColumn<int>("keyLength");
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("keyGeneratorShown");
    QTest::addColumn<int>("focusAfter");
    // At 128 bit a part takes 8 digits: 8 hand the focus to part 2, 7 keep it in part 1.
    QTest::newRow("128 bit, 8 digits") << 0 << 1 << "12345678" << false << 2;
    QTest::newRow("128 bit, 7 digits") << 0 << 1 << "1234567" << false << 1;
    QTest::newRow("96 bit, 6 digits") << 1 << 2 << "123456" << false << 3;
    QTest::newRow("64 bit, 5 digits") << 2 << 3 << "12345" << false << 4;
    // At 64 bit part 4 is the last visible part, so a full part 4 keeps the focus.
    QTest::newRow("64 bit, part 4") << 2 << 4 << "12345" << false << 4;
    // Part 5 is last at 128 bit: of 9 digits it keeps "12345678" and the focus stays.
    QTest::newRow("128 bit, part 5") << 0 << 5 << "123456789" << false << 5;
    // With the key generator shown, a full part does not move the focus on.
    QTest::newRow("key generator shown") << 0 << 1 << "12345678" << true << 1;
}

void ParamsPageTest::fullPartMovesToTheNext() {
    QFETCH(int, keyLength);
    QFETCH(int, part);
    QFETCH(QString, digits);
    QFETCH(bool, keyGeneratorShown);
    QFETCH(int, focusAfter);
    TframParams& page = *page_;
    Choose(page.KeyLengthCombo(), keyLength);
    // Set after the length is chosen and before typing, so it governs the moves the typing causes.
    page.SetKeyGeneratorShown(keyGeneratorShown);
    page.KeyPart(part)->setFocus();
    TypeIntoFocus(page, digits);
    QCOMPARE(FocusedPart(page), focusAfter);
    // A digit more than the part takes goes to the next part, if any.
    QCOMPARE(page.KeyPart(part)->text(), digits.left(page.KeyPart(part)->maxLength()));
}

void ParamsPageTest::resetEmptiesHiddenPartsToo() {
    TframParams& page = *page_;
    page.KeyPart(1)->setFocus();
    // 40 digits fill all five numerical parts in turn, 8 each, through the automatic moves.
    TypeIntoFocus(page, "1111111122222222333333334444444455555555");
    // Changing to text hides parts 2 to 5 but empties only the text field.
    Choose(page.KeyTypeCombo(), 1);
    page.KeyPart(1)->setFocus();
    TypeIntoFocus(page, "secret");
    // The hidden part still holds its digits, so the reset below has something to empty.
    QCOMPARE(page.KeyPart(4)->text(), QString("44444444"));

    ClickButton(page, "shpClearKey");
    for (int part = 1; part <= 5; ++part) QVERIFY(page.KeyPart(part)->text().isEmpty());
    // The reset empties the key but leaves the chosen key type.
    QCOMPARE(page.KeyTypeCombo()->currentIndex(), 1);
}

void ParamsPageTest::restoreDefaultsKeepsTheAction() {
    TframParams& page = *page_;
    auto* actions = static_cast<QListWidget*>(page.ActionList());
    // Clicks the centre of the list's second item, which selects decryption.
    QTest::mouseClick(actions->viewport(), Qt::LeftButton, {}, actions->visualItemRect(actions->item(1)).center());
    QCOMPARE(page.SelectedDirection(), Direction::Decrypt);
    Choose(page.KeyTypeCombo(), 1);
    Choose(page.KeyLengthCombo(), 2);
    page.KeyPart(1)->setFocus();
    // Typed into the text key, so the defaults must also empty a key of the other type.
    TypeIntoFocus(page, "12345678");

    ClickButton(page, "shpRestoreDef");
    QCOMPARE(page.findChild<QComboBox*>("cboAlg")->currentIndex(), 0);
    QCOMPARE(page.KeyTypeCombo()->currentIndex(), 0);
    QCOMPARE(page.KeyLengthCombo()->currentIndex(), 0);
    QVERIFY(page.KeyPart(1)->text().isEmpty());
    // Part 5 shows again: the default numerical 128-bit key has five parts.
    QVERIFY(page.KeyPart(5)->isVisible());
    // The chosen direction survives the restore.
    QCOMPARE(page.SelectedDirection(), Direction::Decrypt);
}

void ParamsPageTest::hideKeyShowsStarsButKeepsTheKey() {
    TframParams& page = *page_;
    page.KeyPart(1)->setFocus();
    // 9 digits: 8 fill part 1 and the last goes on to part 2.
    TypeIntoFocus(page, "123456789");

    // The switch is only read when the page is arranged, hence the call after each write.
    SettingsStore::WriteSwitch(kHideKeyValue, true);
    page.ArrangePage();
    QCOMPARE(page.KeyPart(1)->displayText(), QString("********"));
    QCOMPARE(page.KeyPart(2)->displayText(), QString("*"));
    // The key the page hands out is the real digits, not the stars.
    QCOMPARE(page.CurrentKeyEntry().parts[0], std::string("12345678"));

    SettingsStore::WriteSwitch(kHideKeyValue, false);
    page.ArrangePage();
    QCOMPARE(page.KeyPart(1)->displayText(), QString("12345678"));
}

void ParamsPageTest::typedKeyGivesTheCommandLineKeyWords_data() {
    QTest::addColumn<int>("keyType");
    QTest::addColumn<int>("keyLength");
    // Parts joined by '-' for a numerical key; the whole text for a text key.
    QTest::addColumn<QString>("key");  // as given to the command line
    QTest::newRow("numerical 128") << 0 << 0 << "12345678-90123456-78901234-56789012-34567890";
    // Short parts need a Tab to move on, so TypeKey's Tab path is covered.
    QTest::newRow("numerical 128, short parts") << 0 << 0 << "1-22-333-4444-55555";
    QTest::newRow("numerical 96") << 0 << 1 << "123456-654321-999999-000001-424242";
    QTest::newRow("numerical 64") << 0 << 2 << "12345-6789-99999-1";
    // 16 characters, for the 128-bit text key; "8 chars!" below has 8 for 64 bit.
    QTest::newRow("text 128") << 1 << 0 << "Sixteen-chars ok";
    QTest::newRow("text 64") << 1 << 2 << "8 chars!";
}

void ParamsPageTest::typedKeyGivesTheCommandLineKeyWords() {
    QFETCH(int, keyType);
    QFETCH(int, keyLength);
    QFETCH(QString, key);
    TframParams& page = *page_;
    Choose(page.KeyTypeCombo(), keyType);
    Choose(page.KeyLengthCombo(), keyLength);
    TypeKey(page, keyType, key);
    // No part of a valid key may be refused while typing.
    QVERIFY(boxes_->Boxes().empty());

    const KeyEntry typed = page.CurrentKeyEntry();
    const KeyEntry given = EntryFromCommandLine(keyType, keyLength, key);
    // Both entries go through the same reader; the test passes when the typed key and the
    // command-line key read to the same value.
    const Result<CipherKey, KeyProblem> fromPage = ReadKeyEntry(typed);
    const Result<CipherKey, KeyProblem> fromCommandLine = ReadKeyEntry(given);
    QVERIFY(fromPage);
    QVERIFY(fromCommandLine);
    QCOMPARE(fromPage.Value(), fromCommandLine.Value());
    QCOMPARE(typed.keyType, keyType);
    QCOMPARE(typed.keyLength, keyLength);
}

void ParamsPageTest::languageFileReplacesTheTexts() {
    TframParams& page = *page_;
    const QString previousFolder = QDir::currentPath();
    const LanguageState previous = CurrentLanguageState();
    // The language file path is relative, so the working folder is moved to the program's folder
    // for the load.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    SetLanguageState({"Languages/German.lng", false});
    // Leaves the lists away from their first entries, so the checks below can see them set back.
    Choose(page.KeyTypeCombo(), 1);
    Choose(page.KeyLengthCombo(), 2);
    ApplyLanguageTexts();
    page.ArrangePage();
    page.ApplyKeyFormat();
    // Language and folder are restored before any check, so a failed comparison, which ends the
    // test at once, does not leave them changed for later tests.
    SetLanguageState(previous);
    QDir::setCurrent(previousFolder);

    QCOMPARE(page.findChild<QLabel*>("lblKeyType")->text(), QString::fromUtf8("Schlüsseltyp:"));
    QCOMPARE(page.KeyTypeCombo()->itemText(0), QString("Numerisch"));
    QCOMPARE(page.KeyLengthCombo()->itemText(2), QString("64 Bit"));
    QCOMPARE(static_cast<QListWidget*>(page.ActionList())->item(1)->text(), QString::fromUtf8("Entschlüsselung"));
    QCOMPARE(page.ActionCaption(Direction::Decrypt), QString::fromUtf8("Entschlüsseln"));
    QCOMPARE(page.findChild<FlatButton*>("shpHelp")->text(), QString("Hilfe"));
    // The lists are back at their first entries, and the buttons take the
    // file's width.
    QCOMPARE(page.KeyTypeCombo()->currentIndex(), 0);
    QCOMPARE(page.KeyLengthCombo()->currentIndex(), 0);
    QVERIFY(page.KeyPart(5)->isVisible());
    // The width comes from the language file.
    QCOMPARE(page.findChild<FlatButton*>("shpHelp")->width(), 130);

    page.KeyPart(1)->setFocus();
    // 'x' in a numerical part is refused, and the box text must come from the German file too.
    QTest::keyClick(page.KeyPart(1), 'x');
    QVERIFY(QString::fromStdString(boxes_->Boxes().at(0).text)
                .startsWith(QString::fromUtf8("Sie haben ein ungültiges Zeichen")));
}

}  // namespace tarvoss

// The Q_OBJECT class sits in this .cpp file, so its generated moc file is included at the end.
QTEST_MAIN(tarvoss::ParamsPageTest)
#include "ParamsPageTest.moc"
