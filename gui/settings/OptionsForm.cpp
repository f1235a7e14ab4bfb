/*
 * Builds the fixed-size settings dialog and moves its choices between the widgets and the settings
 * store. Each showing reloads the widgets from the store (LoadSettings), and the Close button
 * writes them back (StoreSettings) and accepts the dialog. Two combo boxes run in parallel: the
 * visible one holds language display names, the hidden one the file names at the same indices,
 * with the English entry at index 0 of both. The getters at the end read the check boxes, not the
 * store.
 */
#include "settings/OptionsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>

#include "install/ProgramFolder.h"
#include "lang/LanguageFiles.h"
#include "lang/LanguageKeys.h"
#include "platform/FileSystem.h"
#include "report/MessageBoxes.h"
#include "settings/SettingsStore.h"
#include "settings/TextCatalogue.h"
#include "widgets/FlatButton.h"

namespace tarvoss {
namespace {

// The dialog's fixed client size, from which the widths are derived: a bevel at x = 8 is 323 - 16
// = 307 wide, and the Close button sits at 215, 175.
constexpr int kClientWidth = 323;
constexpr int kClientHeight = 207;

QFrame* MakeBevel(const QString& name, int top, QWidget* parent) {
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(name);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(8, top, kClientWidth - 16, 2);
    return bevel;
}

QCheckBox* MakeCheckBox(const QString& name, const QString& text, int top, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setGeometry(16, top, kClientWidth - 32, 17);
    return box;
}

// The language's text, as read from the file (UTF-8); file names keep their
// bytes through the local file-name encoding.
QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }
QString FromFileName(const std::string& name) { return QFile::decodeName(name.c_str()); }

QString EnglishEntry() { return QString::fromUtf8(kEnglishLanguage.data(), kEnglishLanguage.size()); }

}  // namespace

TfrmOptions::TfrmOptions(MessageBoxes& boxes, QWidget* parent) : QDialog(parent), boxes_(boxes) {
    SettingsStore::CreateKey();
    setObjectName("frmOptions");
    // The caption is the text of the menu item that shows the dialog.
    setWindowTitle(EnglishText(kMainFormSection, "Menu.View.Settings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(QFont("MS Sans Serif", 8));
    setFixedSize(kClientWidth, kClientHeight);

    Label1 = new QLabel("Options", this);
    Label1->setObjectName("Label1");
    QFont heading = font();
    heading.setBold(true);
    heading.setPixelSize(16);
    Label1->setFont(heading);
    Label1->setStyleSheet("color: navy");
    Label1->setGeometry(12, 8, 200, 20);
    Bevel1 = MakeBevel("Bevel1", 34, this);

    lblCurLang = new QLabel("Current language:", this);
    lblCurLang->setObjectName("lblCurLang");
    lblCurLang->setGeometry(16, 50, 100, 17);
    cboCurLang = new QComboBox(this);
    cboCurLang->setObjectName("cboCurLang");
    cboCurLang->setEditable(false);
    cboCurLang->setGeometry(120, 46, 187, 22);
    lblCurLang->setBuddy(cboCurLang);
    // Hidden twin of cboCurLang: its entry at each index is the file name of the language shown at
    // that index, and StoreSettings stores it.
    cboLangFiles = new QComboBox(this);
    cboLangFiles->setObjectName("cboLangFiles");
    cboLangFiles->setVisible(false);

    cbHideKey = MakeCheckBox("cbHideKey", "Hide entered symbols of key ", 80, this);
    cbShowLog = MakeCheckBox("cbShowLog", "Show log", 100, this);
    cbShowLog->setChecked(true);
    // Always checked and disabled; no setting is read or written for it.
    cbShowLog->setEnabled(false);
    cbShowConfDialog = MakeCheckBox("cbShowConfDialog", "Show confirmation dialog", 120, this);
    cbShowErrs = MakeCheckBox("cbShowErrs", "Show errors while encrypting/decrypting", 140, this);

    Bevel2 = MakeBevel("Bevel2", 166, this);
    shpClose = new FlatButton("shpClose", "lblClose", "Close", this);
    shpClose->setGeometry(kClientWidth - 108, kClientHeight - 32, 100, 24);
    shpClose->Arrange(100, 24);
    // Only Close stores; closing the window otherwise stores nothing, and the next showing reloads
    // the stored values.
    connect(shpClose, &FlatButton::clicked, this, &TfrmOptions::StoreSettings);
}

void TfrmOptions::showEvent(QShowEvent* event) {
    LoadSettings();
    QDialog::showEvent(event);
}

void TfrmOptions::LoadSettings() {
    SetProgramDataFolderCurrent();

    const QString stored = SettingsStore::ReadCurrentLanguage();
    cboCurLang->clear();
    cboLangFiles->clear();
    cboCurLang->addItem(EnglishEntry());
    cboLangFiles->addItem(EnglishEntry());
    // Stays -1 when no listed file matches the stored name, and index 0, the English entry, is
    // then selected. Example: with English and two files, a stored name equal to the second file's
    // gives count 3 - 1 = 2.
    int selected = -1;
    for (const LanguageFileEntry& language : ListLanguageFiles(std::string(kLanguagesFolder))) {
        cboCurLang->addItem(FromUtf8(language.displayName));
        const QString fileName = FromFileName(language.fileName);
        cboLangFiles->addItem(fileName);
        if (fileName == stored) selected = cboCurLang->count() - 1;
    }
    cboCurLang->setCurrentIndex(selected >= 0 ? selected : 0);

    const StoredSettings switches = SettingsStore::Load();
    cbShowErrs->setChecked(switches.showErrors);
    cbHideKey->setChecked(switches.hideKey);
    cbShowConfDialog->setChecked(switches.showConfDialog);

    // Lets StoreSettings tell whether another language was picked.
    loadedLanguageIndex_ = cboCurLang->currentIndex();
}

void TfrmOptions::StoreSettings() {
    const int index = cboCurLang->currentIndex();
    // The hidden list's entry at the same index; at index 0 it is the English entry itself, so
    // that text is what gets stored for English.
    const QString fileName = cboLangFiles->itemText(index);
    const bool languageChanged = index != loadedLanguageIndex_;
    SettingsStore::WriteCurrentLanguage(fileName);
    // The restart notice appears only for a change to English; other changes only lead to
    // fullLoadRequested below.
    if (fileName == EnglishEntry() && languageChanged) {
        boxes_.ShowInformation("Please restart the application to apply the changes.", "Information");
    }
    SettingsStore::WriteSwitch(kShowErrorsValue, cbShowErrs->isChecked());
    SettingsStore::WriteSwitch(kHideKeyValue, cbHideKey->isChecked());
    SettingsStore::WriteSwitch(kShowConfDialogValue, cbShowConfDialog->isChecked());
    // The main window connects this to its full reload of language and settings; hideKeyStored
    // goes out on every Close so the key entry follows the check box.
    if (languageChanged) emit fullLoadRequested();
    emit hideKeyStored(cbHideKey->isChecked());
    accept();
}

bool TfrmOptions::ShowErrors() const { return cbShowErrs->isChecked(); }
bool TfrmOptions::HideKey() const { return cbHideKey->isChecked(); }
bool TfrmOptions::ShowConfDialog() const { return cbShowConfDialog->isChecked(); }

}  // namespace tarvoss
