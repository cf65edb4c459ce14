#pragma once

// What the production project window takes from the main window, which keeps the
// project for the whole run: the project and a way to replace it, the catalogue,
// the number format, the player's skills and facility, the builder lookup, the
// program folder and the check of a file written for the player.

#include <QString>

class QUndoStack;

#include <functional>
#include <string>

#include "base/Numbers.h"
#include "calc/BuildPlan.h"
#include "storage/ProjectFile.h"

namespace brenta {
struct Catalogue;
namespace pricing {
class Builders;
}
} // namespace brenta

namespace brenta::ui {

struct ProjectSource {
    // The project as the main window keeps it, and its replacement as one step of
    // the undo stack, named by the action ("Remove Job"); a replacement that
    // changes it is followed by every open project window.
    std::function<const storage::ProjectData&()> project;
    std::function<void(storage::ProjectData, const QString& action)> setProject;
    // The project's steps, to undo and redo; it outlives the window.
    QUndoStack* undo = nullptr;
    // The catalogue with the prices as saved, read-only; it outlives the window.
    std::function<const Catalogue&()> catalogue;
    std::function<const NumberFormat&()> format;
    // The player's side of every job: skills and the assembly array, as the sheet has them.
    std::function<plan::Player()> player;
    // The builder lookup the main window prices with.
    std::function<const pricing::Builders&()> builders;
    // The folder the file dialogs start in, as the file system's bytes.
    std::function<const std::string&()> programFolder;
    // Whether a file written for the player (what: "the project") may go to path;
    // a refusal has been said in a message.
    std::function<bool(const std::string& path, const QString& what)> acceptExportTarget;
};

} // namespace brenta::ui
