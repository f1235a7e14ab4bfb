#pragma once
// The window as a page sees it, for tests of a page on its own: choices the
// test fills directly, a Settings dialog made from the stored settings, the
// page last asked for and the status line kept as plain values, and a key
// generator the test may name.

#include <QFile>
#include <QString>
#include <QWidget>

#include "lang/LanguageFiles.h"

#include "model/RunChoices.h"
#include "model/Wizard.h"
#include "settings/OptionsForm.h"
#include "settings/SettingsStore.h"
#include "settings/TextCatalogue.h"

namespace tarvoss::test {

class FakeWizard final : public Wizard {
public:
    // The Settings dialog shows its messages in `boxes` (not owned). It
    // loads the stored settings, as the program's first load does.
    explicit FakeWizard(MessageBoxes& boxes) : boxes_(boxes), settings_(boxes) { settings_.LoadSettings(); }

    void SelectPage(int page) override { selectedPage_ = page; }
    int SelectedPage() const { return selectedPage_; }
    QString StatusText() const override { return status_; }
    void SetStatusText(const QString& text) override { status_ = text; }

    RunChoices& Choices() override { return choices_; }
    TfrmOptions* SettingsDialog() override { return &settings_; }
    // The key generator counts as shown while `generator` (not owned) is on
    // screen, as the main window's own does; none: never.
    void SetKeyGenerator(const QWidget* generator) { keyGenerator_ = generator; }
    bool KeyGeneratorShown() const override { return keyGenerator_ != nullptr && keyGenerator_->isVisible(); }

    // The texts of the program's full load: the stored language is found and
    // its texts reach every control that registered them. Laying out again
    // is left to the test, for the pages and dialogs it made.
    void LoadStoredLanguage() {
        DetermineLanguageFile(QFile::encodeName(SettingsStore::ReadCurrentLanguage()).toStdString(), boxes_);
        ApplyLanguageTexts();
    }

private:
    MessageBoxes& boxes_;
    RunChoices choices_;
    TfrmOptions settings_;
    int selectedPage_ = kNoPage;
    QString status_;
    const QWidget* keyGenerator_ = nullptr;
};

}  // namespace tarvoss::test
