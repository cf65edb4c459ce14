/*
 * Opens a file through the shared FileDialog, with behaviour per Mode held in two maps keyed by
 * mode: readers_ for what confirming calls and hidden_ for which entries the list leaves out.
 * cmdOpen_Click, reached from the button or an activated entry, stores the joined path in FileName
 * and finishes the dialog before the reader runs.
 */
#include "ui/windows/frmOpen.h"

#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "ui/main/Look.h"

namespace brenta::ui {

frmOpen::frmOpen(QWidget* owner)
    : FileDialog(owner, QStringLiteral("frmOpen"), QStringLiteral("Open"), 2595, storage::NameMatch::Ending)
{
}

void frmOpen::SetReader(std::int16_t mode, std::function<void()> reader)
{
    if (reader)
        readers_[mode] = std::move(reader);
    else
        readers_.erase(mode);
}

void frmOpen::SetHidden(std::int16_t mode, std::function<bool(const std::string& path)> hidden)
{
    if (hidden)
        hidden_[mode] = std::move(hidden);
    else
        hidden_.erase(mode);
}

// An entry is listed when no filter is registered for the current Mode, or when that filter
// returns false for it.
bool frmOpen::Lists(const std::string& path) const
{
    const auto hidden = hidden_.find(Mode);
    return hidden == hidden_.end() || !hidden->second(path);
}

void frmOpen::ShowOpen() { Show(); }

void frmOpen::AddControls(QDialog& window)
{
    open_ = AddButton(window, "cmdOpen", QStringLiteral("Open"), 3960, [this] { cmdOpen_Click(); });
    SetTabOrder({drive_, directory_, files_, open_, cancel_});
}

void frmOpen::cmdOpen_Click()
{
    const QString entry = SelectedEntry();
    if (entry.isEmpty()) {
        Cancel();
        return;
    }
    FileName = storage::JoinPath(DirectoryPath(), NameBytes(entry));
    Finish();
    // Looked up only now: a reader may register others, or show the dialog again.
    const auto reader = readers_.find(Mode);
    if (reader != readers_.end()) {
        // The reader is copied before it is called, so it stays alive even if it replaces or
        // removes its own map entry.
        const std::function<void()> read = reader->second;
        read();
    }
}

} // namespace brenta::ui
