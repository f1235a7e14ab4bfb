/*
 * Builds the "Go!" page, which starts, follows and stops a run of the worker. The constructor
 * makes the controls, wraps some of them in a PageRunWindow and puts a QtRunHost over that window.
 * The worker reaches the page only through that host, and the worker's end comes back through
 * WorkerEnded. StartAction passes the start checks, snapshots the wizard's choices into RunInputs
 * and starts the worker. StopAction and StopForQuit set the shared stop flag, and EndRuns sets it
 * and then joins the worker thread. A 100 ms timer copies the current file's percentage, which the
 * worker writes atomically, into its gauge.
 */
#include "pages/FrameGo.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

#include "batch/RunInputs.h"
#include "desktop/ProductInfo.h"
#include "lang/LanguageKeys.h"
#include "lang/LanguageState.h"
#include "model/RunChoices.h"
#include "model/Wizard.h"
#include "pages/PageGeometry.h"
#include "report/MessageBoxes.h"
#include "run/PageRunWindow.h"
#include "run/QtRunHost.h"
#include "run/StartChecks.h"
#include "settings/TextCatalogue.h"
#include "widgets/FlatButton.h"
#include "widgets/Gauge.h"

namespace tarvoss {
namespace {

// Place of the controls on the page.
const QRect kLogGeometry{4, 10, 513, 191};
const QRect kCurrentGaugeGeometry{187, 241, 303, 21};
const QRect kTotalGaugeGeometry{187, 268, 303, 21};
const QPoint kCurFileLabelAt{28, 216};
const QPoint kCurFileNameAt{187, 218};
const QPoint kCurFileProgressLabelAt{28, 243};
const QPoint kTotalProgressLabelAt{28, 270};
const QRect kStopGeometry{258, 310, 117, 25};
const QRect kGoGeometry{386, 310, 117, 25};
// Gap between the progress label and the gauges; between the two buttons.
constexpr int kGaugeGap = 30;
constexpr int kButtonGap = 5;
constexpr int kSynchroInterval = 100;  // ms

// The built-in English text of one of the page's keys.
QString English(std::string_view key) { return EnglishText(kGoSection, key); }

// Places a label at its point and sizes it to its text. Later language changes resize it again
// through their callbacks.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(at);
    label->adjustSize();
    return label;
}

}  // namespace

TframGo::TframGo(MessageBoxes& boxes, QWidget* parent) : QFrame(parent), boxes_(boxes) {
    setObjectName("framGo");
    setFrameShape(QFrame::NoFrame);
    setGeometry(0, 0, kPageWidth, kPageHeight);
    CreateControls();
    // The controls must already exist here, because the run window keeps pointers to the log, file
    // name, total gauge and both buttons.
    runWindow_ = std::make_unique<PageRunWindow>(RunControls{txtLog, lblCurFileName, pbTotal, shpGo, shpStop}, texts_,
                                                 boxes_, [this] { WorkerEnded(); });
    // The host is a QObject child of the page but is deleted by hand in the destructor.
    host_ = new QtRunHost(*runWindow_, this);
    AddLanguageTexts();
    // Ending the program during a run waits for the file in hand.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        window()->hide();
        EndRuns();
    });
}

void TframGo::SetWizard(Wizard* wizard) {
    wizard_ = wizard;
    runWindow_->SetWizard(wizard);
}

TframGo::~TframGo() {
    // Joins the worker before anything it reports through is torn down.
    EndRuns();
    // The host goes before the window side it serves.
    delete host_;
    host_ = nullptr;
}

void TframGo::CreateControls() {
    txtLog = new QPlainTextEdit(English("Log.Init"), this);
    txtLog->setObjectName("txtLog");
    txtLog->setGeometry(kLogGeometry);
    txtLog->setReadOnly(true);
    txtLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtLog->setUndoRedoEnabled(false);
    txtLog->setFrameShape(QFrame::Box);
    // The log keeps its newest lines: older ones leave from the top.
    txtLog->setMaximumBlockCount(static_cast<int>(kLogLines));
    QFont logFont("Verdana");
    logFont.setPixelSize(11);
    txtLog->setFont(logFont);

    lblCurFile = MakeLabel(this, "lblCurFile", English("Label.CurFile"), kCurFileLabelAt);
    lblCurFileName = MakeLabel(this, "lblCurFileName", "-", kCurFileNameAt);
    // A long name is cut at the page's edge rather than pushing past it.
    lblCurFileName->setFixedWidth(kPageWidth - kCurFileNameAt.x() - kLogGeometry.x());
    lblCurFileProgress =
        MakeLabel(this, "lblCurFileProgress", English("Label.CurFileProgress"), kCurFileProgressLabelAt);
    pbCurrent = new TCGauge("pbCurrent", this);
    pbCurrent->setGeometry(kCurrentGaugeGeometry);
    lblTotalProgress = MakeLabel(this, "lblTotalProgress", English("Label.TotalProgress"), kTotalProgressLabelAt);
    pbTotal = new TCGauge("pbTotal", this);
    pbTotal->setGeometry(kTotalGaugeGeometry);

    shpStop = new FlatButton("shpStop", "lblStop", English("Button.Stop"), this);
    shpStop->setGeometry(kStopGeometry);
    shpStop->CentreLabelAt(kStopGeometry.width() / 2, kStopGeometry.height() / 2);
    // Stop stays hidden until a run starts, and StopAction hides it again.
    shpStop->hide();
    connect(shpStop, &FlatButton::clicked, this, &TframGo::StopAction);

    shpGo = new FlatButton("shpGo", "lblGo", English("Button.EncryptFiles"), this, FlatButton::ReleaseRule::Anywhere);
    shpGo->setGeometry(kGoGeometry);
    shpGo->CentreLabelAt(kGoGeometry.width() / 2, kGoGeometry.height() / 2);
    connect(shpGo, &FlatButton::clicked, this, &TframGo::StartAction);

    // A screen reader names the gauges by their captions. The keyboard goes
    // from the action button to Stop and then to the log.
    lblCurFileProgress->setBuddy(pbCurrent);
    lblTotalProgress->setBuddy(pbTotal);
    setTabOrder(shpGo, shpStop);
    setTabOrder(shpStop, txtLog);

    // The timer runs for the page's whole life, whether or not a run is going. Between runs it
    // keeps showing the last percentage.
    tmrSynchro = new QTimer(this);
    tmrSynchro->setObjectName("tmrSynchro");
    tmrSynchro->setInterval(kSynchroInterval);
    connect(tmrSynchro, &QTimer::timeout, this, &TframGo::tmrSynchroTimer);
    tmrSynchro->start();
}

void TframGo::AddLanguageTexts() {
    TextCatalogue& catalogue = LanguageTexts();
    const std::string_view section = kGoSection;
    catalogue.AddLabel(section, "Button.Stop", shpStop->label(), [this] {
        // Setting the text back onto itself triggers the button's resize to the new language's
        // text.
        shpStop->setText(shpStop->text());  // the label takes the size of its text
        // The caption for encryption, which the Parameters page announces too.
        if (wizard_ != nullptr) SetActionCaption(LanguageTexts().CurrentText(kGoSection, "Button.EncryptFiles"));
    });
    catalogue.AddAccessibleName(section, "Label.Log", txtLog);
    catalogue.AddLabel(section, "Label.CurFile", lblCurFile, [this] { lblCurFile->adjustSize(); });
    catalogue.AddLabel(section, "Label.CurFileProgress", lblCurFileProgress,
                       [this] { lblCurFileProgress->adjustSize(); });
    catalogue.AddLabel(section, "Label.TotalProgress", lblTotalProgress, [this] { lblTotalProgress->adjustSize(); });
    // The whole initial log text is one translatable entry. A language change replaces everything
    // the log holds.
    catalogue.Add({section,
                   "Log.Init",
                   txtLog,
                   [this] { return txtLog->toPlainText(); },
                   [this](const QString& text) { txtLog->setPlainText(text); },
                   {}});

    const std::pair<std::string_view, QString*> pageTexts[] = {
        {"Error.ActionNotSelected", &texts_.actionNotSelected},
        {"Error.EncryptionKeyNotEntered", &texts_.encryptionKeyNotEntered},
        {"Error.DecryptionKeyNotEntered", &texts_.decryptionKeyNotEntered},
        {"Error.KeyIsTooShort", &texts_.keyIsTooShort},
        {"Error.NoFileSelected", &texts_.noFileSelected},
        {"Error.DestFolderIsEmpty", &texts_.destFolderIsEmpty},
        {"Error.ItemDoesNotExist", &texts_.itemDoesNotExist},
        {"Label.CheckTheInfo", &texts_.checkTheInfo},
        {"Label.IsAllInfoCorrect", &texts_.isAllInfoCorrect},
        {"Error.TextKeyOutsideCodePage", &texts_.textKeyOutsideCodePage},
    };
    for (const auto& [key, text] : pageTexts) catalogue.AddStoredText(section, key, this, text);
    for (const RunTextKey& runText : RunTextKeys()) {
        // The lambdas keep a raw pointer into texts_.run. It stays valid as long as the page does.
        std::string* text = &(texts_.run.*runText.text);
        catalogue.Add({section,
                       runText.key,
                       this,
                       [text] { return QString::fromStdString(*text); },
                       [text](const QString& value) { *text = value.toStdString(); },
                       {}});
    }
}

void TframGo::SetActionCaption(const QString& caption) { shpGo->setText(caption); }

// Lines the gauges and current file name up past the progress label. A label at 28 with width 129
// gives 187, the gauges' starting x. The action button is right-aligned with the log: for width
// 117, x is 517 − 117 = 400.
void TframGo::ArrangePage() {
    const int width = LookupSize(kButtonWidthKey, kDefaultButtonWidth);
    const int height = LookupSize(kButtonHeightKey, kDefaultButtonHeight);
    shpGo->resize(width, height);
    const int gaugeLeft = lblCurFileProgress->x() + lblCurFileProgress->width() + kGaugeGap;
    pbCurrent->move(gaugeLeft, pbCurrent->y());
    pbTotal->move(gaugeLeft, pbTotal->y());
    lblCurFileName->move(gaugeLeft, lblCurFileName->y());
    shpGo->move(txtLog->x() + txtLog->width() - width, shpGo->y());
    // While the button is busy its look is left alone. Stop keeps its place until the next call.
    if (shpGo->isBusy()) return;
    shpGo->Arrange(width, height);
    shpStop->move(shpGo->x() - width - kButtonGap, shpStop->y());
    shpStop->Arrange(width, height);
}

void TframGo::shpGoMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) { shpGo->Press(button); }

void TframGo::shpGoMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint position) {
    shpGo->Release(button, position);
}

void TframGo::shpStopMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) { shpStop->Press(button); }

void TframGo::shpStopMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint position) {
    shpStop->Release(button, position);
}

// The relaxed load is enough because the value only drives a display; a stale percentage is
// replaced on the next tick.
void TframGo::tmrSynchroTimer() { pbCurrent->SetProgress(runState_.filePercent.load(std::memory_order_relaxed)); }

void TframGo::StartAction() {
    // A second run must not start while a worker is still going: the busy
    // mark arrives with the worker's first report, a moment after its start.
    if (shpGo->isBusy() || runActive_ || ended_) return;
    // Cleared before the checks, so a stop left from an earlier run does not end the new one at
    // once.
    runState_.StopRequested = false;
    if (wizard_ == nullptr) return;
    std::optional<CipherKey> key = PassStartChecks({*wizard_, boxes_, BoxOwner::GoPage, texts_});
    if (!key) return;
    // The run gets a snapshot, so later edits on the pages do not reach a run already going.
    RunInputs inputs = TakeRunInputs(std::move(*key));

    shpStop->show();
    host_->RememberAnswers();
    if (!CreateWorker(std::move(inputs))) {
        boxes_.ShowError(kCannotStartWorker, "Error");
        return;
    }
    // Set only once a worker thread exists. WorkerEnded clears it when the worker's end reaches
    // the page.
    runActive_ = true;
}

RunInputs TframGo::TakeRunInputs(CipherKey key) const {
    const RunChoices& choices = wizard_->Choices();
    RunInputs inputs;
    // With no action chosen, the direction falls back to Encrypt.
    inputs.direction = choices.ChosenDirection().value_or(Direction::Encrypt);
    inputs.destination = choices.Destination();
    inputs.key = std::move(key);
    // The run texts are copied in the current language. A language change during the run does not
    // reach the worker.
    inputs.texts = texts_.run;
    return inputs;
}

bool TframGo::CreateWorker(RunInputs inputs) {
    QtRunHost* host = host_;
    // The end callback captures the host rather than the page, and tells the host that the run has
    // ended.
    return StartWorker(runState_, *host_, std::move(inputs), [host](const RunResult&) { host->ReportRunEnded(); });
}

void TframGo::WorkerEnded() {
    runActive_ = false;
    // A stop that came after the last row ends nothing: the run finished, and
    // the status line no longer asks the user to wait.
    if (wizard_ != nullptr && statusBeforeStop_ && wizard_->StatusText() == kPleaseWait)
        wizard_->SetStatusText(*statusBeforeStop_);
    statusBeforeStop_.reset();
    emit runEnded();
}

void TframGo::StopAction() {
    // Without a wizard the question asks about encrypting.
    const bool encrypting = wizard_ == nullptr || wizard_->Choices().ChosenDirection() == Direction::Encrypt;
    if (!boxes_.AskQuestion(encrypting ? kStopEncryptingQuestion : kStopDecryptingQuestion, kProductName)) return;
    // What the worker reported so far goes first, so it does not bring back
    // the name of the file in hand.
    host_->Flush();
    shpStop->hide();
    lblCurFileName->setText("-");
    // The worker sees the flag between files. The file in hand is finished first.
    runState_.StopRequested = true;
    if (wizard_ != nullptr) {
        statusBeforeStop_ = wizard_->StatusText();
        wizard_->SetStatusText(kPleaseWait);
    }
}

// Unlike EndRuns, this returns at once without joining. The page learns of the worker's end
// through runEnded.
void TframGo::StopForQuit() {
    runState_.StopRequested = true;
    host_->QuietBoxes();
}

void TframGo::EndRuns() {
    // Called from both aboutToQuit and the destructor. The flag makes the second call do nothing
    // and stops StartAction from starting a new run.
    if (ended_) return;
    ended_ = true;
    runState_.StopRequested = true;
    host_->QuietBoxes();
    host_->Shutdown();
    // Blocks the window thread until the worker returns. After StopRequested, that means once the
    // file in hand is done.
    if (runState_.WorkerHandle.joinable()) runState_.WorkerHandle.join();
}

}  // namespace tarvoss
