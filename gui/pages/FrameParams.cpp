/*
 * Builds the Parameters page from fixed-position controls, registers their texts with the language
 * catalogue, and keeps the run's choices in step with what the page shows. Selecting an action,
 * changing either key list or editing a part field writes to RunChoices through StoreAction and
 * StoreKey. In the other direction, the choices' keyReplaced and pointedOut signals refill the key
 * fields or mark a control. Only the user's picks in the key-type and key-length lists re-lay the
 * key fields through ApplyKeyFormat. An event filter drops non-digit presses in the part fields of
 * a numerical key, and a part's text change moves the focus on once that part is full.
 */
#include "pages/FrameParams.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include "desktop/ShellServices.h"
#include "lang/LanguageKeys.h"
#include "lang/LanguageState.h"
#include "model/RunChoices.h"
#include "model/Wizard.h"
#include "pages/KeyCharacterFilter.h"
#include "pages/KeyContainer.h"
#include "pages/KeyFormat.h"
#include "pages/PageGeometry.h"
#include "pages/ProtectionImage.h"
#include "report/MessageBoxes.h"
#include "settings/OptionsForm.h"
#include "settings/SettingsStore.h"
#include "settings/TextCatalogue.h"
#include "widgets/Attention.h"
#include "widgets/FlatButton.h"

namespace tarvoss {
namespace {

// Unlike the message text, this caption is not registered with the language catalogue, so a
// language file does not replace it.
constexpr char kInvalidSymbolCaption[] = "Error";

// The row of the action list for each direction: Encryption, then Decryption.
int ActionRow(Direction direction) { return direction == Direction::Encrypt ? 0 : 1; }

// The two headings: bold 16-pixel type in the colour of an active title bar.
const QColor kHeadingColour{10, 36, 106};

// "Reset" sits 3 pixels right of the last visible part: 49 × 19 after five
// digit groups, 45 × 19 after four groups or a text key.
constexpr int kResetGap = 3;
// ArrangePage gives Reset the wide size; ApplyKeyFormat then chooses wide or narrow from the
// number of visible parts.
constexpr int kResetWideWidth = 49;
constexpr int kResetNarrowWidth = 45;
constexpr int kResetHeight = 19;
// Space between "Restore defaults" and "Help".
constexpr int kBottomButtonGap = 5;

// Page layout: two columns of lists under each heading.
constexpr int kMargin = 10;
// X positions of the left and right column, shared by each label and the list under it.
constexpr int kLeftColumn = 20;
constexpr int kRightColumn = 250;
constexpr int kColumnWidth = 220;
constexpr int kListWidth = 160;
constexpr int kComboHeight = 22;
constexpr int kLabelHeight = 16;
// Separator lines run from the left margin to the same margin short of the page's right edge.
constexpr int kLineWidth = kPageWidth - 2 * kMargin;

// The built-in English text of one of the page's keys.
QString English(std::string_view key) { return EnglishText(kParamsSection, key); }

// Controls are placed by absolute geometry rather than by layouts; the object name is set on each
// one.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

// A label over a list of the left or right column.
QLabel* MakeColumnLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    return MakeLabel(parent, name, text, QRect(left, top, kColumnWidth, kLabelHeight));
}

// Headings are 400 × 20 at the left margin; the palette's WindowText role sets the colour of the
// label's text.
QLabel* MakeHeading(QWidget* parent, const char* name, const QString& text, int top) {
    QLabel* heading = MakeLabel(parent, name, text, QRect(kMargin, top, 400, 20));
    QFont font("MS Sans Serif");
    font.setPixelSize(16);
    font.setBold(true);
    heading->setFont(font);
    QPalette palette = heading->palette();
    palette.setColor(QPalette::WindowText, kHeadingColour);
    heading->setPalette(palette);
    return heading;
}

// Each list opens on its first entry, with a fixed kListWidth × kComboHeight size.
QComboBox* MakeList(QWidget* parent, const char* name, const QStringList& entries, QPoint at) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(entries);
    combo->setCurrentIndex(0);
    combo->setGeometry(at.x(), at.y(), kListWidth, kComboHeight);
    return combo;
}

// A 2-pixel sunken horizontal rule across the page.
QFrame* MakeLine(QWidget* parent, const char* name, int top) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(kMargin, top, kLineWidth, 2);
    return line;
}

// Both protection images occupy the same square, 8 pixels below the top and one margin from the
// right edge, so only one may be visible at a time.
QLabel* MakeProtectionImage(QWidget* parent, const char* name, const char* hint, bool enabled) {
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setPixmap(DrawProtectionImage(enabled));
    image->setToolTip(hint);
    image->setGeometry(kPageWidth - kMargin - kProtectionImageSize, 8, kProtectionImageSize, kProtectionImageSize);
    return image;
}

// A flat button's caption as a language row; the label keeps the size of its text.
bool AddButtonCaption(TextCatalogue& catalogue, std::string_view key, FlatButton* button) {
    // The getter and setter read and write the button's text; the trailing empty field leaves the
    // row with no after-change action. Callers here ignore the returned result of Add.
    return catalogue.Add({kParamsSection,
                          key,
                          button,
                          [button] { return button->text(); },
                          [button](const QString& text) { button->setText(text); },
                          {}});
}

}  // namespace

// Without a given RunChoices, the page creates one as its own child, so Qt deletes it together
// with the page. The three stored texts start as built-in English until the catalogue replaces
// them.
TframParams::TframParams(MessageBoxes& boxes, QWidget* parent, RunChoices* choices)
    : QFrame(parent),
      boxes_(boxes),
      choices_(choices != nullptr ? choices : new RunChoices(this)),
      invalidSymbolText_(English("Error.InvalidSymbol")),
      encryptCaption_(EnglishText(kGoSection, "Button.EncryptFiles")),
      decryptCaption_(EnglishText(kGoSection, "Button.DecryptFiles")) {
    setObjectName("framParams");
    setFrameShape(QFrame::NoFrame);
    setGeometry(0, 0, kPageWidth, kPageHeight);
    // Order matters: the controls must exist before their texts are registered, and the key fields
    // are laid out for the lists' first entries before StoreKey reads them.
    CreateControls();
    AddLanguageTexts();
    ApplyKeyFormat();
    StoreAction();
    StoreKey();
    // These connections come after the first stores, so any signal those stores raise does not
    // reach this page.
    connect(choices_, &RunChoices::keyReplaced, this, &TframParams::ShowReplacedKey);
    connect(choices_, &RunChoices::pointedOut, this, &TframParams::MarkChoice);
}

void TframParams::CreateControls() {
    lblAlgParams = MakeHeading(this, "lblAlgParams", English("Label.AlgParams"), 10);
    imgASPDisabled = MakeProtectionImage(this, "imgASPDisabled", "VudeVuruzido protection is enabled", true);
    imgASPEnabled = MakeProtectionImage(this, "imgASPEnabled", "VudeVuruzido Protection is disabled", false);
    // Until ShowProtection is called, only imgASPDisabled is visible.
    imgASPEnabled->hide();

    lblCurAlg = MakeColumnLabel(this, "lblCurAlg", English("Label.Algorithm"), kLeftColumn, 44);
    // The algorithm list holds a single entry.
    cboAlg = MakeList(this, "cboAlg", {kAlgorithmName}, QPoint(kLeftColumn, 62));
    lblAction = MakeColumnLabel(this, "lblAction", English("Label.Action"), kRightColumn, 44);
    lstAction = new QListWidget(this);
    lstAction->setObjectName("lstAction");
    lstAction->addItems({English("Label.Action.Encryption"), English("Label.Action.Decryption")});
    lstAction->setSelectionMode(QAbstractItemView::SingleSelection);
    // At 44 pixels tall, the list shows both rows.
    lstAction->setGeometry(kRightColumn, 62, kListWidth, 44);
    // Choices the user makes run the action choice; SelectAction blocks this.
    connect(lstAction, &QListWidget::itemSelectionChanged, this, &TframParams::StoreAction);
    // Qt calls slots in connection order, so the choices already hold the new direction when
    // actionChosen is emitted.
    connect(lstAction, &QListWidget::itemSelectionChanged, this, &TframParams::lstActionClick);

    bevSep1 = MakeLine(this, "bevSep1", 116);
    lblKeyParams = MakeHeading(this, "lblKeyParams", English("Label.KeyParams"), 128);

    lblKeyType = MakeColumnLabel(this, "lblKeyType", English("Label.KeyType"), kLeftColumn, 162);
    cboKeyType = MakeList(this, "cboKeyType", KeyTypeEntries(), QPoint(kLeftColumn, 180));
    lblKeyLength = MakeColumnLabel(this, "lblKeyLength", English("Label.KeyLength"), kRightColumn, 162);
    cboKeyLength = MakeList(this, "cboKeyLength", KeyLengthEntries(), QPoint(kRightColumn, 180));
    // Only the user's choices apply the format; setting an entry from the
    // program does not.
    connect(cboKeyType, &QComboBox::activated, this, &TframParams::cboKeyTypeChange);
    connect(cboKeyLength, &QComboBox::activated, this, &TframParams::cboKeyLengthChange);
    // The choices follow every change of the lists, whoever makes it.
    connect(cboKeyType, &QComboBox::currentIndexChanged, this, &TframParams::StoreKey);
    connect(cboKeyLength, &QComboBox::currentIndexChanged, this, &TframParams::StoreKey);
    // A screen reader names each list by the caption above it.
    lblCurAlg->setBuddy(cboAlg);
    // The name is copied once here and copied again whenever the caption's language changes.
    lstAction->setAccessibleName(lblAction->text());
    lblKeyType->setBuddy(cboKeyType);
    lblKeyLength->setBuddy(cboKeyLength);

    lblKey = MakeColumnLabel(this, "lblKey", English("Label.Key"), kLeftColumn, 216);
    panKeyContainer = new KeyContainer(this);
    panKeyContainer->move(kLeftColumn, 234);
    // Parts are numbered 1 to kKeyPartCount. Every part stores the key on each change, but only
    // parts before the last get the automatic move, because the last part has no next field. The
    // lambda captures `part` by value, so each connection keeps its own number.
    for (int part = 1; part <= kKeyPartCount; ++part) {
        QLineEdit* field = panKeyContainer->Part(part);
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, &TframParams::StoreKey);
        if (part < kKeyPartCount) {
            connect(field, &QLineEdit::textChanged, this, [this, part] { txtKeyPartChange(part); });
        }
    }
    // Reset is a child of the key container, so its position is relative to that container. It is
    // centred vertically here, and ApplyKeyFormat sets its x.
    shpClearKey = new FlatButton("shpClearKey", "lblClearKey", English("Button.Reset"), panKeyContainer);
    shpClearKey->move(0, (KeyContainer::kHeight - kResetHeight) / 2);
    connect(shpClearKey, &FlatButton::clicked, this, &TframParams::shpClearKeyMouseUp);

    bevSep2 = MakeLine(this, "bevSep2", 318);
    shpRestoreDef = new FlatButton("shpRestoreDef", "lblRestoreDef", English("Button.RestoreDefaults"), this);
    shpHelp = new FlatButton("shpHelp", "lblHelp", English("Button.Help"), this);
    // Only the row is set here: y = 328 with x kept; ArrangePage sets the x positions and sizes.
    for (FlatButton* button : {shpRestoreDef, shpHelp}) button->move(button->x(), 328);
    connect(shpRestoreDef, &FlatButton::clicked, this, &TframParams::shpRestoreDefMouseUp);
    connect(shpHelp, &FlatButton::clicked, this, &TframParams::shpHelpMouseUp);
}

void TframParams::AddLanguageTexts() {
    TextCatalogue& texts = LanguageTexts();
    const std::string_view section = kParamsSection;
    // Registers one row of the action list by its index; the rows come from ActionRow, so they
    // match what SelectedDirection reads.
    auto addListItem = [&](std::string_view key, int row) {
        QListWidget* list = lstAction;
        texts.Add({section,
                   key,
                   list,
                   [list, row] { return list->item(row)->text(); },
                   [list, row](const QString& text) { list->item(row)->setText(text); },
                   {}});
    };
    // Plain pointer copies, captured by value by the after-change lambdas below.
    QComboBox* keyType = cboKeyType;
    QComboBox* keyLength = cboKeyLength;
    texts.AddLabel(section, "Label.AlgParams", lblAlgParams);
    texts.AddLabel(section, "Label.KeyParams", lblKeyParams);
    texts.AddLabel(section, "Label.Algorithm", lblCurAlg);
    // A list view is not named by a buddy label: it takes the caption as its name.
    texts.AddLabel(section, "Label.Action", lblAction, [this] { lstAction->setAccessibleName(lblAction->text()); });
    addListItem("Label.Action.Encryption", ActionRow(Direction::Encrypt));
    addListItem("Label.Action.Decryption", ActionRow(Direction::Decrypt));
    texts.AddLabel(section, "Label.KeyType", lblKeyType);
    texts.AddComboItem(section, "Label.KeyType.Numerical", keyType, 0);
    // After the language text is applied, the list goes back to its first entry. A change of index
    // made from code fires currentIndexChanged, so StoreKey runs, but it does not fire activated.
    texts.AddComboItem(section, "Label.KeyType.Text", keyType, 1, [keyType] { keyType->setCurrentIndex(0); });
    texts.AddLabel(section, "Label.KeyLength", lblKeyLength);
    texts.AddComboItem(section, "Label.KeyLength.128Bits", keyLength, 0);
    texts.AddComboItem(section, "Label.KeyLength.96Bits", keyLength, 1);
    texts.AddComboItem(section, "Label.KeyLength.64Bits", keyLength, 2, [keyLength] { keyLength->setCurrentIndex(0); });
    texts.AddLabel(section, "Label.Key", lblKey);
    AddButtonCaption(texts, "Button.Reset", shpClearKey);
    AddButtonCaption(texts, "Button.Help", shpHelp);
    AddButtonCaption(texts, "Button.RestoreDefaults", shpRestoreDef);
    // The catalogue keeps this string current; txtKeyPartKeyPress reads it at each refused press.
    texts.AddStoredText(section, "Error.InvalidSymbol", this, &invalidSymbolText_);
    // The action button's captions belong to this page but are kept with
    // the Go! page's texts in the language file.
    texts.AddStoredText(kGoSection, "Button.EncryptFiles", this, &encryptCaption_);
    texts.AddStoredText(kGoSection, "Button.DecryptFiles", this, &decryptCaption_);
}

// The blocker suppresses itemSelectionChanged, so neither connected slot runs and actionChosen is
// not emitted. StoreAction is then called directly, so the choices still follow the selection.
void TframParams::SelectAction(std::optional<Direction> direction) {
    const QSignalBlocker quiet(lstAction);
    if (direction) {
        lstAction->setCurrentRow(ActionRow(*direction), QItemSelectionModel::ClearAndSelect);
    } else {
        lstAction->clearSelection();
        // A current row of -1 also removes the current item, not only the selection.
        lstAction->setCurrentRow(-1);
    }
    StoreAction();
}

void TframParams::StoreAction() { choices_->SetChosenDirection(SelectedDirection()); }

void TframParams::StoreKey() { choices_->SetKey(CurrentKeyEntry()); }

// Setting the list indexes fires StoreKey but not activated, so cboKeyTypeChange re-lays the
// fields explicitly.
void TframParams::ShowReplacedKey() {
    // The key is copied first because each setText below runs StoreKey, which replaces the
    // choices' key with the half-filled fields.
    const KeyEntry key = choices_->Key();
    cboKeyType->setCurrentIndex(key.keyType);
    cboKeyLength->setCurrentIndex(key.keyLength);
    cboKeyTypeChange();
    // The page must not move the focus from part to part while the fields
    // are filled.
    fillingKey_ = true;
    const int parts = KeyFormatFor(key.keyType, key.keyLength).visibleParts;
    for (int part = 1; part <= parts; ++part) {
        // Only visible parts are filled: with four visible parts, parts[0] to parts[3] go to
        // fields 1 to 4.
        KeyPart(part)->setText(QString::fromStdString(key.parts[static_cast<std::size_t>(part - 1)]));
    }
    fillingKey_ = false;
}

// The page has controls only for the action and the key parts, so any other choice is ignored; a
// part with no field is skipped.
void TframParams::MarkChoice(RunChoices::Choice choice, int part) {
    switch (choice) {
    case RunChoices::Choice::Action: MarkForAttention(lstAction); break;
    case RunChoices::Choice::KeyPart:
        if (QLineEdit* field = KeyPart(part)) MarkForAttention(field);
        break;
    default: break;
    }
}

std::optional<Direction> TframParams::SelectedDirection() const {
    const QList<QListWidgetItem*> selected = lstAction->selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    // Only the first selected item counts: row 1 gives Decrypt, and any other row gives Encrypt.
    return lstAction->row(selected.first()) == ActionRow(Direction::Decrypt) ? Direction::Decrypt : Direction::Encrypt;
}

QString TframParams::ActionCaption(std::optional<Direction> direction) const {
    // An empty optional never equals Decrypt, so no direction yields the encrypt caption.
    return direction == Direction::Decrypt ? decryptCaption_ : encryptCaption_;
}

void TframParams::lstActionClick() { emit actionChosen(ActionCaption(SelectedDirection())); }

// Builds the format from the lists' current indexes; KeyFormatFor turns an index of -1 into a
// usable form.
void TframParams::ApplyKeyFormat() {
    const KeyFormat format = KeyFormatFor(cboKeyType->currentIndex(), cboKeyLength->currentIndex());
    panKeyContainer->ApplyFormat(format);
    panKeyContainer->NameParts(lblKey->text());
    const QLineEdit* last = panKeyContainer->Part(format.visibleParts);
    // Reset goes 3 pixels right of the last visible part; for a part at x = 200 with width 53,
    // Reset lands at x = 256.
    shpClearKey->move(last->x() + last->width() + kResetGap, shpClearKey->y());
    // Arrange centres the label 24 (or 22) right and 9 below the corner.
    shpClearKey->Arrange(format.visibleParts == kKeyPartCount ? kResetWideWidth : kResetNarrowWidth, kResetHeight);
}

// Button sizes come from LookupSize, which falls back to the defaults.
void TframParams::ArrangePage() {
    const int width = LookupSize(kButtonWidthKey, kDefaultButtonWidth);
    const int height = LookupSize(kButtonHeightKey, kDefaultButtonHeight);
    // Help is right-aligned to the end of the lower separator, and Restore defaults sits one
    // button width plus 5 pixels to its left. If the separator ended at 490 and buttons were 75
    // wide, Help would start at 415 and Restore defaults at 335.
    shpHelp->move(bevSep2->x() + bevSep2->width() - width, shpHelp->y());
    shpHelp->Arrange(width, height);
    shpRestoreDef->move(shpHelp->x() - width - kBottomButtonGap, shpRestoreDef->y());
    shpRestoreDef->Arrange(width, height);
    // Reset gets the wide size here, whatever the current format is.
    shpClearKey->Arrange(kResetWideWidth, kResetHeight);
    ApplyHideKey(HideKeySetting());
}

void TframParams::ApplyHideKey(bool hide) { panKeyContainer->ShowHidden(hide); }

void TframParams::ShowProtection(bool enabled) {
    // Exactly one of the two images is visible after this call.
    imgASPDisabled->setVisible(enabled);
    imgASPEnabled->setVisible(!enabled);
}

void TframParams::ClearAttentionMarks() {
    ClearAttention(lstAction);
    // Clears every part, including parts the current format hides.
    for (int part = 1; part <= kKeyPartCount; ++part) ClearAttention(KeyPart(part));
}

void TframParams::cboKeyTypeChange() { ApplyKeyFormat(); }

void TframParams::cboKeyLengthChange() { ApplyKeyFormat(); }

// Clearing the fields fires their textChanged, so StoreKey records the empty key.
void TframParams::shpClearKeyMouseUp() { panKeyContainer->Clear(); }

// The indexes are set from code, which does not fire activated, so the key format is applied
// explicitly; currentIndexChanged still stores the key.
void TframParams::shpRestoreDefMouseUp() {
    cboAlg->setCurrentIndex(0);
    cboKeyType->setCurrentIndex(kNumericalKey);
    cboKeyLength->setCurrentIndex(kKeyLength128);
    ApplyKeyFormat();
}

void TframParams::shpHelpMouseUp() { ShowHelp(boxes_, kHelpTopicKeyParameters); }

KeyEntry TframParams::CurrentKeyEntry() const {
    KeyEntry entry;
    entry.keyType = cboKeyType->currentIndex();
    entry.keyLength = cboKeyLength->currentIndex();
    entry.parts = panKeyContainer->PartTexts();
    return entry;
}

// The entries' order must match kNumericalKey and kTextKey, because list indexes are used directly
// as key types.
QStringList TframParams::KeyTypeEntries() {
    return {English("Label.KeyType.Numerical"), English("Label.KeyType.Text")};
}

QStringList TframParams::KeyLengthEntries() {
    return {English("Label.KeyLength.128Bits"), English("Label.KeyLength.96Bits"), English("Label.KeyLength.64Bits")};
}

QWidget* TframParams::ActionList() const { return lstAction; }
QComboBox* TframParams::KeyTypeCombo() const { return cboKeyType; }
QComboBox* TframParams::KeyLengthCombo() const { return cboKeyLength; }
QLineEdit* TframParams::KeyPart(int part) const { return panKeyContainer->Part(part); }

bool TframParams::KeyGeneratorShown() const {
    // True when the switch is set, while ShowReplacedKey fills the fields, or while the wizard
    // reports its generator on screen.
    return keyGeneratorShown_ || fillingKey_ || (wizard_ != nullptr && wizard_->KeyGeneratorShown());
}

bool TframParams::HideKeySetting() const {
    // After a load the Settings dialog holds the switches; without one the
    // stored value counts.
    const TfrmOptions* settings = wizard_ != nullptr ? wizard_->SettingsDialog() : nullptr;
    if (settings != nullptr) return settings->HideKey();
    return SettingsStore::ReadSwitch(kHideKeyValue);
}

// The filter is installed only on part fields, but the event is still checked for a key press from
// a QLineEdit inside the container before the cast. Returning true drops the event.
bool TframParams::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->parent() == panKeyContainer &&
        qobject_cast<QLineEdit*>(watched) != nullptr) {
        return txtKeyPartKeyPress(static_cast<QKeyEvent*>(event));
    }
    return QFrame::eventFilter(watched, event);
}

bool TframParams::txtKeyPartKeyPress(QKeyEvent* event) {
    // With a text key every press passes. With a numerical key, only a Refused press is dropped
    // and reported: for example, typing "a" shows the error box, while a digit or Tab goes
    // through.
    if (cboKeyType->currentIndex() != kNumericalKey) return false;
    if (ClassifyForNumericalKey(*event) != TypedCharacter::Refused) return false;
    boxes_.ShowError(invalidSymbolText_.toStdString(), kInvalidSymbolCaption);
    return true;
}

// With a numerical key of any length, the automatic move runs only when neither the generator nor
// a fill is in progress.
void TframParams::txtKeyPartChange(int part) {
    if (KeyGeneratorShown() || cboKeyType->currentIndex() == kTextKey) return;
    const int length = cboKeyLength->currentIndex();
    // A length index that KeyLengthAt does not accept, such as -1 when nothing is selected, stops
    // here.
    if (!KeyLengthAt(length)) return;
    const KeyFormat format = KeyFormatFor(kNumericalKey, length);
    // The last visible part has no next part to move to (part 4 at 64 bit).
    if (part >= format.visibleParts) return;
    // If a part takes 8 characters, typing the 8th digit of part 2 moves the focus to part 3. Tab
    // focus makes QLineEdit select its text, so further typing replaces that text.
    if (KeyPart(part)->text().size() == format.maxLength) {
        KeyPart(part + 1)->setFocus(Qt::TabFocusReason);
    }
}

}  // namespace tarvoss
