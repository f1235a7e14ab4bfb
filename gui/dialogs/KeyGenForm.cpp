/*
 * Builds the key generator dialog. Two lists choose a key type and length, the key container lays
 * out fields in that format, and three flat buttons make a random key, hand the key to the
 * wizard's choices, or close the dialog. The constructor creates the widgets before the steps that
 * use them: registering caption texts, applying the format and arranging the buttons. Labels and
 * list entries shared with the Parameters page are taken over when the first button caption
 * receives a language text. Both generating and setting a key read the format from the lists'
 * current indices.
 */
#include "dialogs/KeyGenForm.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "keys/KeyGenerator.h"
#include "lang/LanguageKeys.h"
#include "lang/LanguageState.h"
#include "model/RunChoices.h"
#include "model/Wizard.h"
#include "pages/FrameParams.h"
#include "pages/KeyContainer.h"
#include "pages/KeyFormat.h"
#include "report/ErrorReport.h"
#include "settings/TextCatalogue.h"
#include "widgets/FlatButton.h"

namespace tarvoss {
namespace {

// Layout: the two lists side by side, the key below them, a line, then the
// buttons along the bottom.
constexpr int kMargin = 10;
// The second column starts at 200, so the first list, from 10 to 170, leaves a 30-pixel gap before
// it.
constexpr int kRightColumn = 200;
constexpr int kListWidth = 160;
constexpr int kComboHeight = 22;
constexpr int kLabelHeight = 16;
constexpr int kListLabelTop = 10;
// Lists sit below their captions: 10 + 16 label height + 2 = 28; the key field follows the same
// rule, 62 + 16 + 2 = 80.
constexpr int kListTop = 28;
constexpr int kKeyLabelTop = 62;
constexpr int kKeyTop = 80;
constexpr int kLineTop = 114;
// Buttons start 10 below the line at 114 and end at 148, leaving 10 to the dialog's height of 158.
constexpr int kButtonTop = 124;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 5;

// The built-in English text of one of the dialog's keys.
QString English(std::string_view key) { return EnglishText(kKeyGenSection, key); }

// Every label takes the list width and a fixed height; the parent owns the widget.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(left, top, kListWidth, kLabelHeight);
    return label;
}

// The first entry starts selected, matching the format applied in the constructor.
QComboBox* MakeList(QWidget* parent, const char* name, const QStringList& entries, int left) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(entries);
    combo->setCurrentIndex(0);
    combo->setGeometry(left, kListTop, kListWidth, kComboHeight);
    return combo;
}

// New random texts for the fields in use by `format`, in order, or the
// failure of the system's random source.
SystemResult<std::vector<std::string>> RandomKeyParts(const KeyFormat& format) {
    std::vector<std::string> parts;
    // One text per visible part; parts beyond `visibleParts` get none.
    for (int part = 0; part < format.visibleParts; ++part) {
        // The format chooses text or digit groups, each as long as `maxLength`.
        SystemResult<std::string> text =
            format.text ? RandomKeyText(format.maxLength) : RandomDigitGroup(format.maxLength);
        // The first failure discards any parts already made, so the caller writes no partial key.
        if (!text) return Failure<SystemError>{text.Error()};
        parts.push_back(std::move(text.Value()));
    }
    return parts;
}

// The Parameters page's text of `key` in the current language.
QString ParamsText(std::string_view key) { return LanguageTexts().CurrentText(kParamsSection, key); }

// Items are renamed by position, so `keys` must follow the list's entry order; items past the last
// key keep their text.
void TakeItems(QComboBox* combo, std::initializer_list<std::string_view> keys) {
    int index = 0;
    for (std::string_view key : keys) combo->setItemText(index++, ParamsText(key));
}

}  // namespace

// Controls must exist before the steps after them, each of which reaches into the widgets.
TfrmKeyGen::TfrmKeyGen(MessageBoxes& boxes, QWidget* parent) : QDialog(parent), report_(boxes) {
    setObjectName("frmKeyGen");
    setWindowTitle("Key Generator");
    setFixedSize(kWidth, kHeight);
    CreateControls();
    AddLanguageTexts();
    ApplyKeyFormat();
    ArrangeButtons();
}

void TfrmKeyGen::CreateControls() {
    // Labels start in built-in English; `TakeOverParamsTexts` later replaces them.
    lblKeyType = MakeLabel(this, "lblKeyType", EnglishText(kParamsSection, "Label.KeyType"), kMargin, kListLabelTop);
    cboKeyType = MakeList(this, "cboKeyType", TframParams::KeyTypeEntries(), kMargin);
    lblKeyLength =
        MakeLabel(this, "lblKeyLength", EnglishText(kParamsSection, "Label.KeyLength"), kRightColumn, kListLabelTop);
    cboKeyLength = MakeList(this, "cboKeyLength", TframParams::KeyLengthEntries(), kRightColumn);
    // Only the user's choices apply the format; setting an entry from the
    // program does not.
    connect(cboKeyType, &QComboBox::activated, this, &TfrmKeyGen::cboKeyTypeChange);
    connect(cboKeyLength, &QComboBox::activated, this, &TfrmKeyGen::cboKeyLengthChange);

    lblKey = MakeLabel(this, "lblKey", EnglishText(kParamsSection, "Label.Key"), kMargin, kKeyLabelTop);
    panKeyContainer = new KeyContainer(this);
    panKeyContainer->move(kMargin, kKeyTop);
    // A screen reader names each list by the caption above it.
    lblKeyType->setBuddy(cboKeyType);
    lblKeyLength->setBuddy(cboKeyLength);

    bevSep = new QFrame(this);
    bevSep->setObjectName("bevSep");
    bevSep->setFrameShape(QFrame::HLine);
    bevSep->setFrameShadow(QFrame::Sunken);
    // The line's width here is provisional; `ArrangeButtons` resizes it to the final dialog width.
    bevSep->setGeometry(kMargin, kLineTop, kWidth - 2 * kMargin, 2);

    shpGen = new FlatButton("shpGen", "lblGen", English("Button.GenerateKey"), this);
    shpSetKey = new FlatButton("shpSetKey", "lblSetKey", English("Button.SetKey"), this);
    shpClose = new FlatButton("shpClose", "lblClose", English("Button.Close"), this);
    connect(shpGen, &FlatButton::clicked, this, &TfrmKeyGen::shpGenMouseUp);
    connect(shpSetKey, &FlatButton::clicked, this, &TfrmKeyGen::shpSetKeyMouseUp);
    connect(shpClose, &FlatButton::clicked, this, &TfrmKeyGen::shpCloseMouseUp);
}

void TfrmKeyGen::AddLanguageTexts() {
    TextCatalogue& texts = LanguageTexts();
    // Each caption entry reads and writes its button's text; with `takeOverFirst` the setter first
    // refreshes the shared Parameters texts.
    auto addCaption = [&texts, this](std::string_view key, FlatButton* button, bool takeOverFirst) {
        texts.Add({kKeyGenSection,
                   key,
                   button,
                   [button] { return button->text(); },
                   [this, button, takeOverFirst](const QString& text) {
                       if (takeOverFirst) TakeOverParamsTexts();
                       button->setText(text);
                   },
                   {}});
    };
    // The texts shared with the Parameters page come over right before the
    // dialog's own first key is read.
    addCaption("Button.GenerateKey", shpGen, true);
    // Only the first caption carries the takeover, so the other two do not repeat it.
    addCaption("Button.SetKey", shpSetKey, false);
    addCaption("Button.Close", shpClose, false);
}

void TfrmKeyGen::TakeOverParamsTexts() {
    // A dialog without a wizard keeps its English labels and entries.
    if (wizard_ == nullptr) return;
    lblKey->setText(ParamsText("Label.Key"));
    lblKeyLength->setText(ParamsText("Label.KeyLength"));
    lblKeyType->setText(ParamsText("Label.KeyType"));
    TakeItems(cboKeyLength, {"Label.KeyLength.128Bits", "Label.KeyLength.96Bits", "Label.KeyLength.64Bits"});
    TakeItems(cboKeyType, {"Label.KeyType.Numerical", "Label.KeyType.Text"});
    // The fields keep following the lists: a key made for another type or
    // length does not stay behind under the first entries.
    const bool changed = cboKeyType->currentIndex() != kNumericalKey || cboKeyLength->currentIndex() != kKeyLength128;
    cboKeyType->setCurrentIndex(kNumericalKey);
    cboKeyLength->setCurrentIndex(kKeyLength128);
    if (changed) ApplyKeyFormat();
    // Parts are renamed even without a format change, because the key label's text may have
    // changed language.
    panKeyContainer->NameParts(lblKey->text());
}

void TfrmKeyGen::ArrangeButtons() {
    // The width comes from the current language's size table, or the default.
    const int width = LookupSize(kButtonWidthKey, kDefaultButtonWidth);
    // Wide buttons widen the dialog rather than cover one another.
    const int dialogWidth = std::max(kWidth, 2 * kMargin + 3 * width + 2 * kButtonGap);
    setFixedWidth(dialogWidth);
    bevSep->resize(dialogWidth - 2 * kMargin, bevSep->height());
    // Close is aligned right; Generate starts at the margin with Set key one gap after it.
    shpClose->move(dialogWidth - width - kMargin, kButtonTop);
    shpGen->move(kMargin, kButtonTop);
    shpSetKey->move(shpGen->x() + width + kButtonGap, kButtonTop);
    for (FlatButton* button : {shpGen, shpSetKey, shpClose}) button->Arrange(width, kButtonHeight);
}

void TfrmKeyGen::ApplyKeyFormat() {
    panKeyContainer->ApplyFormat(KeyFormatFor(cboKeyType->currentIndex(), cboKeyLength->currentIndex()));
    // Names follow the format, since applying it can change which fields exist.
    panKeyContainer->NameParts(lblKey->text());
}

void TfrmKeyGen::cboKeyTypeChange() { ApplyKeyFormat(); }

void TfrmKeyGen::cboKeyLengthChange() { ApplyKeyFormat(); }

void TfrmKeyGen::shpGenMouseUp() {
    const SystemResult<std::vector<std::string>> parts =
        RandomKeyParts(KeyFormatFor(cboKeyType->currentIndex(), cboKeyLength->currentIndex()));
    // The fields are left untouched when the random source fails.
    if (!parts) {
        report_.Report(parts.Error());
        return;
    }
    for (std::size_t i = 0; i < parts.Value().size(); ++i) {
        // Key parts are numbered from 1, hence `i + 1`; fields past the generated count keep their
        // text.
        KeyPart(static_cast<int>(i) + 1)->setText(QString::fromStdString(parts.Value()[i]));
    }
}

void TfrmKeyGen::shpSetKeyMouseUp() {
    // Without a wizard the button does nothing and the dialog stays open.
    if (wizard_ == nullptr) return;
    KeyEntry key;
    key.keyType = cboKeyType->currentIndex();
    key.keyLength = cboKeyLength->currentIndex();
    // The field texts go over as typed; nothing checks them here.
    key.parts = panKeyContainer->PartTexts();
    wizard_->Choices().ReplaceKey(std::move(key));
    // The Parameters page is selected before the dialog closes, so it is the page shown
    // afterwards.
    wizard_->SelectPage(Wizard::kParamsPage);
    accept();
}

// Rejecting only hides the dialog; the choices stay as they were.
void TfrmKeyGen::shpCloseMouseUp() { reject(); }

QLineEdit* TfrmKeyGen::KeyPart(int part) const { return panKeyContainer->Part(part); }

}  // namespace tarvoss
