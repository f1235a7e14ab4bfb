// The command line refuses what is wrong with status 2 and a message naming
// it, before any file is touched.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "ProgramVersion.h"

namespace tarvoss::testing {
namespace {

using ::testing::HasSubstr;

// Each key below carries the marker "s3cr". A refusal must exit with status 2 and name the broken
// rule, but must never echo the typed key on either stream.
TEST(CliArguments, BadKeyMessagesNameTheRuleNeverWhatWasTyped) {
    TempDir dir;
    const std::string file = dir / "f.txt";
    WriteFile(file, "plain");
    struct Case {
        std::vector<std::string> keyOptions;
        std::string input;
        std::string rule;
    };
    // Each typed key holds "s3cr" somewhere the check refuses.
    const std::vector<Case> cases = {
        {{"--key", "1-2-s3cr-4-5"}, "", "group 3 of the key must be 1 to 8 digits"},
        {{"--key-length", "64", "--key", "1-2-3-98s3cr"}, "", "group 4 of the key must be 1 to 5 digits"},
        {{"--key-stdin"}, "11-s3cr\n", "5 groups of digits"},
        {{"--key-type", "text", "--key", "s3cr too short"}, "", "exactly 16 characters"},
    };
    for (const Case& c : cases) {
        // Arguments come out as encrypt, --in-place, the key options, then the file. The second
        // case, for example, gives "encrypt --in-place --key-length 64 --key 1-2-3-98s3cr f.txt".
        std::vector<std::string> arguments = {"encrypt", "--in-place"};
        arguments.insert(arguments.end(), c.keyOptions.begin(), c.keyOptions.end());
        arguments.push_back(file);
        // The third case sends its key through standard input, so only that run passes `input` as
        // anything but empty.
        const CliResult result = RunCli(arguments, c.input);
        EXPECT_EQ(result.status, 2) << c.rule;
        EXPECT_THAT(result.err, HasSubstr(c.rule));
        // Joining the two streams means an echo on stdout fails the check as surely as one on
        // stderr.
        EXPECT_THAT(result.err + result.out, ::testing::Not(HasSubstr("s3cr"))) << c.rule;
    }
    // After all four refusals the file must still hold its plain text.
    EXPECT_EQ(ReadFile(file), "plain");
}

// A key on standard input as editors and shells write it: with a byte-order
// mark, with CR LF, with blanks around a numerical key (cmd keeps the one
// before a pipe), a text key in Windows-1252 (what Notepad saves as "ANSI").
// Each is the key given with --key, and how a text key was read is said.
TEST(CliArguments, KeyOnStandardInputAsEditorsAndShellsWriteIt) {
    TempDir dir;
    WriteFile(dir / "f.txt", "plain");
    // Five groups of eight digits, which is within the 1 to 8 digits per group allowed at the
    // default length.
    const std::string numerical = "12345678-90123456-78901234-56789012-34567890";
    // This makes 16 characters, counting é as one, but 17 bytes in UTF-8. The Windows-1252 case
    // writes é as the single byte 0xE9, so it is 16 bytes there.
    const std::string text = "sixteen char k\xC3\xA9y";  // é in UTF-8
    const std::string mark = "\xEF\xBB\xBF";
    struct Case {
        std::string name;
        bool textKey;
        std::string key;    // as --key takes it
        std::string input;  // as standard input gives it
        std::string note;   // what standard error says of it
    };
    const std::vector<Case> cases = {
        {"numerical, blanks around it", false, numerical, " " + numerical + " \t\n", ""},
        {"numerical, CR LF", false, numerical, numerical + "\r\n", ""},
        {"numerical, byte-order mark", false, numerical, mark + numerical + "\n", ""},
        {"text, UTF-8", true, text, text + "\n", "read as UTF-8\n"},
        {"text, UTF-8 with a byte-order mark", true, text, mark + text + "\r\n", "byte-order mark"},
        {"text, Windows-1252", true, text, "sixteen char k\xE9y\r\n", "read as Windows-1252"},
    };
    // The index names each case's output folders (typed0, piped0, and so on), so the runs never
    // write into the same folder.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::vector<std::string> type =
            c.textKey ? std::vector<std::string>{"--key-type", "text"} : std::vector<std::string>{};
        // Encrypts f.txt into a new folder dir/out, adding --key-type text for text keys and then
        // the given key options.
        const auto run = [&](const std::string& out, std::vector<std::string> key, const std::string& input) {
            std::filesystem::create_directory(dir / out);
            std::vector<std::string> arguments = {"encrypt", "--to", dir / out};
            arguments.insert(arguments.end(), type.begin(), type.end());
            arguments.insert(arguments.end(), key.begin(), key.end());
            arguments.push_back(dir / "f.txt");
            return RunCli(arguments, input);
        };
        const std::string index = std::to_string(i);
        // The typed run is the baseline; if it fails, comparing against it means nothing, so the
        // case stops here.
        ASSERT_EQ(run("typed" + index, {"--key", c.key}, "").status, 0);
        const CliResult piped = run("piped" + index, {"--key-stdin"}, c.input);
        EXPECT_EQ(piped.status, 0) << piped.err;
        // Identical output from the typed and the piped run is the evidence that standard input
        // yielded the same key as --key.
        EXPECT_EQ(ReadFile(dir / ("piped" + index + "/f.txt")), ReadFile(dir / ("typed" + index + "/f.txt")));
        // An empty note means stderr must be entirely empty, as it is for numerical keys. Text
        // keys must instead say how they were read.
        if (c.note.empty())
            EXPECT_EQ(piped.err, "");
        else
            EXPECT_THAT(piped.err, HasSubstr(c.note));
    }
}

TEST(CliArguments, BadCommandLinesAndKeysTouchNothing) {
    TempDir dir;
    const std::string file = dir / "f.txt";
    // Besides serving as a --to target, folder + "./f.txt" names the same file with a different
    // spelling, and the case expects it to be refused as listed twice.
    const std::string folder = dir.folder();
    WriteFile(file, "plain text that must stay as it is");
    // A valid numerical key, so cases that use it fail only for the reason their message names.
    const std::string key = "1-2-3-4-5";
    struct Case {
        std::vector<std::string> arguments;
        std::string input;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{}, "", "\"encrypt\", \"decrypt\" or \"recover\""},
        {{"shred", "--in-place", "--key", key, file}, "", "the first argument must be"},
        {{"encrypt", "--key", key, file}, "", "--in-place, or --to DIR"},
        {{"encrypt", "--in-place", "--to", folder, "--key", key, file}, "", "not both"},
        {{"encrypt", "--in-place", "--delete-sources", "--key", key, file}, "", "--delete-sources goes with --to"},
        {{"encrypt", "--in-place", "--in-place", "--key", key, file}, "", "--in-place is given twice"},
        {{"--version=2"}, "", "--version takes no value"},
        {{"encrypt", "--in-place", file}, "", "give the key"},
        {{"encrypt", "--in-place", "--key", key, "--key-stdin", file}, key + "\n", "not both"},
        {{"encrypt", "--in-place", "--key-stdin", file}, "", "no key on standard input"},
        {{"encrypt", "--in-place", "--key", key}, "", "at least one"},
        {{"encrypt", "--in-place", "--key"}, "", "--key needs a value"},
        {{"encrypt", "--in-place", "--frobnicate", "--key", key, file}, "", "unknown option \"--frobnicate\""},
        {{"encrypt", "--in-place", "--key-type", "binary", "--key", key, file}, "", "--key-type must be"},
        {{"encrypt", "--in-place", "--key-length", "256", "--key", key, file},
         "",
         "--key-length must be 128, 96 or 64"},
        {{"encrypt", "--in-place", "--key", "1-2-3-4", file}, "", "5 groups of digits joined by \"-\"; this one has 4"},
        {{"encrypt", "--in-place", "--key", "123456789-2-3-4-5", file}, "", "group 1 of the key must be 1 to 8 digits"},
        {{"encrypt", "--in-place", "--key", "1--3-4-5", file}, "", "group 2 of the key"},
        {{"encrypt", "--in-place", "--key-length", "96", "--key", "1-2-3-4-1234567", file},
         "",
         "group 5 of the key must be 1 to 6"},
        {{"encrypt", "--in-place", "--key-length", "64", "--key", "1-2-3-4-5", file}, "", "4 groups"},
        {{"encrypt", "--in-place", "--key-length", "64", "--key", "1-2-x-4", file},
         "",
         "group 3 of the key must be 1 to 5"},
        {{"encrypt", "--in-place", "--key-type", "text", "--key", "fifteen chars!!", file},
         "",
         "exactly 16 characters; this one has 15"},
        {{"encrypt", "--in-place", "--key-type", "text", "--key-length", "64", "--key-stdin", file},
         "nine char\n",
         "exactly 8 characters"},
        {{"encrypt", "--in-place", "--key-type", "text", "--key-length", "64", "--key",
          "\u00E4\u00F6\u00FC\u00DF\u00E9ABCD", file},
         "",
         "exactly 8 characters; this one has 9"},
        {{"encrypt", "--in-place", "--key-type", "text", "--key-length", "64", "--key", "\u0416\u0416\u0416\u0416ABCD",
          file},
         "",
         "characters of the Western European character set (Windows-1252)"},
        {{"encrypt", "--in-place", "--key-type", "text", "--key-length", "64", "--key",
          "\xE9t\xE9"
          "ABCDE",
          file},
         "",
         "characters of the Western European character set (Windows-1252)"},
        {{"encrypt", "--in-place", "--key", key, dir / "missing"}, "", "no such file or folder"},
        {{"encrypt", "--in-place", "--key", key, file, folder + "./f.txt"}, "", "is listed twice"},
        {{"encrypt", "--to", dir / "nowhere", "--key", key, file}, "", "is not an existing folder"},
        {{"encrypt", "--to", file, "--key", key, file}, "", "is not an existing folder"},
        {{"encrypt", "--in-place", "--list", "--key", key, file}, "", "--list goes with \"recover\" only"},
        {{"recover", "--in-place", "--key", key, file}, "", "takes no --in-place, --to or --delete-sources"},
        {{"recover", "--list", "--key", key}, "", "takes no key and no files"},
        {{"recover", "--list", file}, "", "takes no key and no files"},
        {{"recover", file}, "", "give the key"},
        {{"recover", "--key", "1-2-3-4", file}, "", "5 groups of digits"},
        {{"recover", "--discard", "--key", key, file}, "", "\"recover --discard\" takes no key"},
        {{"recover", "--discard"}, "", "needs the files whose journals go"},
        {{"recover", "--discard", "--list"}, "", "either --list or --discard"},
        {{"encrypt", "--in-place", "--discard", "--key", key, file}, "", "--discard goes with \"recover\" only"},
    };
    // Every case must exit with status 2, say why on stderr and print nothing on stdout; the
    // printed argument list identifies a failing case.
    for (const Case& c : cases) {
        const CliResult result = RunCli(c.arguments, c.input);
        const std::string shown = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(result.status, 2) << shown;
        EXPECT_THAT(result.err, HasSubstr(c.message)) << shown;
        EXPECT_EQ(result.out, "") << shown;
    }
    // None of the cases, including the ones that name existing files and folders, may change the
    // file.
    EXPECT_EQ(ReadFile(file), "plain text that must stay as it is");
    // The temporary directory must still hold exactly one entry, f.txt, so no case created an
    // output file, folder or journal.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(CliArguments, VersionIsTheProjectsWhereverItStands) {
    // --version is honoured alone, after a command, and even with --in-place and a file argument
    // "x" that does not exist.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--version"},
                                                      {"encrypt", "--version"},
                                                      {"decrypt", "--in-place", "--version", "x"}}) {
        const CliResult result = RunCli(arguments);
        EXPECT_EQ(result.status, 0) << ::testing::PrintToString(arguments);
        // The output is exactly the program name, the build's version macro and a newline, with
        // nothing else on stdout.
        EXPECT_EQ(result.out, "tarvoss-cli " TARVOSS_VERSION "\n") << ::testing::PrintToString(arguments);
        EXPECT_EQ(result.err, "");
    }
}

TEST(CliArguments, HelpExplainsEveryOption) {
    const CliResult result = RunCli({"--help"});
    EXPECT_EQ(result.status, 0);
    // Each word is checked separately and streamed on failure, so a missing option is named
    // directly in the test output.
    for (const char* word :
         {"encrypt|decrypt", "--in-place", "--to DIR", "--delete-sources", "--quiet", "--key-type numerical|text",
          "--key-length 128|96|64", "--key KEY", "--key-stdin", "Ctrl+C", "Exit status", "[ Disk root ]",
          "recover --list", "recover KEY-OPTIONS", "recover --discard", "trash", "--version"})
        EXPECT_THAT(result.out, HasSubstr(word)) << word;
}

}  // namespace
}  // namespace tarvoss::testing
