#pragma once

// Text between Qt and the core: the core's text is UTF-8, file names are the file
// system's own bytes.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>
#include <string_view>

namespace brenta::ui {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
// The same for text read in place (a view of the catalogue's records).
inline QString QView(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string S(const QString& s) { return s.toStdString(); }
// A file name in the file system's own bytes, as text for the player to read.
inline QString FileNameText(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

} // namespace brenta::ui
