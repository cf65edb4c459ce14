/*
 * Builds and runs the window shared by the program's open and save dialogs. Build makes the drive
 * list, folder tree, file list and Cancel, then lets the subclass add its own controls through
 * AddControls. Show goes to InitDir, lets the subclass Prepare, disables the owner and hands the
 * shown window to the test hook. Cancel, Escape and Finish only hide the window; the close box
 * lets it delete itself, and Discarded forgets every widget pointer so the next Show builds it
 * again. NameText and NameBytes carry names between file-system bytes and display text, and every
 * shown, picked or joined name passes through them.
 */
#include "ui/windows/FileDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>

#include "ui/main/Look.h"
#include "ui/main/Placement.h"

namespace brenta::ui {

namespace {

// One hook shared by every file dialog, created on first use; an empty function means no hook.
FileDialogHook& Hook()
{
    static FileDialogHook hook;
    return hook;
}

// Short converters, so that names with bytes that are not UTF-8 survive the round trip through the
// widgets.
QString Q(const std::string& s) { return FileDialog::NameText(s); }
std::string S(const QString& s) { return FileDialog::NameBytes(s); }

// Each folder tree item keeps its full path under this role, and itemActivated reads it back.
constexpr int kPathRole = Qt::UserRole;

// Only valid, ready volumes count; storage::PlayerDrives then picks from their root paths and
// file-system types, given the home folder.
std::vector<std::string> MountedDrives()
{
    std::vector<storage::Volume> volumes;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady())
            volumes.push_back({S(v.rootPath()), v.fileSystemType().toStdString()});
    return storage::PlayerDrives(volumes, S(QDir::homePath()));
}

// A folder list that is always open: the indentation shows the levels, without
// branch arrows to fold them.
class FolderTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    // Drawing nothing here hides the branch indicators; only the indentation shows the nesting.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
};

// A button that Enter presses while it has the focus. Buttons are never the dialog's
// default, so Enter in the name box or a list does only what that control does.
class EnterButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Only a bare Return or Enter presses the button; the keypad flag is ignored, and any
        // other modifier falls through to the base class.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            event->accept();
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

} // namespace

FileDialogHook SetFileDialogHook(FileDialogHook hook)
{
    // The old hook is moved out before the new one is stored, so the caller gets it back intact.
    FileDialogHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

// The window: Escape is Cancel, the close box discards the window.
class FileDialog::DialogWindow : public QDialog {
public:
    DialogWindow(FileDialog& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {}

    // Escape hides the window through Cancel instead of closing it, so the window survives for the
    // next use.
    void reject() override { dialog_.Cancel(); }

protected:
    // Accepting lets the close go ahead; WA_DeleteOnClose then deletes the window, so the dialog
    // must drop its pointers.
    void closeEvent(QCloseEvent* event) override
    {
        event->accept();
        dialog_.Discarded();
    }

private:
    FileDialog& dialog_;
};

FileDialog::FileDialog(
    QWidget* owner, QString objectName, QString caption, int filesHeight, storage::NameMatch match)
    : owner_(owner), objectName_(std::move(objectName)), caption_(std::move(caption)), filesHeight_(filesHeight),
      match_(match)
{
}

// window_ is a QPointer and turns null once the window has deleted itself, so this deletes only a
// window that still exists.
FileDialog::~FileDialog() { delete window_.data(); }

QDialog* FileDialog::Window() const { return window_.data(); }

void FileDialog::Build()
{
    auto* window = new DialogWindow(*this, owner_);
    window_ = window;
    window->setObjectName(objectName_);
    window->setWindowTitle(caption_);
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);
    // Deletion happens on close only; hide(), used by Finish, keeps the window and its controls.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFixedSize(TwipsToPixels(6600), TwipsToPixels(3375));
    KeepOnScreen(window);

    drive_ = new QComboBox(window);
    drive_->setObjectName(QStringLiteral("Drive"));
    drive_->setGeometry(TwipRect(120, 120, 3735, 315));
    // drives_ parallels the combo: entry k is drives_[k], which DriveChosen and ShowDrive rely on.
    drives_ = MountedDrives();
    for (const std::string& d : drives_)
        drive_->addItem(window->style()->standardIcon(QStyle::SP_DriveHDIcon), Q(d));
    // activated fires only on the player's choice, not on setCurrentIndex from ShowDrive.
    QObject::connect(drive_, &QComboBox::activated, window, [this](int index) { DriveChosen(index); });

    directory_ = new FolderTree(window);
    directory_->setObjectName(QStringLiteral("Directory"));
    directory_->setGeometry(TwipRect(120, 480, 3735, 2790));
    directory_->setHeaderHidden(true);
    directory_->setRootIsDecorated(false);
    directory_->setItemsExpandable(false);
    directory_->setIndentation(TwipsToPixels(180));
    // A double click or Enter opens the folder, as in a classic folder list.
    QObject::connect(directory_, &QTreeWidget::itemActivated, window,
        [this](QTreeWidgetItem* item) { GoTo(S(item->data(0, kPathRole).toString())); });

    files_ = new QListWidget(window);
    files_->setObjectName(QStringLiteral("lstFiles"));
    files_->setGeometry(TwipRect(3960, 120, 2535, filesHeight_));
    files_->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(files_, &QListWidget::itemActivated, window, [this](QListWidgetItem* item) {
        // Enter on the entry under the cursor chooses it even when it was not yet selected.
        files_->setCurrentItem(item);
        EntryActivated();
    });
    QObject::connect(files_, &QListWidget::itemSelectionChanged, window, [this] { SelectionChanged(); });

    cancel_ = AddButton(*window, "cmdCancel", QStringLiteral("Cancel"), 5280, [this] { Cancel(); });

    // Subclass controls come last, so AddControls can put the base controls into its tab order.
    AddControls(*window);
}

void FileDialog::Show()
{
    if (!window_)
        Build();
    // If InitDir cannot be listed, the dialog stays on the folder shown before.
    GoTo(InitDir);
    Prepare();
    if (owner_) {
        owner_->setEnabled(false);
        // The dialog is the owner's child window; it stays usable on its own.
        window_->setEnabled(true);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    if (QWidget* first = FirstFocus())
        first->setFocus();
    // The hook runs after focus is set, so it sees the window exactly as the player would.
    if (Hook())
        Hook()(*window_);
}

void FileDialog::Finish()
{
    // The owner is enabled before it is activated, because a disabled window cannot take
    // activation.
    if (owner_)
        owner_->setEnabled(true);
    if (window_)
        window_->hide();
    if (owner_)
        owner_->activateWindow();
}

void FileDialog::Cancel()
{
    FileName.clear();
    Finish();
}

// folder_ is kept, so a window rebuilt later can still show this folder when InitDir fails.
void FileDialog::Discarded()
{
    if (owner_)
        owner_->setEnabled(true);
    // The window deletes itself once the close is done.
    window_ = nullptr;
    drive_ = nullptr;
    directory_ = nullptr;
    files_ = nullptr;
    cancel_ = nullptr;
}

// Names are the file system's bytes, and not every name is UTF-8 (a file saved
// under another system's code page, say). A byte that is no part of valid UTF-8
// becomes the lone surrogate U+DC00 + byte and turns back into that byte, so every
// name comes back as the same bytes after it was shown, picked or joined to a path.
QString FileDialog::NameText(const std::string& bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
        // An ASCII byte is always valid, so any byte that becomes a surrogate is 0x80 or above,
        // giving U+DC80..U+DCFF, the range NameBytes turns back into bytes.
        const unsigned lead = byte(i);
        std::size_t length = 0;
        char32_t code = 0;
        char32_t least = 0;
        // Leads 0xC0, 0xC1 and 0xF5 or above get no length and are kept as single bytes. Example:
        // "A\xE9B" has lead 0xE9 at index 1, needing three bytes while only two remain, so it
        // becomes U+DCE9 and 'B' is read on its own.
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
            least = 0x10000;
        }
        bool valid = length > 0 && i + length <= bytes.size();
        // The loop stops at the first byte that is not a continuation byte; only the lead is
        // consumed, so that byte is examined again as a new lead.
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (byte(i + k) & 0xC0) == 0x80;
            code = (code << 6) | (byte(i + k) & 0x3F);
        }
        // least rejects overlong forms, such as E0 80 80 giving 0 below 0x800; encoded surrogates
        // are refused as well.
        valid = valid && code >= least && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) {
            text += QChar(static_cast<char16_t>(0xDC00 + lead));
            ++i;
            continue;
        }
        const char32_t one[] = {code};
        // fromUcs4 yields a surrogate pair for code points above U+FFFF.
        text += QString::fromUcs4(one, 1);
        i += length;
    }
    return text;
}

std::string FileDialog::NameBytes(const QString& text)
{
    std::string bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit >= 0xDC80 && unit <= 0xDCFF) {
            bytes += static_cast<char>(unit - 0xDC00); // a byte that was no UTF-8
            continue;
        }
        // A high and low surrogate pair is converted together so toUtf8 gives its one four-byte
        // sequence.
        const qsizetype length
            = QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())
            ? 2
            : 1;
        bytes += text.mid(i, length).toUtf8().toStdString();
        i += length - 1;
    }
    return bytes;
}

QPushButton* FileDialog::AddButton(
    QDialog& window, const char* name, const QString& caption, int left, std::function<void()> onClick)
{
    auto* button = new EnterButton(caption, &window);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(TwipRect(left, 2760, 1215, 495));
    // With no default button, Enter in the name box or a list reaches only that control.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, &window, std::move(onClick));
    return button;
}

void FileDialog::SetTabOrder(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    // Links each control to the next, pair by pair; a list of one or none sets nothing.
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

QString FileDialog::SelectedEntry() const
{
    if (!files_)
        return {};
    const QList<QListWidgetItem*> selected = files_->selectedItems();
    // Selection is single, so at most one item is selected.
    return selected.isEmpty() ? QString() : selected.front()->text();
}

void FileDialog::DriveChosen(int index)
{
    // The index is -1 when the combo is empty, and the range check skips that case.
    if (index >= 0 && index < static_cast<int>(drives_.size()))
        GoTo(drives_[static_cast<std::size_t>(index)]);
}

bool FileDialog::GoTo(const std::string& folder)
{
    const std::string clean = storage::CleanFolderPath(folder);
    const auto entries = storage::ListFolder(clean);
    // The file list is cleared in both cases, so a failure leaves it empty.
    files_->clear();
    if (!entries) {
        // A new window still shows the folder it had before.
        if (directory_->topLevelItemCount() == 0 && !folder_.empty())
            if (const auto previous = storage::ListFolder(folder_))
                FillTree(storage::SubFolderNames(*previous));
        // This puts the combo back on the current folder's drive, undoing a drive choice that
        // could not be listed.
        ShowDrive();
        return false;
    }
    folder_ = clean;
    FillTree(storage::SubFolderNames(*entries));
    // Names must pass both the Filter match and the subclass's Lists check on the full path.
    for (const std::string& name : storage::MatchingNames(*entries, Filter, match_))
        if (Lists(storage::JoinPath(folder_, name)))
            files_->addItem(Q(name));
    ShowDrive();
    return true;
}

void FileDialog::FillTree(const std::vector<std::string>& subFolders)
{
    directory_->clear();
    const QIcon open = directory_->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = directory_->style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* parent = nullptr;
    // The chain runs from the root down to folder_, each step nested under the one before; where
    // NamePart gives nothing, the whole step is shown.
    for (const std::string& step : storage::FolderChain(folder_)) {
        const std::string name = storage::NamePart(step);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(directory_);
        item->setText(0, Q(name.empty() ? step : name));
        item->setIcon(0, open);
        item->setData(0, kPathRole, Q(step));
        parent = item;
    }
    for (const std::string& name : subFolders) {
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, Q(name));
        item->setIcon(0, closed);
        item->setData(0, kPathRole, Q(storage::JoinPath(folder_, name)));
    }
    // Items cannot be folded by hand, so everything is expanded here.
    directory_->expandAll();
    directory_->setCurrentItem(parent);
    // The view starts at the top and then scrolls only as far as needed to show the current
    // folder.
    directory_->scrollToTop();
    directory_->scrollToItem(parent);
    // The whole path of the folder shown, whatever the list scrolls to.
    directory_->setToolTip(Q(folder_));
}

void FileDialog::ShowDrive()
{
    // The blocker keeps this index change from signalling any listener of the combo.
    const QSignalBlocker quiet(drive_);
    drive_->setCurrentIndex(storage::DriveOf(drives_, folder_));
}

} // namespace brenta::ui
