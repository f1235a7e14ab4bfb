/*
 * Converts the offer's words into message-box texts and walks the user through the interrupted
 * runs found at start. The notice built by PendingJournalsNotice comes first: shown alone when no
 * file waits, otherwise joined with the offer, and a yes puts the waiting files in the list. Then
 * gone files and replaced files each get their own question about dropping their journals, asked
 * whatever the notice showed.
 */
#include "shell/InterruptedRunOffer.h"

#include <QLineEdit>

#include "desktop/ProductInfo.h"
#include "lang/LanguageKeys.h"
#include "pages/FrameFiles.h"
#include "pages/FrameParams.h"
#include "platform/ErrorText.h"
#include "report/MessageBoxes.h"
#include "settings/TextCatalogue.h"
#include "shell/MainForm.h"

namespace tarvoss {
namespace {

constexpr char kInformationCaption[] = "Information";
constexpr char kErrorCaption[] = "Error";

std::string Std(const QString& text) { return text.toStdString(); }

// Positional: the order must match the fields of InterruptedRunTexts.
InterruptedRunTexts NoticeTexts(const InterruptedRunWords& words) {
    return {Std(words.head), Std(words.encryption), Std(words.decryption), Std(words.unreadableJournal),
            Std(words.howToFinish)};
}

// Puts the waiting files of the first file's direction in the list, with the
// options that finish them, and leaves the user at the key.
void PutInTheList(TfrmMain& main, const std::vector<InterruptedFile>& waiting) {
    // Needs a non-empty list. Only files of the first file's direction go in: for waiting encrypt,
    // decrypt, encrypt, the two encrypt files are added and the decrypt one is left out.
    const Direction direction = waiting.front().direction;
    for (const InterruptedFile& file : waiting) {
        if (file.direction == direction) main.framFiles()->AddPath(file.path);
    }
    main.framFiles()->ChooseInPlace();
    TframParams& params = *main.framParams();
    params.SelectAction(direction);
    params.lstActionClick();
    main.SelectPage(Wizard::kParamsPage);
    // Focus goes to the first key part, the one thing left to enter.
    params.KeyPart(1)->setFocus(Qt::OtherFocusReason);
}

// `head` says why the files are not there to finish: gone, or replaced.
void DropJournalsOf(MessageBoxes& boxes, const std::vector<InterruptedFile>& files, const QString& head,
                    const InterruptedRunWords& words) {
    // The text is the head, each path in quotes on its own line, a blank line, then the drop
    // question.
    std::string text = Std(head) + "\r\n";
    for (const InterruptedFile& file : files) text += "\"" + file.path + "\"\r\n";
    if (!boxes.AskQuestion(text + "\r\n" + Std(words.dropJournals), kProductName)) return;
    for (const InterruptedFile& file : files) {
        // A failed discard shows its journal path and error, and the remaining journals are still
        // tried.
        const Status dropped = DiscardJournal(file.journalPath);
        if (dropped) continue;
        boxes.ShowError(Std(words.dropFailed) + " \"" + file.journalPath + "\"\r\n" + DescribeError(CodeOf(dropped)),
                        kErrorCaption);
    }
}

}  // namespace

InterruptedRunWords EnglishInterruptedRunWords() {
    const auto english = [](std::string_view key) { return EnglishText(kMainFormSection, key); };
    // Positional: the order follows the fields of InterruptedRunWords, head first and replaced
    // last.
    return {english("Message.InterruptedRun"),
            english("Message.InterruptedRun.Encryption"),
            english("Message.InterruptedRun.Decryption"),
            english("Message.InterruptedRun.UnreadableJournal"),
            english("Message.InterruptedRun.HowToFinish"),
            english("Message.InterruptedRun.Offer"),
            english("Message.InterruptedRun.Gone"),
            english("Message.InterruptedRun.DropJournals"),
            english("Message.InterruptedRun.DropFailed"),
            english("Message.InterruptedRun.Replaced")};
}

void OfferToFinishInterruptedRuns(TfrmMain& main, const InterruptedRuns& runs, const InterruptedRunWords& words) {
    // An empty notice skips the offer, but gone and replaced journals below are still handled.
    if (const std::string notice = PendingJournalsNotice(runs, NoticeTexts(words)); !notice.empty()) {
        if (runs.waiting.empty()) {
            main.Boxes().ShowInformation(notice, kInformationCaption);
        } else {
            // Only the first waiting file's direction is named, matching the files PutInTheList
            // adds; every %action% in the offer is replaced.
            const QString action =
                runs.waiting.front().direction == Direction::Encrypt ? words.encryption : words.decryption;
            QString offer = words.offer;
            offer.replace("%action%", action);
            if (main.Boxes().AskQuestion(notice + "\r\n\r\n" + Std(offer), kProductName))
                PutInTheList(main, runs.waiting);
        }
    }
    if (!runs.gone.empty()) DropJournalsOf(main.Boxes(), runs.gone, words.gone, words);
    if (!runs.replaced.empty()) DropJournalsOf(main.Boxes(), runs.replaced, words.replaced, words);
}

}  // namespace tarvoss
