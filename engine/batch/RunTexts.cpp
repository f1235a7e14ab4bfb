/*
 * Picks direction-specific texts and lists the language keys of the replaceable texts. FileLine
 * and ErrorWhile return references into the RunTexts object, so they stay valid only while that
 * object lives; TerminatedText instead views a fixed constant. RunTextKeys pairs each key with a
 * member pointer, so a loader can write a text into any RunTexts through texts.*entry.text.
 */
#include "batch/RunTexts.h"

#include <array>

namespace tarvoss {

const std::string& RunTexts::FileLine(Direction direction) const {
    // Any direction other than Encrypt selects the decrypting text.
    return direction == Direction::Encrypt ? encryptingFile : decryptingFile;
}

const std::string& RunTexts::ErrorWhile(Direction direction) const {
    return direction == Direction::Encrypt ? errorWhileEncrypting : errorWhileDecrypting;
}

std::string_view TerminatedText(Direction direction) {
    return direction == Direction::Encrypt ? kEncryptingTerminated : kDecryptingTerminated;
}

std::string CannotCreateFolderText(const std::string& path) {
    // The path goes in unchanged: "out/a" gives Cannot create the folder "out/a". followed by the
    // request to restart.
    return "Cannot create the folder \"" + path + "\". Please, restart the application and try again.";
}

std::span<const RunTextKey> RunTextKeys() {
    // Static, so the returned span stays valid after the call. The size must match the entries,
    // since missing ones would be left with an empty key and a null member pointer. Entries for
    // texts inherited from InPlaceTexts convert implicitly to RunTexts member pointers.
    static constexpr std::array<RunTextKey, 30> keys{{
        {"Log.EncryptingFile", &RunTexts::encryptingFile},
        {"Log.DecryptingFile", &RunTexts::decryptingFile},
        {"Log.DeletingFile", &RunTexts::deletingFile},
        {"Log.CryptingError", &RunTexts::cryptingError},
        {"Error.ErrorWhileEncrypting", &RunTexts::errorWhileEncrypting},
        {"Error.ErrorWhileDecrypting", &RunTexts::errorWhileDecrypting},
        {"Log.WasSuccessfullyEncrypted", &RunTexts::wasSuccessfullyEncrypted},
        {"Log.WasSuccessfullyDecrypted", &RunTexts::wasSuccessfullyDecrypted},
        {"Error.ReadError", &RunTexts::readError},
        {"Error.UnfinishedInPlaceRun", &RunTexts::unfinishedInPlaceRun},
        {"Error.DestinationUnfinished", &RunTexts::destinationUnfinished},
        {"Error.DestinationRefused", &RunTexts::destinationRefused},
        {"Error.NoTrashForSource", &RunTexts::noTrashForSource},
        {"Error.TooLargeForLayout", &RunTexts::tooLargeForLayout},
        {"Error.InPlaceFileChanged", &RunTexts::inPlaceFileChanged},
        {"Error.InPlaceJournalDamaged", &RunTexts::inPlaceJournalDamaged},
        {"Error.InPlaceLengthChanged", &RunTexts::inPlaceLengthChanged},
        {"Error.InPlaceJournalNotRemoved", &RunTexts::inPlaceJournalNotRemoved},
        {"Error.InPlaceLocked", &RunTexts::inPlaceLocked},
        {"Error.InPlaceJournalUnwritable", &RunTexts::inPlaceJournalUnwritable},
        {"Error.InPlaceJournalUnreadable", &RunTexts::inPlaceJournalUnreadable},
        {"Error.InPlaceWrongKeyEncryption", &RunTexts::inPlaceWrongKeyEncryption},
        {"Error.InPlaceWrongKeyDecryption", &RunTexts::inPlaceWrongKeyDecryption},
        {"Error.InPlaceFinishedEncryption", &RunTexts::inPlaceFinishedEncryption},
        {"Error.InPlaceFinishedDecryption", &RunTexts::inPlaceFinishedDecryption},
        {"Error.InPlaceUnfinished", &RunTexts::inPlaceUnfinished},
        {"Error.InPlaceJournalElsewhere", &RunTexts::inPlaceJournalElsewhere},
        {"Error.ReachedAgain", &RunTexts::reachedAgain},
        {"Error.CopiedToSameName", &RunTexts::copiedToSameName},
        {"Error.KeyRefused", &RunTexts::keyRefused},
    }};
    return keys;
}

}  // namespace tarvoss
