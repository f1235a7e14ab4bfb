/*
 * Supplies the Windows parts of --help, built once on the first call as a function-local static.
 * Its helpSwitch is "/?", which the option reader then accepts as a help request, and the help
 * entry lists it beside the dash options. Paths, copies and trash are described with drive
 * letters, backslashes, the Recycle Bin and the local application data folder.
 */
#include "HelpSystemTexts.h"

namespace tarvoss::cli {

const HelpSystemTexts& SystemHelpTexts() {
    // Strings fill the fields by position, as in the POSIX set; the help entry "-h, --help, /?" is
    // 14 characters plus 4 spaces, 18 columns, keeping its text at column 20. The fifth and sixth
    // strings name the same switch and must change together, or the help would list a switch the
    // reader ignores, or the reverse.
    static const HelpSystemTexts texts{
        R"(PATH            a file; a folder (every file below it, depth first in name
                order); or a disk root: a drive such as C:\ or a volume
                mounted in a folder. Inside a folder, symbolic links,
                junctions and other reparse points are neither followed nor
                transformed. A link given as PATH itself is processed as
                what it names. Paths may be written with \ or / and mean
                what they mean to cmd: D:NAME and D: are in the current
                folder of drive D:, \NAME is on the current drive, and a
                \\?\ path is taken as written, name by name.)",
        R"(                    the same names: a file goes to DIR\NAME, a folder to
                    DIR\NAME with its whole tree, a disk root to
                    "DIR\[ Disk LETTER ]" ("DIR\[ Disk C ]" for C:\).)",
        R"(                    Decrypted sources go to the Recycle Bin (restorable
                    there: a mistyped key cannot be told from the right
                    one); where the drive has no Recycle Bin, or the name
                    is too long for it, it is not deleted: it stays where
                    it is and the item fails with the reason. Plain sources
                    of an encryption are deleted for good.)",
        R"(  Journals live in %LOCALAPPDATA%\Tarvoss\journal.)",
        "-h, --help, /?    ",
        "/?",
        R"(Encrypts or decrypts files, whole folders and whole drives, and prints the log
of the run, one line per file.)",
        R"(                    is complete and flushed to disk: it is written under a
                    hidden temporary name (".tarvoss-*.tmp") and renamed.)",
        R"(Ctrl+C (or Ctrl+Break, or closing the console) stops the run between files:
the file in work is finished and the log ends with "Encrypting was terminated
by user" (or "Decrypting ..."), also when that file was the last. A second
Ctrl+C while copying abandons the copy in work unless it is complete already,
and removes its partial copy (its source is kept). In place, the file in work
is always finished first.)",
        R"(An in-place file that fails in the middle (a read or write error, a full
disk) is reported with the system's reason and keeps its journal: once the
fault is mended, "recover" or another run finishes it.)",
        R"(A failed item names the system's reason ("There is not enough space on the
disk.", "Read error: The request could not be performed because of an I/O
device error.", ...);)",
    };
    return texts;
}

}  // namespace tarvoss::cli
