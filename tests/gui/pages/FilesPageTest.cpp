// The Files page driven through its real widgets, with scripted message boxes
// and dialogs, on files made in a temporary folder.

#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <filesystem>

#include "gui/support/ScriptedFileChooser.h"
#include "lang/LanguageState.h"
#include "model/FileListRow.h"
#include "pages/FrameFiles.h"
#include "platform/ErrorText.h"
#include "platform/FileSystem.h"
#include "settings/TextCatalogue.h"
#include "support/ScratchMount.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"
#include "widgets/FlatButton.h"

namespace tarvoss {
namespace {

using testing::TempDir;
using testing::WriteFile;

// A file of `bytes` bytes that takes no room on disk.
std::string SparseFile(const TempDir& dir, const std::string& name, std::uint64_t bytes) {
    // The path is built inside the temporary folder, so the file is removed with it.
    const std::string path = dir / name;
    // std::filesystem::resize_file needs an existing file, so an empty one is written first and
    // then extended to `bytes`.
    WriteFile(path, "");
    std::filesystem::resize_file(path, bytes);
    return path;
}

// Row fields as one comparable text: name | folder | size | status | icon | diskRoot.
QString Describe(const FileListRow& row) {
    // ColumnsOfRow gives the name and folder as the list shows them, and the icon and data word
    // are printed as decimal numbers, so one QCOMPARE checks every field. The tests expect a file
    // to end in "|0|0", a folder in "|2|0" and a disk root in "|2|1".
    const RowColumns shown = ColumnsOfRow(row);
    return QString::fromStdString(shown.name + "|" + shown.folder + "|" + row.sizeText + "|" + row.status + "|" +
                                  std::to_string(RowImage(row.kind)) + "|" + std::to_string(RowDataWord(row.kind)));
}

// The rows' name column in list order, so a test can check both which rows remain and their order.
QStringList Names(const TframFiles& page) {
    QStringList names;
    for (std::size_t i = 0; i < page.RowCount(); ++i)
        names << QString::fromStdString(ColumnsOfRow(page.ListRow(i)).name);
    return names;
}

// Keeps the current directory of the test process across a test that adds folders.
class CurrentDirectoryGuard {
public:
    // The directory is saved at construction, so the guard must be made before anything that can
    // change the current directory.
    CurrentDirectoryGuard() : saved_(GetCurrentDirectory()) {}
    ~CurrentDirectoryGuard() { static_cast<void>(SetCurrentDirectory(saved_)); }  // nothing to tell a destructor

private:
    std::string saved_;
};

}  // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class FilesPageTest : public QObject {
    Q_OBJECT
private slots:
    void sizeTextOfAFile_data();
    void sizeTextOfAFile();
    void fileThatCannotBeOpenedForWritingIsRefused_data();
    void fileThatCannotBeOpenedForWritingIsRefused();
    void folderBecomesCurrentDirectory();
    void diskRootRow();
    void columnsOfEachKind();
    void mountPointIsADiskAndATrailingSlashIsNot();
    void relativePathIsTakenFromTheCurrentDirectory();
    void duplicateIsRefusedWithItsPath();
    void distinctPathsGiveDistinctRows();
    void removeSelectedDropsEverySelectedRow();
    void optionRule();
    void deleteQuestion_data();
    void deleteQuestion();
    void dialogsFeedTheList();
    void arrangePagePlacesTheButtons();
    void languageTextsReachThePage();
};

void FilesPageTest::sizeTextOfAFile_data() {
    QTest::addColumn<qulonglong>("bytes");
    QTest::addColumn<QString>("sizeText");
    // Sizes below 1 MiB are shown in KB with two decimals and a leading space. For example, 128 /
    // 1024 = 0.125 gives "0.12", and 1048575 / 1024 = 1023.999 rounds to "1024.00" while still in
    // KB, because only sizes above 1 MiB switch to MB.
    QTest::newRow("empty") << 0ull << " 0.00 KB";
    QTest::newRow("128 bytes") << 128ull << " 0.12 KB";
    QTest::newRow("just below 1 MiB") << 1048575ull << " 1024.00 KB";
    QTest::newRow("just above 1 MiB") << 1048577ull << " 1.00 MB";
    QTest::newRow("just above 1 GiB") << 1073741825ull << " 1.00 GB";
    // At 5 << 30 bytes the size no longer fits in 32 bits, so a truncated size would show a wrong
    // value here.
    QTest::newRow("5 GiB, beyond 32 bits") << (5ull << 30) << " 5.00 GB";
}

void FilesPageTest::sizeTextOfAFile() {
    QFETCH(qulonglong, bytes);
    QFETCH(QString, sizeText);
    TempDir dir;
    testing::ScriptedMessageBoxes boxes;
    TframFiles page(boxes);
    const std::string path = SparseFile(dir, "data.bin", bytes);

    page.AddPath(path);

    QVERIFY(boxes.Boxes().empty());
    QCOMPARE(page.RowCount(), std::size_t{1});
    // For a file the expected row is: its name, the temporary folder, the size text, the status
    // "Added", icon 0 and data word 0.
    QCOMPARE(Describe(page.ListRow(0)),
             "data.bin|" + QString::fromStdString(dir.folder()) + "|" + sizeText + "|Added|0|0");
    // The list shows the same texts.
    auto* list = page.findChild<QTableView*>("lstFiles");
    // Column 2 of the list's model is the size column.
    QCOMPARE(list->model()->index(0, 2).data().toString(), sizeText);
}

void FilesPageTest::fileThatCannotBeOpenedForWritingIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("error");
    // Each row pairs a kind of path with the errno whose description must close the refusal
    // message.
    QTest::newRow("read-only file") << "read-only" << EACCES;
    QTest::newRow("missing file") << "missing" << ENOENT;
    QTest::newRow("FIFO") << "fifo" << EINVAL;
}

void FilesPageTest::fileThatCannotBeOpenedForWritingIsRefused() {
    QFETCH(QString, kind);
    QFETCH(int, error);
    TempDir dir;
    testing::ScriptedMessageBoxes boxes;
    TframFiles page(boxes);
    const std::string path = dir / "item";
    // The "missing" kind creates nothing, so the path does not exist when it is added.
    if (kind == "read-only") {
        WriteFile(path, "kept");
        ::chmod(path.c_str(), 0444);
    } else if (kind == "fifo") {
        // A FIFO is created here and expected to be refused with EINVAL.
        QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
    }

    page.AddPath(path);

    // A refused path adds no row and raises exactly one error box.
    QCOMPARE(page.RowCount(), std::size_t{0});
    QCOMPARE(boxes.Boxes().size(), std::size_t{1});
    const auto box = boxes.Boxes()[0];
    QCOMPARE(box.kind, std::string("error"));
    QCOMPARE(box.caption, std::string("Tarvoss 1.0"));
    // The message ends with the path, a CR LF and the text DescribeError gives for the expected
    // errno.
    QCOMPARE(box.text, "The error has occurred while reading file " + path + ":\r\n" + DescribeError(error));
}

void FilesPageTest::folderBecomesCurrentDirectory() {
    // Adding a folder changes the process's current directory, and the guard restores it for the
    // tests that follow.
    CurrentDirectoryGuard guard;
    TempDir dir;
    std::filesystem::create_directory(dir / "Photos");
    testing::ScriptedMessageBoxes boxes;
    TframFiles page(boxes);

    page.AddPath(dir / "Photos");

    QVERIFY(boxes.Boxes().empty());
    // A folder row shows "-" as its size and icon 2.
    QCOMPARE(Describe(page.ListRow(0)), "Photos|" + QString::fromStdString(dir.folder()) + "|-|Added|2|0");
    QCOMPARE(GetCurrentDirectory(), dir / "Photos");
    // RowAt returns the row as the run sees it, with its full path and kind, and returns no value
    // for an index past the end.
    const std::optional<RunRow> row = page.RowAt(0);
    QVERIFY(row.has_value());
    QCOMPARE(row->path, dir / "Photos");
    QCOMPARE(row->kind, RowKind::Folder);
    QVERIFY(!page.RowAt(1).has_value());
}

void FilesPageTest::diskRootRow() {
    CurrentDirectoryGuard guard;
    testing::ScriptedMessageBoxes boxes;
    TframFiles page(boxes);

    // The root of the file system is added as a disk root row.
    page.AddPath("/");

    QVERIFY(boxes.Boxes().empty());
    // A disk root has the name "[ Disk root ]", "/" as its folder and data word 1, unlike a plain
    // folder.
    QCOMPARE(Describe(page.ListRow(0)), QString("[ Disk root ]|/|-|Added|2|1"));
    auto* list = static_cast<QTableView*>(page.FileListWidget());
    // The data word is also exposed as Qt::UserRole of column 0, and the same cell carries an
    // icon.
    QCOMPARE(list->model()->index(0, 0).data(Qt::UserRole).toInt(), 1);
    QVERIFY(!list->model()->index(0, 0).data(Qt::DecorationRole).isNull());
}

void FilesPageTest::columnsOfEachKind() {
    // A row is its path and kind; the list splits it for its two columns.
    const struct {
        RunRow row;
        std::string name, folder;
    } cases[] = {
        {{"/data/a.txt", RowKind::File}, "a.txt", "/data/"},
        {{"/data/photos", RowKind::Folder}, "photos", "/data/"},
        {{"/media/usb", RowKind::DiskRoot}, "[ Disk root ]", "/media/usb/"},
        {{"/media/usb/", RowKind::DiskRoot}, "[ Disk root ]", "/media/usb/"},
        {{"/", RowKind::DiskRoot}, "[ Disk root ]", "/"},
    };
    // These cases show that a disk root's folder column always ends in one slash, whether or not
    // the path had one, and that "/" stays "/".
    for (const auto& c : cases) {
        const RowColumns columns = ColumnsOfRow(c.row);
        QCOMPARE(columns.name, c.name);
        QCOMPARE(columns.folder, c.folder);
    }
}

void FilesPageTest::mountPointIsADiskAndATrailingSlashIsNot() {
    CurrentDirectoryGuard guard;
    TempDir dir;
    std::filesystem::create_directory(dir / "docs");
    testing::ScriptedMessageBoxes boxes;
    test::ScriptedFileChooser chooser;
    TframFiles page(boxes);
    page.SetFileChooser(chooser);

    page.AddPath(dir / "docs/");
    page.AddPath(dir / "docs");  // the same folder
    QCOMPARE(page.RowCount(), std::size_t{1});
    QCOMPARE(Describe(page.ListRow(0)), "docs|" + QString::fromStdString(dir.folder()) + "|-|Added|2|0");

    // ScratchMount mounts a tmpfs inside the temporary folder, and the test is skipped when that
    // mount fails.
    testing::ScratchMount stick(dir);
    if (!stick.mounted()) QSKIP("mounting a tmpfs needs root");
    // The chooser answers the folder dialog with the mount point, which becomes a disk root row
    // whose folder column gets a trailing slash.
    chooser.AnswerFolder(stick.point());
    page.AddFolder();
    QCOMPARE(Describe(page.ListRow(1)), "[ Disk root ]|" + QString::fromStdString(stick.point()) + "/|-|Added|2|1");
    QCOMPARE(boxes.Boxes().size(), std::size_t{1});  // the duplicate of docs
}

void FilesPageTest::relativePathIsTakenFromTheCurrentDirectory() {
    // The program's folder becomes the current directory before a run, so a
    // relative path from the command line must not be kept as it is.
    CurrentDirectoryGuard guard;
    TempDir dir;
    WriteFile(dir / "notes.txt", "x");
    // The temporary folder becomes the current directory, so the relative name below resolves
    // inside it.
    QVERIFY(SetCurrentDirectory(dir.path().string()));
    testing::ScriptedMessageBoxes boxes;
    TframFiles page(boxes);

    page.AddPath("notes.txt");

    QCOMPARE(page.RowCount(), std::size_t{1});
    // The row keeps the absolute path, not the relative text it was given.
    QCOMPARE(page.ListRow(0).path, dir / "notes.txt");
}

void FilesPageTest::duplicateIsRefusedWithItsPath() {
    TempDir dir;
    const std::string path = dir / "Report.doc";
    WriteFile(path, "report");
    testing::ScriptedMessageBoxes boxes;
    TframFiles page(boxes);

    page.AddPath(path);
    // The second add of the same path is refused with an information box that names the full path.
    page.AddPath(path);

    QCOMPARE(page.RowCount(), std::size_t{1});
    QCOMPARE(boxes.Boxes().size(), std::size_t{1});
    QCOMPARE(boxes.Boxes()[0].kind, std::string("information"));
    QCOMPARE(boxes.Boxes()[0].caption, std::string("Information"));
    QCOMPARE(boxes.Boxes()[0].text, "The files list already contains a file named " + path);
}

void FilesPageTest::distinctPathsGiveDistinctRows() {
    // Letter case counts, and a folder and a file inside it are independent.
    CurrentDirectoryGuard guard;
    TempDir dir;
    std::filesystem::create_directory(dir / "Data");
    WriteFile(dir / "Data/A.TXT", "1");
    WriteFile(dir / "Data/a.txt", "2");
    testing::ScriptedMessageBoxes boxes;
    TframFiles page(boxes);

    // The two names differ only in case and are kept as two rows. The folder that holds them is
    // also kept, and the rows stay in the order they were added.
    page.AddPath(dir / "Data/A.TXT");
    page.AddPath(dir / "Data/a.txt");
    page.AddPath(dir / "Data");

    QVERIFY(boxes.Boxes().empty());
    QCOMPARE(Names(page), QStringList({"A.TXT", "a.txt", "Data"}));
}

void FilesPageTest::removeSelectedDropsEverySelectedRow() {
    TempDir dir;
    testing::ScriptedMessageBoxes boxes;
    TframFiles page(boxes);
    for (const char* name : {"1", "2", "3", "4", "5"}) {
        WriteFile(dir / name, name);
        page.AddPath(dir / name);
    }
    auto* list = static_cast<QTableView*>(page.FileListWidget());

    // Nothing selected: nothing changes.
    page.RemoveSelected();
    QCOMPARE(page.RowCount(), std::size_t{5});

    // Rows 0, 2 and 4 ("1", "3" and "5") are selected through the selection model, and the menu
    // action then removes all of them at once.
    list->selectionModel()->select(list->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    list->selectionModel()->select(list->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    list->selectionModel()->select(list->model()->index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    page.findChild<QAction*>("mnuRemoveFileFromTheList")->trigger();
    QCOMPARE(Names(page), QStringList({"2", "4"}));

    // The start checks remove single rows.
    page.RemoveRow(0);
    QCOMPARE(Names(page), QStringList({"4"}));
    page.RemoveRow(7);
    QCOMPARE(page.RowCount(), std::size_t{1});
}

void FilesPageTest::optionRule() {
    testing::ScriptedMessageBoxes boxes;
    boxes.AnswerNext(true);
    TframFiles page(boxes);
    auto* type = page.findChild<QComboBox*>("cboCryptType");
    auto* remove = page.findChild<QCheckBox*>("cbDelFiles");
    auto* destination = page.findChild<QLineEdit*>("txtDestDir");
    const QList<QWidget*> copyControls = {remove, destination, page.findChild<QToolButton*>("cmdSelectDestDir"),
                                          page.findChild<QLabel*>("lblDestDir")};
    // The page starts at index 1, which is Copy.
    QCOMPARE(type->currentIndex(), 1);
    QCOMPARE(page.Mode(), ProcessingMode::Copy);
    destination->setText("/backup");
    remove->setChecked(true);
    QVERIFY(page.DeleteSources());

    // Switching to in-place processing unchecks "delete sources" and disables the controls that
    // only apply to copies, but it keeps the destination text.
    type->setCurrentIndex(0);
    QCOMPARE(page.Mode(), ProcessingMode::InPlace);
    QVERIFY(!remove->isChecked());
    for (QWidget* control : copyControls) QVERIFY(!control->isEnabled());
    QCOMPARE(page.DestinationText(), std::string("/backup"));

    // Going back to Copy enables those controls again, and "delete sources" stays unchecked.
    type->setCurrentIndex(1);
    QCOMPARE(page.Mode(), ProcessingMode::Copy);
    for (QWidget* control : copyControls) QVERIFY(control->isEnabled());
    QVERIFY(!remove->isChecked());
    // Only the one check by the user asked; unchecking asks nothing.
    QCOMPARE(boxes.Boxes().size(), std::size_t{1});
}

void FilesPageTest::deleteQuestion_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes keeps it checked") << true;
    QTest::newRow("No unchecks it") << false;
}

void FilesPageTest::deleteQuestion() {
    QFETCH(bool, yes);
    testing::ScriptedMessageBoxes boxes;
    boxes.AnswerNext(yes);
    TframFiles page(boxes);
    auto* remove = page.findChild<QCheckBox*>("cbDelFiles");

    // The click lands 5 pixels from the left at mid-height, on the check box's indicator, so it
    // toggles the box the way a user would.
    QTest::mouseClick(remove, Qt::LeftButton, {}, QPoint(5, remove->height() / 2));

    QCOMPARE(remove->isChecked(), yes);
    QCOMPARE(page.DeleteSources(), yes);
    QCOMPARE(boxes.Boxes().size(), std::size_t{1});
    const auto box = boxes.Boxes()[0];
    QCOMPARE(box.kind, std::string("question"));
    QCOMPARE(box.text, std::string("Do you really want to delete source files after encryption/decryption ?"));
    QCOMPARE(box.caption, std::string("Tarvoss"));
    // The question box is owned by the Files page.
    QVERIFY(box.owner == BoxOwner::FilesPage);
}

void FilesPageTest::dialogsFeedTheList() {
    CurrentDirectoryGuard guard;
    TempDir dir;
    WriteFile(dir / "b", "b");
    WriteFile(dir / "a", "a");
    std::filesystem::create_directory(dir / "Folder");
    testing::ScriptedMessageBoxes boxes;
    test::ScriptedFileChooser chooser;
    TframFiles page(boxes);
    page.SetFileChooser(chooser);
    page.show();

    // Files in the dialog's order; a cancelled dialog adds nothing.
    chooser.AnswerFiles({dir / "b", dir / "a"});
    QTest::mouseClick(page.findChild<FlatButton*>("shpAddFiles"), Qt::LeftButton);
    page.findChild<QAction*>("mnuAddFile")->trigger();
    QCOMPARE(chooser.fileRequests(), 2);

    // The Add folder button and menu action follow the same pattern: one answered request, then
    // one cancelled.
    chooser.AnswerFolder(dir / "Folder");
    QTest::mouseClick(page.findChild<FlatButton*>("shpAddFolder"), Qt::LeftButton);
    page.findChild<QAction*>("mnuAddFolder")->trigger();
    QCOMPARE(Names(page), QStringList({"b", "a", "Folder"}));

    // The destination browser replaces the text; cancelling keeps it.
    chooser.AnswerFolder(dir.path().string());
    auto* browse = page.findChild<QToolButton*>("cmdSelectDestDir");
    // The first click sets the destination, and the second click is cancelled and leaves the text
    // as it is.
    browse->click();
    browse->click();
    QCOMPARE(page.DestinationEdit()->text().toStdString(), dir.path().string());

    const auto& requests = chooser.folderRequests();
    // The four folder requests are two from Add folder and two from the destination browser.
    // Indices 0 and 2 are the first request of each pair, and the two kinds ask with different
    // titles and flag words.
    QCOMPARE(requests.size(), std::size_t{4});
    QCOMPARE(requests[0].title, std::string("Select the folder:"));
    QCOMPARE(requests[0].flags, 0x1241u);
    QCOMPARE(requests[2].title, std::string("Select a destination directory:"));
    QCOMPARE(requests[2].flags, 0x1041u);
    QVERIFY(boxes.Boxes().empty());
}

void FilesPageTest::arrangePagePlacesTheButtons() {
    testing::ScriptedMessageBoxes boxes;
    TframFiles page(boxes);
    page.ArrangePage();
    const QRect list = page.FileListWidget()->geometry();
    auto* files = page.findChild<FlatButton*>("shpAddFiles");
    auto* folder = page.findChild<FlatButton*>("shpAddFolder");
    // The Add files button, 100 × 24, is right-aligned with the list's right edge.
    QCOMPARE(files->geometry(), QRect(list.x() + list.width() - 100, files->y(), 100, 24));
    // Add folder sits 5 pixels to the left of it (105 = 100 + 5).
    QCOMPARE(folder->geometry(), QRect(files->x() - 105, files->y(), 100, 24));
    QVERIFY(files->y() >= list.bottom());
    // Every child widget lies within the page.
    QVERIFY(page.rect().contains(page.childrenRect()));

    // The standard column widths fill the list; the size column stays within 80 to 100.
    page.show();
    auto* view = static_cast<QTableView*>(page.FileListWidget());
    QHeaderView* header = view->horizontalHeader();
    // Column widths settle only after the page is shown, so QTRY waits for them. The four widths
    // add up to 512.
    QTRY_COMPARE(
        QList<int>({header->sectionSize(0), header->sectionSize(1), header->sectionSize(2), header->sectionSize(3)}),
        QList<int>({170, 177, 90, 75}));
    // With a vertical scroll bar the status column gives way, not the list.
    TempDir dir;
    // Forty rows are more than the list can show, which brings up a vertical scroll bar.
    for (int i = 0; i < 40; ++i) {
        WriteFile(dir / std::to_string(i), "");
        page.AddPath(dir / std::to_string(i));
    }
    QTRY_VERIFY(view->verticalScrollBar()->isVisible());
    // A horizontal maximum of 0 means the columns still fit after the scroll bar takes its room.
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    // A wider or narrower size column is clamped into 80 to 100 pixels, as the two values show.
    header->resizeSection(2, 130);
    QCOMPARE(header->sectionSize(2), 100);
    header->resizeSection(2, 40);
    QCOMPARE(header->sectionSize(2), 80);
}

void FilesPageTest::languageTextsReachThePage() {
    // The test runs beside the Languages folder.
    CurrentDirectoryGuard guard;
    // The language file is given relative to the program folder, so that folder becomes the
    // current directory.
    QVERIFY(SetCurrentDirectory(ProgramFolder()));
    SetLanguageState({"Languages/German.lng", false});
    TempDir dir;
    SparseFile(dir, "big", 3ull << 20);
    testing::ScriptedMessageBoxes boxes;
    TframFiles page(boxes);
    auto* type = page.findChild<QComboBox*>("cboCryptType");
    // The in-place entry is chosen before the texts load, to show that loading brings the list
    // back to Copy (index 1).
    type->setCurrentIndex(0);

    ApplyLanguageTexts();
    // The language state is cleared after loading, so later tests start in English. The German
    // texts stay on the page.
    SetLanguageState({});

    auto* label = page.findChild<QLabel*>("lblTypeOfProcessing");
    QCOMPARE(label->text(), QString("Gewünschte Art der Verarbeitung:"));
    QCOMPARE(type->itemText(1), QString("Kopieren und die Kopien ver-/entschlüsseln"));
    QCOMPARE(type->currentIndex(), 1);
    // The drop-down list is placed 20 pixels right of its label and stays within the list's right
    // edge, even with the longer German label.
    QCOMPARE(type->x(), label->x() + label->width() + 20);
    QVERIFY(type->geometry().right() <= page.FileListWidget()->geometry().right());
    QCOMPARE(page.findChild<FlatButton*>("shpAddFiles")->text(), QString("Dateien hinzufügen"));
    auto* list = static_cast<QTableView*>(page.FileListWidget());
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QString("Dateiname"));
    // The missing file is refused with a German error message.
    page.AddPath(dir / "missing");
    QVERIFY(boxes.Boxes().at(0).text.starts_with("Beim Lesen der Datei ist ein Fehler aufgetreten /"));
}

}  // namespace tarvoss

// QTEST_MAIN creates the application and runs every test slot of FilesPageTest.
QTEST_MAIN(tarvoss::FilesPageTest)
#include "FilesPageTest.moc"
