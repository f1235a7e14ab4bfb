#pragma once
// The window as a page sees it, for tests of a page on its own: choices the
// test fills directly, a Settings dialog made from the stored settings, and
// the page last asked for and the status line kept as plain values.

#include <QString>

#include "model/RunChoices.h"
#include "model/Wizard.h"
#include "settings/OptionsForm.h"

namespace tarvoss::test {

class FakeWizard final : public Wizard {
public:
    // The Settings dialog shows its messages in `boxes` (not owned). It
    // loads the stored settings, as the program's first load does.
    explicit FakeWizard(MessageBoxes& boxes) : settings_(boxes) { settings_.LoadSettings(); }

    void SelectPage(int page) override { selectedPage_ = page; }
    int SelectedPage() const { return selectedPage_; }
    QString StatusText() const override { return status_; }
    void SetStatusText(const QString& text) override { status_ = text; }

    RunChoices& Choices() override { return choices_; }
    TfrmOptions* SettingsDialog() override { return &settings_; }
    bool KeyGeneratorShown() const override { return false; }

private:
    RunChoices choices_;
    TfrmOptions settings_;
    int selectedPage_ = kNoPage;
    QString status_;
};

}  // namespace tarvoss::test
