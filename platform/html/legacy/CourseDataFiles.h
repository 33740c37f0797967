#pragma once

#include <QByteArray>
#include <QString>

class QWebEngineUrlRequestJob;

namespace platform {

// Where the shell keeps what a course's pages keep for the student (their cookies, their
// userData stores): a file of the course's own below the student's data folder,
// `$XDG_DATA_HOME/ulix/<kind>/<the course folder's hash><suffix>`; empty when there is none.
QString courseDataFile(const QString& contentRoot, const QString& kind, const QString& suffix);

// Writes the file whole or not at all, in a folder for the student alone (0700), readable by
// the student alone (0600).
void writePrivately(const QString& file, const QByteArray& bytes);

// A page's script asked the shell: the answer, as text of that type.
void replyText(QWebEngineUrlRequestJob& job, const QByteArray& type, const QString& text);

}  // namespace platform
