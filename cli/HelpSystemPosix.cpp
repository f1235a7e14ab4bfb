/*
 * Supplies the POSIX parts of --help, which HelpText fills into its layout, built once on the
 * first call as a function-local static. The helpSwitch entry is nullptr, so the option reader
 * knows no extra help switch on this system and the help entry lists only the two dash options.
 * Paths, copies, trash and journals are described in POSIX terms: "/" as a disk root, the trash,
 * and the XDG state folder.
 */
#include "HelpSystemTexts.h"

namespace tarvoss::cli {

const HelpSystemTexts& SystemHelpTexts() {
    // The strings fill the fields of HelpSystemTexts by position, so inserting or moving one
    // shifts every later part of the help. Lines that continue an option's text carry their own
    // 20-space indent, and the help entry "-h, --help" plus 8 spaces is 18 columns, which after
    // the layout's 2 leading spaces puts "show this text" at column 20 like the other
    // descriptions.
    static const HelpSystemTexts texts{
        R"(PATH            a file; a folder (every file below it, depth first in name
                order); or a disk root: "/" or the top folder of a mounted file
                system. Inside a folder, symbolic links are neither followed
                nor transformed, and FIFOs, sockets and devices are skipped. A
                link given as PATH itself is processed as what it names.)",
        R"(                    the same names: a file goes to DIR/NAME, a folder to
                    DIR/NAME with its whole tree, a disk root to
                    "DIR/[ Disk NAME ]" ("DIR/[ Disk root ]" for /).)",
        R"(                    Decrypted sources go to the trash (restorable there: a
                    mistyped key cannot be told from the right one); where
                    no trash can take one (no trash on its file system can
                    be made or used, as on a file system whose top folder
                    you cannot write), it is not deleted: it stays where it
                    is and the item fails with the reason. Plain sources of
                    an encryption are deleted for good.)",
        R"(  Journals live in $XDG_STATE_HOME/tarvoss/journal (~/.local/state/tarvoss/
  journal by default).)",
        // -h and --help alone ask for help here.
        "-h, --help        ",
        nullptr,
        R"(Encrypts or decrypts files, whole folders and whole disks with the same run as
the window's Go! page, and prints that page's log.)",
        R"(                    is complete and flushed to disk: a new one is written
                    without a name, one that replaces an older copy under a
                    hidden temporary name (".tarvoss-*.tmp"); new copies are
                    flushed in groups and all named before the run ends.)",
        R"(Ctrl+C (or SIGTERM) stops the run between files, as the window's Stop button
does: the file in work is finished and the log ends with "Encrypting was
terminated by user" (or "Decrypting ..."), also when that file was the last.
A second Ctrl+C while copying abandons the copy in work unless it is complete
already, and removes its partial copy (its source is kept). In place, the
file in work is always finished first.)",
        R"(An in-place file that fails in the middle (a read or write error, a full
disk, a file size limit) is reported with the system's reason and keeps its
journal: once the fault is mended, "recover" or another run finishes it.)",
        R"(A failed item names the system's reason ("No space left on device", "File
too large", "Read error: Input/output error", ...);)",
    };
    return texts;
}

}  // namespace tarvoss::cli
