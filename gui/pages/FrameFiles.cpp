/*
 * Builds the Files page, where the user lists the files and folders to process and picks the
 * processing type, the destination directory and whether to delete the sources. Every option the
 * user changes is copied at once into the shared RunChoices, so other pages read the choices
 * rather than the widgets. Added paths go through AddPath, which checks them and then appends a
 * row to the FileListModel that RunChoices owns, the same model the list view shows. The
 * constructor makes the controls first, then the menu and the language rows. Only then does it lay
 * out the page and store the starting options, because both steps read controls that must already
 * exist.
 */
#include "pages/FrameFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "batch/ListedPath.h"
#include "common/FileSizeText.h"
#include "common/Strings.h"
#include "desktop/FileChooser.h"
#include "desktop/ProductInfo.h"
#include "lang/LanguageKeys.h"
#include "lang/LanguageState.h"
#include "model/FileListModel.h"
#include "model/FileListRow.h"
#include "pages/FileListView.h"
#include "pages/PageGeometry.h"
#include "platform/FileAttributes.h"
#include "platform/FileRecord.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"
#include "report/MessageBoxes.h"
#include "settings/TextCatalogue.h"
#include "widgets/Attention.h"
#include "widgets/FlatButton.h"
#include "widgets/MenuImages.h"

namespace tarvoss {
namespace {

// Texts that no language file replaces.
constexpr char kDestinationBrowseTitle[] = "Select a destination directory:";
// Fallback for ErrorTextOr when the failed step gives no error text of its own.
constexpr char kSystemErrorText[] = "System error has occurred.";
// Status column text of every row this page appends.
constexpr char kAddedStatus[] = "Added";
// Size column text of a folder row, which has no byte count.
constexpr char kFolderSizeText[] = "-";
constexpr char kInformationCaption[] = "Information";
constexpr char kReadErrorCaption[] = "Tarvoss 1.0";

// Layout of the page, in pixels.
constexpr int kMargin = 4;
constexpr int kListTop = 6;
constexpr int kListHeight = 220;
// The list's outer width adds the frame on both sides. With a 1-pixel frame it is 514, so its
// right edge ends at x 518.
constexpr int kListInnerWidth = 512;  // the four standard column widths
constexpr int kButtonGap = 5;         // between the two flat buttons
constexpr int kButtonsTop = 232;
constexpr int kComboTop = 266;
constexpr int kDestinationTop = 294;
constexpr int kCheckBoxTop = 322;
constexpr int kEditHeight = 21;
constexpr int kLabelDrop = 4;      // a label's top below its box's top
constexpr int kLabelToCombo = 20;  // space between the type label and its list
constexpr int kLabelToEdit = 10;   // space between the destination label and its box
constexpr int kBrowseButtonWidth = 22;

// Flags for the Add folder dialog. Unlike the destination dialog, this one hides the new-folder
// button.
constexpr std::uint32_t kAddFolderBrowseFlags =
    kBrowseOnlyFileSystemFolders | kBrowseNewDialogStyle | kBrowseNoNewFolderButton | kBrowseForComputer;
constexpr std::uint32_t kDestinationBrowseFlags =
    kBrowseOnlyFileSystemFolders | kBrowseNewDialogStyle | kBrowseForComputer;

// Turns widget texts into the std::string form that the message boxes and RunChoices take.
std::string Std(const QString& text) { return text.toStdString(); }

// The built-in English text of one of the page's keys.
QString English(std::string_view key) { return EnglishText(kFilesSection, key); }

}  // namespace

// With no RunChoices given, the page makes one as its child. Its model then lives and dies with
// this page.
TframFiles::TframFiles(MessageBoxes& boxes, QWidget* parent, RunChoices* choices)
    : QFrame(parent),
      boxes_(boxes),
      choices_(choices != nullptr ? choices : new RunChoices(this)),
      chooser_(&QtFileDialogs()),
      model_(&choices_->Items()),
      lstFiles_(new FileListView(model_, this)),
      shpAddFolder_(new FlatButton("shpAddFolder", "lblAddFolder", English("Button.AddFolder"), this)),
      shpAddFiles_(new FlatButton("shpAddFiles", "lblAddFiles", English("Button.AddFiles"), this)),
      browseTitle_(English("Label.BrowseForFolderTitle")),
      readErrorText_(English("Error.WhileReadingFile")),
      duplicateText_(English("Label.SuchFileExists")),
      kilobytes_(English("Label.KBytes")),
      megabytes_(English("Label.MBytes")),
      gigabytes_(English("Label.GBytes")),
      deleteQuestion_(English("Error.DelSourceFiles")) {
    setObjectName("framFiles");
    setFrameShape(QFrame::NoFrame);
    setGeometry(0, 0, kPageWidth, kPageHeight);

    // The list must be placed first. The option controls and buttons take their right edge from
    // its geometry.
    lstFiles_->setGeometry(kMargin, kListTop, kListInnerWidth + 2 * lstFiles_->frameWidth(), kListHeight);
    connect(shpAddFiles_, &FlatButton::clicked, this, &TframFiles::AddFiles);
    connect(shpAddFolder_, &FlatButton::clicked, this, &TframFiles::AddFolder);
    // Only the height is fixed here. ArrangePage sets each button's x once the language's button
    // sizes are known.
    for (FlatButton* button : {shpAddFolder_, shpAddFiles_}) button->move(button->x(), kButtonsTop);

    // Must run before ArrangePage and StoreOptions. Both read the combo, check box and edit made
    // here.
    CreateOptionControls();
    CreatePopupMenu();
    AddLanguageRows();
    ArrangePage();
    // Seeds the choices with the starting state. The change signals are connected after the combo
    // gets its first index, so that setting is not reported.
    StoreOptions();
    // Only the Items and Destination choices get a visible response here. The part number is not
    // used.
    connect(choices_, &RunChoices::pointedOut, this, [this](RunChoices::Choice choice) { MarkChoice(choice); });
}

void TframFiles::CreateOptionControls() {
    // One past the list's last pixel column, so the browse button lines up with the list's outer
    // edge.
    const int right = lstFiles_->geometry().right() + 1;

    lblTypeOfProcessing_ = new QLabel(English("Label.TypeOfProcessing"), this);
    lblTypeOfProcessing_->setObjectName("lblTypeOfProcessing");
    lblTypeOfProcessing_->move(kMargin, kComboTop + kLabelDrop);
    lblTypeOfProcessing_->adjustSize();
    cboCryptType_ = new QComboBox(this);
    cboCryptType_->setObjectName("cboCryptType");
    cboCryptType_->addItems({English("Label.TypeOfProcessing.Normal"), English("Label.TypeOfProcessing.Copy")});
    // The width is a placeholder. PlaceComboBesideLabel computes the real one once the label has
    // its size.
    cboCryptType_->setGeometry(0, kComboTop, 0, kEditHeight);
    PlaceComboBesideLabel();

    lblDestDir_ = new QLabel(English("Label.DestinationDirectory"), this);
    lblDestDir_->setObjectName("lblDestDir");
    lblDestDir_->move(kMargin, kDestinationTop + kLabelDrop);
    lblDestDir_->adjustSize();
    txtDestDir_ = new QLineEdit(this);
    txtDestDir_->setObjectName("txtDestDir");
    cmdSelectDestDir_ = new QToolButton(this);
    cmdSelectDestDir_->setObjectName("cmdSelectDestDir");
    cmdSelectDestDir_->setText("...");
    cmdSelectDestDir_->setAccessibleName(browseTitle_);
    // The button sits against the list's right edge. If that edge ends at x 518, the button starts
    // at 496.
    cmdSelectDestDir_->setGeometry(right - kBrowseButtonWidth, kDestinationTop, kBrowseButtonWidth, kEditHeight);
    PlaceDestinationBesideLabel();
    // A screen reader names the list and the box by the caption beside them.
    lblTypeOfProcessing_->setBuddy(cboCryptType_);
    lblDestDir_->setBuddy(txtDestDir_);
    connect(cmdSelectDestDir_, &QToolButton::clicked, this, &TframFiles::cmdSelectDestDirClick);

    cbDelFiles_ = new QCheckBox(English("Label.DelSourceFiles"), this);
    cbDelFiles_->setObjectName("cbDelFiles");
    cbDelFiles_->move(kMargin, kCheckBoxTop);
    cbDelFiles_->adjustSize();
    // Connected before StoreOptions, so a declined question has already unchecked the box when the
    // choices are stored.
    connect(cbDelFiles_, &QCheckBox::toggled, this, &TframFiles::cbDelFilesClick);
    // The choices follow every change of the options, whoever makes it.
    connect(cbDelFiles_, &QCheckBox::toggled, this, &TframFiles::StoreOptions);
    connect(txtDestDir_, &QLineEdit::textChanged, this, &TframFiles::StoreOptions);

    // The copy entry is the one a new page starts with.
    cboCryptType_->setCurrentIndex(1);
    connect(cboCryptType_, &QComboBox::currentIndexChanged, this, &TframFiles::cboCryptTypeChange);
    connect(cboCryptType_, &QComboBox::currentIndexChanged, this, &TframFiles::StoreOptions);
}

// Builds the list's right-click menu. Its entries call the same handlers as the flat buttons and
// the main menu.
void TframFiles::CreatePopupMenu() {
    lstFilesMenu_ = new QMenu(this);
    lstFilesMenu_->setObjectName("lstFilesMenu");
    auto addItem = [this](const char* name, const char* caption, const char* shortcut, MenuImage image,
                          void (TframFiles::*handler)()) {
        auto* item = new QAction(MainMenuImage(image), caption, lstFilesMenu_);
        item->setObjectName(name);
        item->setShortcut(QKeySequence(shortcut));
        // The main menu owns these keys; here they only label the entries.
        item->setShortcutContext(Qt::WidgetShortcut);
        connect(item, &QAction::triggered, this, handler);
        lstFilesMenu_->addAction(item);
    };
    addItem("mnuAddFile", "Add file(s)", "Ctrl+A", MenuImage::AddFiles, &TframFiles::AddFiles);
    addItem("mnuAddFolder", "Add folder", "Ctrl+F", MenuImage::AddFolder, &TframFiles::AddFolder);
    lstFilesMenu_->addSeparator();
    addItem("mnuRemoveFileFromTheList", "Remove file from the list", "Ctrl+R", MenuImage::Remove,
            &TframFiles::RemoveSelected);

    lstFiles_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the click point. The point comes in viewport coordinates, so it is mapped
    // from the viewport rather than the list frame.
    connect(lstFiles_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { lstFilesMenu_->popup(lstFiles_->viewport()->mapToGlobal(at)); });
}

// The combo fills from 20 pixels past its label to the list's right edge. For a label at x 4 with
// width 100, left is 124; with a right edge of 518 the width is 394. A label wider than the space
// gives width 0, not a negative one.
void TframFiles::PlaceComboBesideLabel() {
    const int left = lblTypeOfProcessing_->x() + lblTypeOfProcessing_->width() + kLabelToCombo;
    const int right = lstFiles_->geometry().right() + 1;
    cboCryptType_->setGeometry(left, kComboTop, std::max(0, right - left), kEditHeight);
}

// The edit fills from 10 pixels past its label to 2 pixels short of the browse button. With the
// button at 496, the edit ends at 494.
void TframFiles::PlaceDestinationBesideLabel() {
    const int left = lblDestDir_->x() + lblDestDir_->width() + kLabelToEdit;
    const int right = cmdSelectDestDir_->x() - 2;
    txtDestDir_->setGeometry(left, kDestinationTop, std::max(0, right - left), kEditHeight);
}

// Checks one path and appends it as a row. A failed open or size read shows an error box. A path
// already listed shows an information box. Neither case changes the list.
void TframFiles::AddPath(const std::string& given) {
    // A relative path (from the command line) is taken from the current
    // directory now, because the program's own folder becomes the current
    // directory before any run.
    const std::string path = NormalisePath(given);
    // An empty result means no kind was found. The path is then tried as a file, whose open fails
    // and reports the error.
    const std::optional<RowKind> kind = KindOfPath(path);

    // A folder is one that can be entered; it stays the current directory.
    const bool folder = (kind == RowKind::Folder || kind == RowKind::DiskRoot) && SetCurrentDirectory(path);

    // A file must open for reading and writing, so that a file the run could
    // not rewrite (read-only, or not a regular file) is refused here.
    FileRecord file;
    file.access = FileAccess::ReadWrite;
    file.openDisposition = Disposition::OpenExisting;
    std::uint64_t length = 0;
    Status opened;
    // A folder skips both the open and the size read. Its row shows the folder size text instead
    // of a length.
    if (!folder) opened = file.Open(path);
    if (!folder && opened) opened = file.Size(length);
    if (!opened) {
        boxes_.ShowError(
            Std(readErrorText_) + " " + DisplayPath(path) + ":\r\n" + ErrorTextOr(opened.Error(), kSystemErrorText),
            kReadErrorCaption);
        return;
    }

    const RunRow listed{path, folder ? *kind : RowKind::File};
    // The duplicate check compares normalised paths. The same file typed two ways is found, as
    // long as normalising gives one form.
    if (model_->Contains(listed.path)) {
        boxes_.ShowInformation(Std(duplicateText_) + " " + DisplayPath(path), kInformationCaption);
        return;
    }
    // Units come from the current language, so a row keeps the unit texts in force when it was
    // added.
    const std::string sizeText = folder ? std::string(kFolderSizeText)
                                        : FileSizeText(length, {Std(kilobytes_), Std(megabytes_), Std(gigabytes_)});
    model_->Append(FileListRow{listed, sizeText, kAddedStatus});
}

void TframFiles::AddFiles() {
    // Each chosen file is checked on its own. One refused file does not stop the rest from being
    // added.
    for (const std::string& path : chooser_->ChooseFilesToOpen(this)) AddPath(path);
}

void TframFiles::AddFolder() {
    std::string folder;
    if (chooser_->BrowseForFolder(folder, this, Std(browseTitle_), kAddFolderBrowseFlags)) AddPath(folder);
}

void TframFiles::RemoveSelected() {
    // Removes all selected rows in one call. The repaint follows so the view drops the removed
    // rows at once.
    model_->Remove(lstFiles_->SelectedRows());
    lstFiles_->viewport()->update();
}

// Right-aligns the Add files button with the list and puts Add folder 5 pixels to its left. For a
// list at x 4 with width 514 and buttons 100 wide, the buttons start at 418 and 313.
void TframFiles::ArrangePage() {
    const int width = LookupSize(kButtonWidthKey, kDefaultButtonWidth);
    const int height = LookupSize(kButtonHeightKey, kDefaultButtonHeight);
    const QRect list = lstFiles_->geometry();
    const int filesLeft = list.x() + list.width() - width;
    shpAddFiles_->Arrange(width, height);
    shpAddFiles_->move(filesLeft, shpAddFiles_->y());
    shpAddFolder_->Arrange(width, height);
    shpAddFolder_->move(filesLeft - width - kButtonGap, shpAddFolder_->y());
    // The combo got its first index before its signal was connected. This call brings the
    // destination controls' enabled state in line with it.
    cboCryptTypeChange();
}

// Index 0 is the in-place entry. The change signals then update the controls and the stored
// choices.
void TframFiles::ChooseInPlace() { cboCryptType_->setCurrentIndex(0); }

void TframFiles::cboCryptTypeChange() {
    // Index 0 means in place; any other index means copies. This matches Mode().
    const bool copies = cboCryptType_->currentIndex() != 0;
    // Deleting sources only applies to copies. Unchecking here fires toggled(false), which asks
    // nothing and stores false.
    if (!copies) cbDelFiles_->setChecked(false);
    // The texts of the destination controls stay as they are.
    const std::initializer_list<QWidget*> controls = {cbDelFiles_, txtDestDir_, cmdSelectDestDir_, lblDestDir_};
    for (QWidget* control : controls) control->setEnabled(copies);
}

void TframFiles::cbDelFilesClick(bool checked) {
    // Only turning the option on asks the question. Turning it off, by the user or by the code,
    // goes through without one.
    if (!checked) return;
    if (!boxes_.AskQuestion(Std(deleteQuestion_), kProductName, BoxOwner::FilesPage)) {
        // A declined question puts the box back. The second toggled signal stores the unchecked
        // state.
        cbDelFiles_->setChecked(false);
    }
}

void TframFiles::cmdSelectDestDirClick() {
    std::string folder;
    if (chooser_->BrowseForFolder(folder, this, kDestinationBrowseTitle, kDestinationBrowseFlags)) {
        // Setting the text fires textChanged, so the choices take the new destination without a
        // separate call.
        txtDestDir_->setText(QString::fromStdString(folder));
    }
}

std::size_t TframFiles::RowCount() const { return model_->Count(); }

// Returns a copy of only the RunRow part of the row. An index at or past the count gives nothing
// instead of reading past the model.
std::optional<RunRow> TframFiles::RowAt(std::size_t index) const {
    if (index >= model_->Count()) return std::nullopt;
    return static_cast<const RunRow&>(model_->Row(index));
}

const FileListRow& TframFiles::ListRow(std::size_t index) const { return model_->Row(index); }

ProcessingMode TframFiles::Mode() const {
    return cboCryptType_->currentIndex() == 0 ? ProcessingMode::InPlace : ProcessingMode::Copy;
}

std::string TframFiles::DestinationText() const { return Std(txtDestDir_->text()); }

bool TframFiles::DeleteSources() const { return cbDelFiles_->isChecked(); }

void TframFiles::RemoveRow(std::size_t index) { model_->Remove({index}); }

QWidget* TframFiles::FileListWidget() const { return lstFiles_; }

QLineEdit* TframFiles::DestinationEdit() const { return txtDestDir_; }

void TframFiles::ClearAttentionMarks() { ClearAttention(txtDestDir_); }

// Reads the widgets, not the signal arguments, so one handler serves all three signals and always
// stores the whole current state.
void TframFiles::StoreOptions() {
    choices_->SetMode(Mode());
    choices_->SetDestination(DestinationText());
    choices_->SetDeleteSources(DeleteSources());
}

void TframFiles::MarkChoice(RunChoices::Choice choice) {
    if (choice == RunChoices::Choice::Items) lstFiles_->setFocus();
    if (choice == RunChoices::Choice::Destination) MarkForAttention(txtDestDir_);
}

}  // namespace tarvoss
