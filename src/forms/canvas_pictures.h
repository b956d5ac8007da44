#pragma once
// The picture of a canvas control: a file named after the control in the test data folder,
// tried with the extensions ".gif", ".jpg", ".bmp" and ".ico" in that order. Each one found that
// loads replaces the one before (so "logo.bmp" wins over "logo.jpg"); missing files are skipped;
// a file that is there but does not load is named, and the picture before it stays.

#include <QImage>
#include <QString>
#include <QStringList>

namespace velmora::forms {

inline constexpr const char* kPictureExtensions[] = {".gif", ".jpg", ".bmp", ".ico"};

struct NamedPicture {
    QImage picture;     // null when no file loaded
    QString file;       // the file it came from
    QStringList failed; // files found that did not load
};

NamedPicture loadNamedPicture(const QString& folder, const QString& name);

// The message for pictures that did not load: one line per file, path as given.
QString pictureFailureText(const QStringList& files);
inline constexpr char kPictureFailureTitle[] = "Picture Not Loaded";

} // namespace velmora::forms
