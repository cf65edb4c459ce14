#pragma once

// The Alt letters of a window's controls and of a menu's entries, and those that two
// of them share. A letter two controls of one window, or two entries of one menu,
// underline reaches only one of them (or cycles between them), so the keyboard
// loses the other: every window and menu is checked with ClashingMnemonics.

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

namespace brenta::test {

// The letter a caption underlines, in upper case ("Save &Plan..." gives 'P'; "&&" is a
// plain "&"); a null QChar for a caption without one.
inline QChar MnemonicLetter(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

// The captions of a menu's visible entries, its submenus' titles among them.
inline QStringList EntryCaptions(const QMenu& menu)
{
    QStringList captions;
    for (const QAction* action : menu.actions())
        if (action->isVisible() && !action->isSeparator())
            captions << action->text();
    return captions;
}

// The captions whose letters Alt reaches in window (a top-level widget, shown or
// not): its visible buttons and check boxes, group box titles, labels with a buddy,
// and the titles of its menu bar. Windows of its own (dialogs, the secondary
// windows a main window owns) are left to their own check.
inline QStringList ControlCaptions(const QWidget& window)
{
    QStringList captions;
    const auto mine = [&](const QWidget* w) { return w->window() == window.window() && w->isVisibleTo(&window); };
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (mine(button))
            captions << button->text();
    for (const QGroupBox* box : window.findChildren<QGroupBox*>())
        if (mine(box))
            captions << box->title();
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() && mine(label))
            captions << label->text();
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>())
        if (mine(bar))
            for (const QAction* action : bar->actions())
                if (action->isVisible() && !action->isSeparator())
                    captions << action->text();
    return captions;
}

// Each letter more than one of captions underlines, with the captions that do, as
// "P: \"&Paste\", \"&Print\""; empty when no two share one.
inline std::vector<std::string> Clashes(const QStringList& captions)
{
    std::map<QChar, QStringList> byLetter;
    for (const QString& caption : captions)
        if (const QChar letter = MnemonicLetter(caption); !letter.isNull())
            byLetter[letter] << caption;
    std::vector<std::string> clashes;
    for (const auto& [letter, users] : byLetter)
        if (users.size() > 1)
            clashes.push_back(QString(letter).toStdString() + ": \""
                + users.join(QStringLiteral("\", \"")).toStdString() + "\"");
    return clashes;
}

// The letters two visible entries of menu share; empty when there are none.
inline std::vector<std::string> ClashingMnemonics(const QMenu& menu) { return Clashes(EntryCaptions(menu)); }

// The letters two visible controls of window share (see ControlCaptions); empty when
// there are none.
inline std::vector<std::string> ClashingMnemonics(const QWidget& window)
{
    return Clashes(ControlCaptions(window));
}

} // namespace brenta::test
